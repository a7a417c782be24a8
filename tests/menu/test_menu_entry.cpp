// The desktop menu's entry and icons as tools/menu.sh installs them (make run, make
// uninstall-menu), always into a home of the test's own: the entry passes desktop-file-validate,
// a desktop's launcher (gio launch) starts the program in its run folder even where the folder's
// path holds blanks, quotes or a dollar sign, a second install or an install from a moved
// checkout leaves one entry pointing at the newest place, the icons resolve from the user's
// hicolor theme at each size, the removal leaves nothing, and under sudo the menu is the calling
// user's.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_support.h"

namespace {

const QString kScript = QStringLiteral(TV_TEST_SOURCE_DIR "/../tools/menu.sh");
const QString kIcons = QStringLiteral(TV_TEST_BINARY_DIR "/../resources/icons");
const QList<int> kSizes{48, 64, 128, 256};

struct Result {
    int exitCode = -1;
    QString output;  // standard output and error
};

// A checkout of the test's own (only its run folder, with a program that notes where and as
// what it was started) and a home whose menu the script fills.
class MenuEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        home = tmp.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home));
        makeCheckout(tmp.filePath(QStringLiteral("Jeux de Léa/a&b $HOME \"q\" 'x'")));
    }

    void makeCheckout(const QString& dir)
    {
        checkout = dir;
        run = checkout + QStringLiteral("/run");
        ASSERT_TRUE(QDir().mkpath(run));
        QFile program(run + QStringLiteral("/tastevolo"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\npwd > \"$HOME/started.txt\"\necho \"$0\" >> \"$HOME/started.txt\"\n");
        program.close();
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                               QFileDevice::ExeOther);
    }

    // The user's data folder: XDG_DATA_HOME when the test sets it, else ~/.local/share.
    QString data() const { return dataHome.isEmpty() ? home + QStringLiteral("/.local/share") : dataHome; }
    QString entryPath() const { return data() + QStringLiteral("/applications/tastevolo.desktop"); }
    QString iconPath(const QString& sizeDir, const QString& ext = QStringLiteral("png")) const
    {
        return data() + QStringLiteral("/icons/hicolor/%1/apps/tastevolo.%2").arg(sizeDir, ext);
    }

    // A clean environment: nothing of the real user's session or of a sudo around the tests.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        if (!dataHome.isEmpty())
            env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it)
            env.insert(it.key(), it.value());
        return env;
    }

    Result runTool(const QString& program, const QStringList& args, const QString& workDir = QString()) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(workDir.isEmpty() ? tmp.path() : workDir);
        p.start(program, args);
        Result r;
        if (!p.waitForStarted(10000)) {
            r.output = program + QStringLiteral(" could not be started: ") + p.errorString();
            return r;
        }
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            r.output = program + QStringLiteral(" did not end within a minute");
            return r;
        }
        r.output = QString::fromUtf8(p.readAll());
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return r;
    }

    Result install(const QString& runDir) const { return runTool(kScript, {QStringLiteral("install"), runDir, kIcons}); }
    Result uninstall() const { return runTool(kScript, {QStringLiteral("uninstall")}); }

    // Starts the installed entry as a GLib desktop does; returns the program's folder and the path
    // it was started as, or a reason.
    QStringList launch() const
    {
        const QString note = home + QStringLiteral("/started.txt");
        QFile::remove(note);
        const Result r = runTool(QStringLiteral("gio"), {QStringLiteral("launch"), entryPath()});
        if (r.exitCode != 0)
            return {QStringLiteral("gio launch failed: ") + r.output};
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QFile f(note);
            if (f.open(QIODevice::ReadOnly)) {
                const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                if (lines.size() == 2)
                    return lines;
            }
            QThread::msleep(20);
        }
        return {QStringLiteral("the program did not start within 10 s")};
    }

    QStringList entries() const
    {
        return QDir(data() + QStringLiteral("/applications")).entryList(QDir::Files | QDir::Hidden);
    }

    QStringList installedIcons() const
    {
        QStringList found;
        QDirIterator it(data() + QStringLiteral("/icons"), {QStringLiteral("tastevolo.*")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    QTemporaryDir tmp;
    QString home, dataHome, checkout, run;
    QHash<QString, QString> extraEnv;
};

TEST_F(MenuEntry, DesktopFileValidateFindsNothing)
{
    const Result r = install(run);
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    const Result check = runTool(QStringLiteral("desktop-file-validate"), {entryPath()});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.output, QString()) << "desktop-file-validate (package desktop-file-utils) has remarks";
}

TEST_F(MenuEntry, StartsTheProgramInItsRunFolder)
{
    const Result r = install(run);
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_EQ(launch(), QStringList({run, run + QStringLiteral("/tastevolo")}));
}

TEST_F(MenuEntry, XdgDataHomeHoldsTheMenuWhenSet)
{
    dataHome = tmp.filePath(QStringLiteral("my data"));
    const Result r = install(run);
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(entryPath()));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/.local/share/applications")));
    EXPECT_EQ(launch(), QStringList({run, run + QStringLiteral("/tastevolo")}));
}

TEST_F(MenuEntry, InstalledTwiceLeavesOneEntry)
{
    ASSERT_EQ(install(run).exitCode, 0);
    const Result again = install(run);
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_EQ(entries(), QStringList({QStringLiteral("tastevolo.desktop")}));
    EXPECT_EQ(installedIcons().size(), kSizes.size() + 1);
}

TEST_F(MenuEntry, MovedCheckoutPointsTheEntryAtTheNewPlace)
{
    ASSERT_EQ(install(run).exitCode, 0);
    const QString old = checkout;
    const QString moved = tmp.filePath(QStringLiteral("moved here/tastevolo"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(moved).path()));
    ASSERT_TRUE(QDir().rename(old, moved));
    checkout = moved;
    run = moved + QStringLiteral("/run");

    const Result r = install(QStringLiteral("moved here/tastevolo/run"));  // as make passes it: relative
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_EQ(entries(), QStringList({QStringLiteral("tastevolo.desktop")}));
    EXPECT_EQ(launch(), QStringList({run, run + QStringLiteral("/tastevolo")}));
    QFile entry(entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(entry.readAll()).contains(QStringLiteral("Jeux de L")));
}

TEST_F(MenuEntry, IconResolvesFromTheUsersThemeAtEachSize)
{
    ASSERT_EQ(install(run).exitCode, 0);
    for (int size : kSizes) {
        const QImage img(iconPath(QStringLiteral("%1x%1").arg(size)));
        EXPECT_EQ(img.size(), QSize(size, size)) << "hicolor size " << size;
    }
    const QString svg = iconPath(QStringLiteral("scalable"), QStringLiteral("svg"));
    QImageReader reader(svg, "svg");
    reader.setScaledSize(QSize(128, 128));
    const QImage drawn = reader.read();
    ASSERT_FALSE(drawn.isNull()) << "the scalable icon cannot be read: " << reader.errorString().toStdString();
    EXPECT_GT(qAlpha(drawn.pixel(64, 64)), 200) << "the scalable icon is empty";

    // The theme as a desktop looks it up: the user's icons over the system's hicolor index.
    QStringList paths{data() + QStringLiteral("/icons")};
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        paths << dir + QStringLiteral("/icons");
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QIcon icon = QIcon::fromTheme(QStringLiteral("tastevolo"));
    const bool found = !icon.isNull();
    const QList<QSize> sizes = icon.availableSizes();
    QIcon::setThemeSearchPaths(oldPaths);
    QIcon::setThemeName(oldTheme);
    EXPECT_TRUE(found) << "no hicolor theme (package hicolor-icon-theme) or no icon";
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(128, 128)));
}

TEST_F(MenuEntry, UninstallLeavesNothing)
{
    ASSERT_EQ(install(run).exitCode, 0);
    ASSERT_FALSE(installedIcons().isEmpty());
    const Result r = uninstall();
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_EQ(entries(), QStringList());
    EXPECT_EQ(installedIcons(), QStringList());
    // Once more with nothing left to remove.
    const Result again = uninstall();
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
}

TEST_F(MenuEntry, InstallFailsWithoutTheProgram)
{
    ASSERT_TRUE(QFile::remove(run + QStringLiteral("/tastevolo")));
    const Result r = install(run);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.output.contains(QStringLiteral("no program"))) << r.output.toStdString();
    EXPECT_EQ(entries(), QStringList());
}

// sudo leaves root's HOME; the script then works as the user who called sudo, in that user's
// data folder (here the one sudo -E carried over), and the files are that user's.
TEST_F(MenuEntry, UnderSudoTheMenuIsTheCallersNeverRoots)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || nobody == nullptr || QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
        GTEST_SKIP() << "needs root, the account nobody and runuser";
    ASSERT_EQ(chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    dataHome = tmp.filePath(QStringLiteral("caller data"));
    ASSERT_TRUE(QDir().mkpath(dataHome));
    ASSERT_EQ(chown(QFile::encodeName(dataHome).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    extraEnv = {{QStringLiteral("SUDO_USER"), QStringLiteral("nobody")},
                {QStringLiteral("SUDO_UID"), QString::number(nobody->pw_uid)},
                {QStringLiteral("SUDO_GID"), QString::number(nobody->pw_gid)}};

    const Result r = install(QDir(tmp.path()).relativeFilePath(run));
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(entryPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    ASSERT_EQ(stat(QFile::encodeName(iconPath(QStringLiteral("48x48"))).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/.local"))) << "root's menu was touched";

    const Result removed = uninstall();
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_EQ(entries(), QStringList());
    EXPECT_EQ(installedIcons(), QStringList());
}

} // namespace
