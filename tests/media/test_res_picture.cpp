// Loading pictures from the resources of a program file.
#include <gtest/gtest.h>

#include "media/res_picture.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/vb.h"

#include <QFile>

using media::ResPicture;
using platform::VbError;

namespace {

// The compiled resource file the tests load from; the build folder comes from a macro, so the path
// is fixed when the tests are compiled.
const QString kFixture = QStringLiteral(TV_TEST_BINARY_DIR "/fixtures/fixture.rcc");

// Runs f and returns the number of the VbError it throws, or 0 when f returns normally; when text
// is given, the error's description is stored there, and exceptions of other types pass through to
// the test.
quint32 errorNumber(const std::function<void()>& f, QString* text = nullptr)
{
    try {
        f();
    } catch (const VbError& e) {
        // text is optional, so callers that need only the number can pass nothing.
        if (text)
            *text = e.description();
        return e.number();
    }
    return 0;
}

// Each pair spells the same type and name in a different case, and every spelling must yield the
// same 4 x 3 picture.
TEST(ResPicture, FindsTypeAndNameWithoutRegardToCase)
{
    ResPicture rp;
    rp.setFileName(kFixture);
    for (auto [type, name] : {std::pair{"fond", "bleu"}, {"FOND", "BLEU"}, {"Fond", "Bleu"}}) {
        const QPixmap p = rp.LoadResPicture(type, name);
        EXPECT_EQ(p.size(), QSize(4, 3)) << type << '/' << name;
    }
}

// An integer, a string of digits, one with a leading zero and one with a leading blank must all
// reach resource 101 of type "niveaux", which is 5 x 2.
TEST(ResPicture, ANumericNameIsAnIntegerIdentifier)
{
    ResPicture rp;
    rp.setFileName(kFixture);
    for (const QVariant& id : {QVariant(101), QVariant("101"), QVariant("0101"), QVariant(" 101")})
        EXPECT_EQ(rp.LoadResPicture("niveaux", id).size(), QSize(5, 2)) << id.toString().toStdString();
}

TEST(ResPicture, ErrorsCarryTheirNumbersAndTexts)
{
    // Each case names what it tests, the action that should throw, the expected error number and
    // the start of the expected text; only the start is compared because the text goes on with a
    // system error value.
    struct Case {
        const char* what;
        std::function<void(ResPicture&)> act;
        quint32 number;
        QString textStart;
    };
    const QString missing = QStringLiteral("/nonexistent/Tastevolo.exe");
    const std::vector<Case> cases = {
        {"missing file", [&](ResPicture& rp) { rp.setFileName(missing); }, media::kErrCannotOpen,
         "Cannot open " + missing + ". GetLastError returns: "},
        {"not a resource file", [](ResPicture& rp) { rp.setFileName(QStringLiteral(TV_TEST_SOURCE_DIR "/fixtures/fixture.qrc")); },
         media::kErrCannotOpen, "Cannot open "},
        {"missing resource", [](ResPicture& rp) { rp.setFileName(kFixture); rp.LoadResPicture("fond", "rouge"); },
         media::kErrResource, "The resource was not found. GetLastError: "},
        {"missing type", [](ResPicture& rp) { rp.setFileName(kFixture); rp.LoadResPicture("ronde", "01_fa"); },
         media::kErrResource, "The resource was not found. GetLastError: "},
        {"undecodable", [](ResPicture& rp) { rp.setFileName(kFixture); rp.LoadResPicture("divers", "broken"); },
         media::kErrInvalidPicture, "Invalid picture"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so one case's file or module cannot carry into the next.
        ResPicture rp;
        QString text;
        // errorNumber gives 0 when nothing is thrown, so a case that fails to throw shows up as a
        // mismatch of numbers.
        EXPECT_EQ(errorNumber([&] { c.act(rp); }, &text), c.number) << c.what;
        EXPECT_TRUE(text.startsWith(c.textStart)) << c.what << ": " << text.toStdString();
    }
}

// The failing setFileName throws, but the name it was given is still reported while hInstance
// stays 0.
TEST(ResPicture, AFailedFileNameKeepsTheNameWithNoModule)
{
    ResPicture rp;
    errorNumber([&] { rp.setFileName("/nonexistent/x"); });
    EXPECT_EQ(rp.FileName(), "/nonexistent/x");
    EXPECT_EQ(rp.hInstance(), 0u);
}

// A handle passed in through setHInstance is used but not owned: destroying the borrower must
// leave the owner's module open, which the later load through owner checks.
TEST(ResPicture, HandlesFromOutsideAreNeverClosed)
{
    ResPicture owner;
    owner.setFileName(kFixture);
    {
        ResPicture borrower;
        borrower.setHInstance(owner.hInstance());
        EXPECT_TRUE(borrower.FileName().isEmpty());
        EXPECT_EQ(borrower.LoadResPicture("fond", "bleu").size(), QSize(4, 3));
    }
    // The borrower is gone; the owner's module still works.
    EXPECT_EQ(owner.LoadResPicture("niveaux", 101).size(), QSize(5, 2));
    // Setting hInstance closes the module the object opened and clears FileName.
    owner.setHInstance(0);
    EXPECT_TRUE(owner.FileName().isEmpty());
}

// frame puts 8 bytes before the resource's n bytes, so a 70-byte file would give a stream of 78;
// bytes 0 to 3 are fixed, byte 4 holds n (compared as one byte, so n must stay under 256), bytes 5
// to 7 are zero, and the file's bytes follow unchanged.
TEST(ResPicture, TheStreamIsFramedAndBounded)
{
    ResPicture rp;
    rp.setFileName(kFixture);
    rp.frame("fond", "bleu");
    QFile f(QStringLiteral(TV_TEST_SOURCE_DIR "/fixtures/fixture/bleu.png"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const qint64 n = bytes.size();
    EXPECT_EQ(rp.streamLength(), n + 8);
    // Seek returns the new position, so seeking 0 from the end gives the stream length.
    EXPECT_EQ(rp.Seek(0, media::kSeekFromEnd), n + 8);
    EXPECT_EQ(rp.Seek(0, media::kSeekFromStart), 0);
    QByteArray all(static_cast<int>(n + 8), '\0');
    EXPECT_EQ(rp.Read(all.data(), n + 8), n + 8);
    EXPECT_EQ(all.left(4), QByteArray("\x6C\x74\x00\x00", 4));
    EXPECT_EQ(static_cast<quint8>(all[4]), n);
    EXPECT_EQ(all.mid(5, 3), QByteArray(3, '\0'));
    EXPECT_EQ(all.mid(8), bytes);
    char more[4];
    // The previous read consumed all n + 8 bytes, so the position is already at the end.
    EXPECT_EQ(rp.Read(more, 4), 0) << "at the end a read gives 0 bytes";
    // Positions stay within the stream.
    EXPECT_EQ(rp.Seek(-100, media::kSeekFromStart), 0);
    EXPECT_EQ(rp.Seek(1000, media::kSeekFromCurrent), n + 8);
    EXPECT_EQ(rp.Seek(-4, media::kSeekFromEnd), n + 4);
    EXPECT_EQ(rp.Seek(3, static_cast<media::SeekOrigin>(7)), n + 4) << "an unknown origin leaves the position";
    // The seek to n + 4 leaves 4 bytes, so a read of 100 returns 4.
    EXPECT_EQ(rp.Read(more, 100), 4) << "a read is cut at the end";
}

// A second resource loads through the same object and leaves position at 0; another object loading
// the first picture gets the same cacheKey, so the decoded picture is shared.
TEST(ResPicture, OneObjectLoadsASecondPictureAndRepeatsShareTheDecode)
{
    ResPicture rp;
    rp.setFileName(kFixture);
    const QPixmap first = rp.LoadResPicture("fond", "bleu");
    const QPixmap second = rp.LoadResPicture("niveaux", "101");
    EXPECT_EQ(second.size(), QSize(5, 2));
    EXPECT_EQ(rp.position(), 0);
    ResPicture other;
    other.setFileName(kFixture);
    EXPECT_EQ(other.LoadResPicture("fond", "bleu").cacheKey(), first.cacheKey());
}

// hInstance takes only what the program gave out: anything else finds no resource, and is never
// followed as an address.
TEST(ResPicture, AHandleTheProgramDidNotGiveOutFindsNoResource)
{
    // Keeps the handle's value after its owner has gone out of scope and closed the module.
    quintptr closed = 0;
    {
        ResPicture owner;
        owner.setFileName(kFixture);
        closed = owner.hInstance();
        EXPECT_EQ(owner.LoadResPicture("fond", "bleu").size(), QSize(4, 3));
    }  // the module is closed with its owner
    int local = 0;
    // Small and arbitrary values, a stack address, the closed handle, its neighbour and the
    // largest value; each must be stored as given, yet the load must throw kErrResource.
    const quintptr handles[] = {1, 0xdeadbeef, reinterpret_cast<quintptr>(&local), closed,
                                closed + 1, ~quintptr(0)};
    for (quintptr handle : handles) {
        ResPicture rp;
        rp.setHInstance(handle);
        EXPECT_EQ(rp.hInstance(), handle);
        QString text;
        EXPECT_EQ(errorNumber([&] { rp.LoadResPicture("fond", "bleu"); }, &text), media::kErrResource)
            << std::hex << handle;
        EXPECT_TRUE(text.startsWith("The resource was not found. GetLastError: ")) << text.toStdString();
    }
}

TEST(ResPicture, APictureFoundInTheCacheIsNotReadAgain)
{
    // Emptying the cache first makes the first load read from the module exactly once; the three
    // loads with other cases must then hit the cache, with no further read and an empty buffer.
    platform::clearPictureCache();
    ResPicture rp;
    rp.setFileName(kFixture);
    const quint64 before = platform::ResourceModule::readCount();
    const QPixmap first = rp.LoadResPicture("fond", "bleu");
    EXPECT_EQ(platform::ResourceModule::readCount(), before + 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rp.LoadResPicture("FOND", "Bleu").cacheKey(), first.cacheKey());
    EXPECT_EQ(platform::ResourceModule::readCount(), before + 1);
    EXPECT_TRUE(rp.buffer().isEmpty());
}

// The decoded pictures kept stay within the limit in bytes: the least recently used go first.
TEST(PictureCache, StaysWithinItsLimitInBytes)
{
    platform::clearPictureCache();
    constexpr qsizetype background = 800 * 600 * 4;  // an 800 x 600 background, 32 bits a pixel
    // The limit is three backgrounds, 3 x 1,920,000 = 5,760,000 bytes, so loading seven of them
    // must evict older ones while the total stays within the limit and at least two remain.
    platform::services().pictureCacheLimit = 3 * background;
    const char* const names[] = {"bleu", "bleu_turquoise", "jaune_clair", "orange", "pn", "rouge_clair", "vert_clair"};
    auto load = [](const char* name) {
        ResPicture rp;
        // The backgrounds come from the program's own file, not from the fixture.
        rp.setFileName(platform::programFile());
        return rp.LoadResPicture("fond", name);
    };
    for (const char* name : names) {
        EXPECT_EQ(load(name).size(), QSize(800, 600)) << name;
        EXPECT_LE(platform::pictureCacheBytes(), platform::pictureCacheLimit()) << name;
    }
    EXPECT_GE(platform::pictureCacheBytes(), 2 * background);
    // The last ones loaded are still there, the first ones are decoded again.
    quint64 reads = platform::ResourceModule::readCount();
    load("vert_clair");
    load("rouge_clair");
    EXPECT_EQ(platform::ResourceModule::readCount(), reads);
    load("bleu");
    EXPECT_EQ(platform::ResourceModule::readCount(), reads + 1);
}

} // namespace
