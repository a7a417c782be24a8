// Every test program runs headless in one QApplication with the program's resources.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application.h"
#include "platform/services.h"

namespace {

// Once a test is over (its fixture gone too), every replacement it put in place goes: a test
// that forgot one leaves nothing to the next.
class RestoreServicesAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { platform::restoreDefaultServices(); }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    platform::initApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreServicesAfterEachTest);
    return RUN_ALL_TESTS();
}
