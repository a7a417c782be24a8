// Finding the web browser.
#include <gtest/gtest.h>

#include "platform/document_opener.h"
#include "shell/browser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The cases pin down how the program is cut from a command: a double-quoted leading path comes
// back without its quotes or arguments, an unquoted command comes back whole with its arguments,
// empty gives empty, and a quote inside an unquoted word ends the program just before it.
TEST(BrowserLookup, ProgramOfACommand)
{
    struct Case {
        const char* command;
        const char* program;
    };
    const Case cases[] = {
        {"\"/opt/web browser/run\" --new-window %1", "/opt/web browser/run"},
        {"/usr/bin/firefox %u", "/usr/bin/firefox %u"},
        {"", ""},
        {"/usr/bin/a\"b\" c", "/usr/bin/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::programme_de_la_commande(QString::fromUtf8(c.command)), QString::fromUtf8(c.program)) << c.command;
}

// The program file must really exist and be executable: only then is an unquoted path with a blank
// kept whole, while the "/no such/browser" case, naming no file, is split at every blank.
TEST(BrowserStart, AProgramPathWithBlanksIsTakenWhole)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    ASSERT_TRUE(QDir(place.path()).mkpath(QStringLiteral("web browser")));
    const QString program = place.filePath(QStringLiteral("web browser/run"));
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // Without the owner's execute bit the file would not count as a program, and the first three
    // cases would be split at the blank too.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString site = QStringLiteral("https://www.tastevolo.example/");

    struct Case {
        const char* what;
        QString commandLine;
        QStringList expected;
    };
    const Case cases[] = {
        {"path with a blank, unquoted", program + u' ' + site, {program, site}},
        {"path with a blank, quoted", u'"' + program + u'"' + u' ' + site, {program, site}},
        {"path alone", program, {program}},
        {"a program of the PATH with arguments", QStringLiteral("sh -c \"exit 0\""),
         {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("exit 0")}},
        {"nothing executable: split at blanks", QStringLiteral("/no such/browser %u"),
         {QStringLiteral("/no"), QStringLiteral("such/browser"), QStringLiteral("%u")}},
        {"empty", QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::programAndArguments(c.commandLine), c.expected) << c.what;
}

// Saves PATH and BROWSER, and whether BROWSER existed, so TearDown can unset it again rather than
// leave it set to an empty value.
class BrowserEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldPath_ = qgetenv("PATH");
        oldBrowser_ = qgetenv("BROWSER");
        hadBrowser_ = qEnvironmentVariableIsSet("BROWSER");
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath_);
        if (hadBrowser_)
            qputenv("BROWSER", oldBrowser_);
        else
            qunsetenv("BROWSER");
    }
    QByteArray oldPath_, oldBrowser_;
    bool hadBrowser_ = false;
};

// BROWSER wins when it names something: a colon-separated list gives its first entry, and a quoted
// path gives the path alone. An unset or empty BROWSER falls back to x-www-browser on the PATH,
// and with neither the answer is empty.
TEST_F(BrowserEnv, VariableThenAlternativeThenNone)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString fake = bin.filePath("x-www-browser");
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An empty folder for the PATH, so the "none" case finds no x-www-browser.
    QTemporaryDir empty;

    struct Case {
        const char* what;
        const char* browser;  // nullptr: unset
        QString path;
        QString expected;
    };
    const Case cases[] = {
        {"variable set", "mybrowser:otherbrowser", bin.path(), "mybrowser"},
        {"variable with quotes", "\"/opt/my browser\" --x", bin.path(), "/opt/my browser"},
        {"alternative present", nullptr, bin.path(), fake},
        {"empty variable, alternative", "", bin.path(), fake},
        {"none", nullptr, empty.path(), ""},
    };
    for (const Case& c : cases) {
        if (c.browser)
            qputenv("BROWSER", c.browser);
        else
            qunsetenv("BROWSER");
        // The whole PATH is replaced, so only the case's folder is searched.
        qputenv("PATH", c.path.toLocal8Bit());
        EXPECT_EQ(shell::lire_navigateur_defaut(), c.expected) << c.what;
    }
}

} // namespace
