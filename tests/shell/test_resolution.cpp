// The start-up display check.
#include <gtest/gtest.h>

#include "platform/document_opener.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "players/form_joueurs.h"
#include "shell/form_resolution.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

using platform::form;
using platform::loaded;
using shell::Form_resolution;
using players::Form_joueurs;

namespace {

// Each test runs with the working directory switched to its own temporary directory, so relative
// paths the screens use resolve there. The old directory comes back in TearDown. Requests to open
// a document are recorded in `opened` rather than carried out.
class ResolutionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        // The hook replaces the platform's document opener for the whole test, so the advice file
        // asked for by Ok! shows up here by name.
        platform::services().openDocument = [this](const QString& f) { opened << f; };
    }
    void TearDown() override { QDir::setCurrent(old_); }
    QTemporaryDir dir_;
    QString old_;
    testing_support::ScreenTest screens;
    QStringList opened;
};

TEST_F(ResolutionTest, WidthDecidesAtLoad)
{
    struct Case {
        QSize display;
        bool passes;
    };
    // The cases sit on both sides of the width limit: 799 fails and 800 passes. 800 by 480 also
    // passes, so the height does not take part in the decision.
    const Case cases[] = {{{799, 600}, false}, {{800, 600}, true}, {{800, 480}, true}, {{1024, 768}, true}};
    for (const Case& c : cases) {
        platform::services().displaySize = c.display;
        // Only loading the screen is needed: the check runs at load, and a passing display unloads
        // the warning and shows the player screen at once.
        form<Form_resolution>();
        if (c.passes) {
            EXPECT_EQ(loaded<Form_resolution>(), nullptr) << c.display.width();
            ASSERT_NE(loaded<Form_joueurs>(), nullptr);
            EXPECT_TRUE(loaded<Form_joueurs>()->isVisible());
        } else {
            ASSERT_NE(loaded<Form_resolution>(), nullptr);
            EXPECT_TRUE(loaded<Form_resolution>()->isVisible());
            EXPECT_EQ(loaded<Form_joueurs>(), nullptr);
        }
        // Every form is unloaded between cases, so the next case loads a fresh warning screen.
        testing_support::unloadAll();
    }
}

TEST_F(ResolutionTest, WideningTheDisplayGoesOnWithinTwoSecondsWithoutAClick)
{
    platform::services().displaySize = QSize(640, 480);
    form<Form_resolution>();
    testing_support::advance(2000);
    EXPECT_NE(loaded<Form_resolution>(), nullptr) << "still narrow: the warning stays";
    platform::services().displaySize = QSize(800, 600);
    // The clock stands at 3999 ms from load here, with the display already wide, and the warning
    // is still up.
    testing_support::advance(1999);
    EXPECT_NE(loaded<Form_resolution>(), nullptr);
    // At 4000 ms from load, two full seconds after the widening, the warning goes and the player
    // screen follows, with no document opened.
    testing_support::advance(1);
    EXPECT_EQ(loaded<Form_resolution>(), nullptr);
    ASSERT_NE(loaded<Form_joueurs>(), nullptr);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ResolutionTest, OkOnANarrowDisplayOpensTheAdviceAndEndsTheProgram)
{
    platform::services().displaySize = QSize(640, 480);
    form<Form_resolution>().Command1.userClick();
    EXPECT_EQ(opened, QStringList{"Change_res.txt"});
    EXPECT_EQ(loaded<Form_resolution>(), nullptr);
    EXPECT_EQ(loaded<Form_joueurs>(), nullptr);
    // The program end is counted only once pending events have run, so it is checked after
    // processing them.
    testing_support::processEvents();
    EXPECT_EQ(screens.programEnds, 1);
}

TEST_F(ResolutionTest, OkAfterWideningOpensThePlayerScreenAndNoFile)
{
    platform::services().displaySize = QSize(640, 480);
    form<Form_resolution>();
    // The display is widened before Ok!, so the click takes the wide path: no advice file and the
    // player screen opens.
    platform::services().displaySize = QSize(1024, 768);
    form<Form_resolution>().Command1.userClick();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_NE(loaded<Form_joueurs>(), nullptr);
}

} // namespace
