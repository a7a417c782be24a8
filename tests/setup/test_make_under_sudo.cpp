// make run as the Makefile and tools/as-caller.sh, tools/reclaim.sh and tools/menu.sh do it under
// sudo and without, on a checkout of the test's own: the Makefile, tools/ and docs/run/, owned by
// the account nobody (the user who calls sudo here), in a folder whose name holds a blank and an
// accent. Stand-ins take the place of the package installation (SETUP) and of CMake (CMAKE): the
// build writes its log and a program that notes as whom and in what environment it was started.
// Under sudo only the packages are installed as root; the build, the run folder, the menu and
// the game are the caller's, in the caller's session, and root follows no link left in the run
// folder. What an older make left to root is given back or built anew, and said in one line.
// Root has what sudo leaves of the caller's environment, no more: the caller's session is found
// again from their runtime folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

#include "support/test_support.h"

namespace {

const QString kSource = QStringLiteral(TV_TEST_SOURCE_DIR "/..");
const QString kIcons = QStringLiteral(TV_TEST_BINARY_DIR "/../resources/icons");

struct Result {
    int exitCode = -1;
    QString output; // standard output and error
};

QByteArray encoded(const QString& p) { return QFile::encodeName(p); }

void writeFile(const QString& file, const QByteArray& text, QFile::Permissions mode = {})
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
    f.write(text);
    f.close();
    if (mode)
        f.setPermissions(mode);
}

QByteArray readFile(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A Unix socket at file, owned by owner, as a server that listens there leaves it.
void makeSocket(const QString& file, uid_t owner)
{
    const QByteArray name = encoded(file);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path) << file.toStdString();
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(fd);
    ASSERT_EQ(bound, 0) << file.toStdString();
    ASSERT_EQ(lchown(name.constData(), owner, gid_t(-1)), 0) << file.toStdString();
}

// What sudo, as Debian 12 sets it up (env_reset, secure_path, and the env_keep and env_check
// lists that sudo -V gives), leaves of the user's environment for root when the user is caller:
// the variables of those lists and the ones named to --preserve-env, then what sudo sets itself.
QProcessEnvironment leftBySudo(const QProcessEnvironment& user, const passwd& caller, const QString& rootHome,
                               const QStringList& preserved = {})
{
    // env_keep, then env_check (whose variables are kept when their values look safe, as the ones
    // given here do).
    static const QStringList kept =
        QStringLiteral(
            "COLORS DISPLAY DPKG_COLORS HOSTNAME KRB5CCNAME LS_COLORS PS1 PS2 XAUTHORITY XAUTHORIZATION "
            "XDG_CURRENT_DESKTOP COLORTERM LANG LANGUAGE LINGUAS TERM TZ")
            .split(QLatin1Char(' '));
    QProcessEnvironment root;
    for (const QString& name : user.keys()) {
        if (kept.contains(name) || name.startsWith(QLatin1String("LC_")) || preserved.contains(name))
            root.insert(name, user.value(name));
    }
    root.insert(QStringLiteral("PATH"),
                QStringLiteral("/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"));
    root.insert(QStringLiteral("HOME"), rootHome);
    root.insert(QStringLiteral("USER"), QStringLiteral("root"));
    root.insert(QStringLiteral("LOGNAME"), QStringLiteral("root"));
    root.insert(QStringLiteral("SUDO_USER"), QString::fromLocal8Bit(caller.pw_name));
    root.insert(QStringLiteral("SUDO_UID"), QString::number(caller.pw_uid));
    root.insert(QStringLiteral("SUDO_GID"), QString::number(caller.pw_gid));
    return root;
}

std::optional<uid_t> ownerOf(const QString& file)
{
    struct stat st {};
    if (lstat(encoded(file).constData(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

void chownTree(const QString& dir, uid_t uid, gid_t gid)
{
    ASSERT_EQ(lchown(encoded(dir).constData(), uid, gid), 0) << dir.toStdString();
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ASSERT_EQ(lchown(encoded(it.next()).constData(), uid, gid), 0) << it.filePath().toStdString();
}

// The entries under dir (links not followed) that belong to root.
QStringList rootsUnder(const QString& dir)
{
    QStringList found;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        if (ownerOf(entry) == uid_t(0))
            found << QDir(dir).relativeFilePath(entry);
    }
    return found;
}

// The runtime folder /run/user/<uid> of the account, made for a test with the given owner and
// removed again with what the test put in it (only a folder it made), or, without an owner, kept
// away while the test runs. It is the whole computer's: one test at a time has it, in any test
// run (a lock on a file of /tmp).
class RuntimeFolder {
public:
    RuntimeFolder(uid_t uid, std::optional<uid_t> owner)
        : base_(QStringLiteral("/run/user")),
          dir_(base_ + QLatin1Char('/') + QString::number(uid))
    {
        lock_ = open("/tmp/tastevolo-tests-runtime-folder.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(lock_ >= 0 ? flock(lock_, LOCK_EX) : -1, 0) << "no lock on the runtime folder";
        if (!owner) {
            asAsked_ = !QFileInfo::exists(dir_);
            return;
        }
        madeBase_ = !QFileInfo::exists(base_);
        if (madeBase_)
            QDir().mkpath(base_);
        made_ = !QFileInfo::exists(dir_) && QDir().mkdir(dir_);
        if (made_) {
            EXPECT_EQ(chown(encoded(dir_).constData(), *owner, *owner == 0 ? 0 : getpwuid(*owner)->pw_gid), 0);
            chmod(encoded(dir_).constData(), 0700);
        }
        asAsked_ = made_;
    }
    ~RuntimeFolder()
    {
        if (made_)
            QDir(dir_).removeRecursively();
        if (madeBase_)
            QDir().rmdir(base_);
        if (lock_ >= 0)
            close(lock_);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    // Whether the folder is as the test asked: made by it (not one that was there before), or not
    // there.
    bool made() const { return asAsked_; }
    QString path() const { return dir_; }

private:
    QString base_, dir_;
    int lock_ = -1;
    bool madeBase_ = false, made_ = false, asAsked_ = false;
};

class MakeUnderSudo : public ::testing::Test {
protected:
    void SetUp() override
    {
        caller = getpwnam("nobody");
        for (const char* tool : {"runuser", "make", "desktop-file-install", "xdg-icon-resource"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                               {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                QStringLiteral("/sbin"), QStringLiteral("/bin")})
                    .isEmpty()) {
                GTEST_SKIP() << "needs " << tool;
            }
        }
        if (geteuid() != 0 || caller == nullptr)
            GTEST_SKIP() << "needs root and the account nobody";
        ASSERT_TRUE(tmp.isValid());
        ASSERT_EQ(chmod(encoded(tmp.path()).constData(), 0755), 0);
        const QString root = tmp.path();
        rootHome = root + QStringLiteral("/root home");
        data = root + QStringLiteral("/caller data");
        log = root + QStringLiteral("/log");
        bin = root + QStringLiteral("/bin");
        decoy = root + QStringLiteral("/decoy");
        checkout = root + QStringLiteral("/Mes jeux/tastevolo déplacé");
        run = checkout + QStringLiteral("/run");
        for (const QString& d : {rootHome, data, log, bin, checkout, decoy + QStringLiteral("/run")})
            ASSERT_TRUE(QDir().mkpath(d));
        ASSERT_EQ(chmod(encoded(log).constData(), 0777), 0);

        // The checkout: what make run reads from it.
        ASSERT_TRUE(QFile::copy(kSource + QStringLiteral("/Makefile"), checkout + QStringLiteral("/Makefile")));
        for (const char* dir : {"tools", "docs/run"})
            ASSERT_TRUE(QDir().mkpath(checkout + QLatin1Char('/') + QLatin1String(dir)));
        for (const char* file : {"tools/setup.sh", "tools/as-caller.sh", "tools/reclaim.sh", "tools/menu.sh",
                                 "tools/tastevolo.desktop.in"}) {
            const QString name = QLatin1String(file);
            ASSERT_TRUE(QFile::copy(kSource + QLatin1Char('/') + name, checkout + QLatin1Char('/') + name));
        }
        const QStringList docs = QDir(kSource + QStringLiteral("/docs/run")).entryList(QDir::Files);
        ASSERT_FALSE(docs.isEmpty());
        for (const QString& doc : docs)
            ASSERT_TRUE(QFile::copy(kSource + QStringLiteral("/docs/run/") + doc,
                                    checkout + QStringLiteral("/docs/run/") + doc));
        chownTree(root + QStringLiteral("/Mes jeux"), caller->pw_uid, caller->pw_gid);
        chownTree(data, caller->pw_uid, caller->pw_gid);

        // The stand-ins. The package installation notes who ran it and for which lists.
        const auto exe = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        writeFile(bin + QStringLiteral("/setup"),
                  "#!/bin/sh\necho \"$*\" >> \"" + encoded(log) + "/setup-by-$(id -u)\"\n", exe);
        // The game notes as whom it runs and its environment, in the folder it was started in.
        writeFile(bin + QStringLiteral("/game"),
                  "#!/bin/sh\n{ id -u; tr '\\0' '\\n' < /proc/$$/environ; } > started.txt\n", exe);
        // CMake: "-S . -B <folder> ..." makes a build folder (its cache names where it was
        // made), "--build <folder> ..." writes the build log there, the game and the icons.
        QByteArray cmake =
            "#!/bin/sh\nset -e\n"
            "if [ \"$1\" = --build ]; then\n"
            "  echo \"built by $(id -u)\" >> \"$2/.ninja_log\"\n"
            "  cp \"@BIN@/game\" \"$2/tastevolo\"\n"
            "  mkdir -p \"$2/resources/icons\"\n"
            "  cp \"@ICONS@\"/tastevolo* \"$2/resources/icons/\"\n"
            "else\n"
            "  mkdir -p \"$4\"\n"
            "  echo \"CMAKE_CACHEFILE_DIR:INTERNAL=$(cd \"$4\" && pwd -P)\" > \"$4/CMakeCache.txt\"\n"
            "  : > \"$4/build.ninja\"\n"
            "fi\n";
        writeFile(bin + QStringLiteral("/cmake"),
                  cmake.replace("@BIN@", encoded(bin)).replace("@ICONS@", encoded(kIcons)), exe);
        // A folder on CDPATH with a run folder and a program of its own: a cd that followed
        // CDPATH would start that one.
        writeFile(decoy + QStringLiteral("/run/tastevolo"), "#!/bin/sh\necho decoy > started.txt\n", exe);
    }

    // make with the given goal, as root under sudo called by nobody, or as nobody. session: more
    // of nobody's environment, of which sudo leaves root only what it keeps.
    Result make(const QString& goal, bool underSudo, const QHash<QString, QString>& session = {}) const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"),
                   QStringLiteral("/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("HOME"), QString::fromLocal8Bit(caller->pw_dir));
        env.insert(QStringLiteral("CDPATH"), decoy);
        // The caller's data folder (nobody has no home).
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        for (auto it = session.cbegin(); it != session.cend(); ++it)
            env.insert(it.key(), it.value());
        QStringList args{QStringLiteral("-C"), checkout, goal,
                         QStringLiteral("SETUP=") + bin + QStringLiteral("/setup"),
                         QStringLiteral("CMAKE=") + bin + QStringLiteral("/cmake")};
        QString program = QStringLiteral("make");
        if (underSudo) {
            // sudo --preserve-env=XDG_DATA_HOME,CDPATH carries these two over, which it would
            // remove: the data folder, and CDPATH, which no cd may follow.
            env = leftBySudo(env, *caller, rootHome, {QStringLiteral("XDG_DATA_HOME"), QStringLiteral("CDPATH")});
        } else {
            args.prepend(program);
            args = QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")} + args;
            program = QStringLiteral("runuser");
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(tmp.path());
        p.start(program, args);
        Result r;
        if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            r.output = QStringLiteral("make did not start or end within two minutes");
            return r;
        }
        r.output = QString::fromUtf8(p.readAll());
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return r;
    }

    // What the game noted at its start: as whom it ran (first line), then its environment.
    QStringList started() const
    {
        return QString::fromUtf8(readFile(run + QStringLiteral("/started.txt")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // What an older make under sudo left: the build folder and some of the run folder root's.
    void leaveRootsFiles()
    {
        ASSERT_TRUE(QDir().mkpath(checkout + QStringLiteral("/build/resources")));
        writeFile(checkout + QStringLiteral("/build/CMakeCache.txt"),
                  "CMAKE_CACHEFILE_DIR:INTERNAL="
                      + encoded(QDir(checkout + QStringLiteral("/build")).canonicalPath()) + "\n");
        writeFile(checkout + QStringLiteral("/build/build.ninja"), "");
        writeFile(checkout + QStringLiteral("/build/.ninja_log"), "built by 0\n");
        ASSERT_TRUE(QDir().mkpath(run));
        ASSERT_EQ(chown(encoded(run).constData(), caller->pw_uid, caller->pw_gid), 0);
        // As root's usual file mode (umask 022) made them: others may read them.
        writeFile(run + QStringLiteral("/tastevolo"), "#!/bin/sh\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        writeFile(run + QStringLiteral("/JOUEURS.MDB"), "the players",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        ASSERT_FALSE(rootsUnder(checkout).isEmpty());
    }

    QTemporaryDir tmp;
    const passwd* caller = nullptr;
    QString rootHome, data, log, bin, decoy, checkout, run;
};

// Under sudo only the packages are installed as root: nothing in the checkout, the run folder or
// the caller's menu is root's afterwards, and the game ran as the caller, in the checkout's run
// folder, with the caller's session: the display variables that sudo keeps, the runtime folder
// and the Wayland display that it removes (the session bus is found in the runtime folder).
TEST_F(MakeUnderSudo, OnlyThePackagesAreRootsTheRestIsTheCallersInTheirSession)
{
    RuntimeFolder runtime(caller->pw_uid, caller->pw_uid);
    ASSERT_TRUE(runtime.made()) << runtime.path().toStdString() << " was there before the test";
    ASSERT_NO_FATAL_FAILURE(makeSocket(runtime.path() + QStringLiteral("/wayland-0"), caller->pw_uid));
    // A GNOME session on Wayland, as the caller's terminal has it.
    const QHash<QString, QString> session{
        {QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()},
        {QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0")},
        {QStringLiteral("DISPLAY"), QStringLiteral(":0")},
        {QStringLiteral("XAUTHORITY"), runtime.path() + QStringLiteral("/.mutter-Xwaylandauth.4XQ2K2")},
        {QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME")},
        {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
         QStringLiteral("unix:path=") + runtime.path() + QStringLiteral("/bus")}};
    const Result r = make(QStringLiteral("run"), true, session);
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();

    EXPECT_EQ(rootsUnder(tmp.path() + QStringLiteral("/Mes jeux")), QStringList());
    EXPECT_EQ(rootsUnder(data), QStringList());
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/applications/tastevolo.desktop")));
    EXPECT_EQ(readFile(log + QStringLiteral("/setup-by-0")), QByteArray("run\n"));
    EXPECT_EQ(QDir(log).entryList(QDir::Files), QStringList{QStringLiteral("setup-by-0")})
        << "the packages are installed once, by root";
    EXPECT_EQ(QString::fromUtf8(readFile(checkout + QStringLiteral("/build/.ninja_log"))),
              QStringLiteral("built by %1\n").arg(caller->pw_uid));

    const QStringList game = started();
    ASSERT_FALSE(game.isEmpty()) << "the game did not start in the checkout's run folder";
    EXPECT_EQ(game.first(), QString::number(caller->pw_uid));
    EXPECT_TRUE(game.contains(QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path()))
        << game.join(' ').toStdString();
    EXPECT_TRUE(game.contains(QStringLiteral("HOME=") + QString::fromLocal8Bit(caller->pw_dir)));
    EXPECT_TRUE(game.contains(QStringLiteral("USER=nobody")));
    for (auto it = session.cbegin(); it != session.cend(); ++it) {
        if (it.key() != QStringLiteral("DBUS_SESSION_BUS_ADDRESS")) {
            EXPECT_TRUE(game.contains(it.key() + QLatin1Char('=') + it.value())) << it.key().toStdString();
        }
    }
    EXPECT_EQ(readFile(decoy + QStringLiteral("/run/started.txt")), QByteArray()) << "a cd followed CDPATH";
}

// A link left in the run folder (any program of the user's can leave one) towards a file of
// root's: make lays the run folder out again without writing through it, under sudo or not.
TEST_F(MakeUnderSudo, ALinkInTheRunFolderIsReplacedNotFollowed)
{
    for (const bool underSudo : {true, false}) {
        SCOPED_TRACE(underSudo ? "under sudo" : "as the user");
        const QString roots = tmp.filePath(QStringLiteral("root's file"));
        writeFile(roots, "root's own\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QDir(run).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(run));
        for (const char* name : {"Change_res.txt", "tastevolo", "piano.sgt"}) {
            ASSERT_TRUE(QFile::link(roots, run + QLatin1Char('/') + QLatin1String(name)));
        }
        chownTree(run, caller->pw_uid, caller->pw_gid);

        const Result r = make(QStringLiteral("run"), underSudo);
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        EXPECT_EQ(readFile(roots), QByteArray("root's own\n"));
        EXPECT_EQ(ownerOf(roots), uid_t(0));
        const QFileInfo advice(run + QStringLiteral("/Change_res.txt"));
        EXPECT_FALSE(advice.isSymLink());
        EXPECT_EQ(readFile(advice.filePath()), readFile(kSource + QStringLiteral("/docs/run/Change_res.txt")));
        EXPECT_FALSE(QFileInfo(run + QStringLiteral("/tastevolo")).isSymLink());
        EXPECT_EQ(QFileInfo(run + QStringLiteral("/piano.sgt")).symLinkTarget(),
                  QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"));
        EXPECT_EQ(rootsUnder(checkout), QStringList());
    }
}

// After make under sudo, and after what an older make under sudo left to root (the build folder
// and files in the run folder), make run works again, under sudo or not: root's files are given
// back to the caller or the folder made anew, one line says so, the players are kept, and no
// write is refused.
TEST_F(MakeUnderSudo, AfterARunUnderSudoMakeRunBuildsAgain)
{
    struct Case {
        const char* what;
        bool oldLeftovers; // an older make left root's files, else today's make under sudo ran
        bool underSudo; // the next make run
        const char* said; // in the line about the build folder; "" for none
    };
    const Case cases[] = {
        {"today's make under sudo, then make run", false, false, ""},
        {"today's make under sudo, then again", false, true, ""},
        {"an older make's leftovers, then make run", true, false, "build/ held files of root"},
        {"an older make's leftovers, then make run under sudo", true, true, "build/ held files of root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* dir : {"build", "run", "build.left-by-root", "run.left-by-root"})
            QDir(checkout + QLatin1Char('/') + QLatin1String(dir)).removeRecursively();
        if (c.oldLeftovers) {
            leaveRootsFiles();
        } else {
            const Result first = make(QStringLiteral("run"), true);
            ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
            writeFile(run + QStringLiteral("/JOUEURS.MDB"), "the players");
            ASSERT_EQ(
                chown(encoded(run + QStringLiteral("/JOUEURS.MDB")).constData(), caller->pw_uid, caller->pw_gid),
                0);
        }
        QFile::remove(run + QStringLiteral("/started.txt"));

        const Result r = make(QStringLiteral("run"), c.underSudo);
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        EXPECT_FALSE(r.output.contains(QStringLiteral("Permission denied"))) << r.output.toStdString();
        const QStringList said = r.output.split(QLatin1Char('\n')).filter(QStringLiteral("held files of root"));
        if (*c.said) {
            EXPECT_EQ(said.filter(QLatin1String(c.said)).size(), 1) << r.output.toStdString();
        } else {
            EXPECT_EQ(said, QStringList()) << r.output.toStdString();
        }
        EXPECT_EQ(rootsUnder(checkout + QStringLiteral("/build")), QStringList());
        EXPECT_EQ(rootsUnder(run), QStringList());
        EXPECT_EQ(readFile(run + QStringLiteral("/JOUEURS.MDB")), QByteArray("the players"));
        const QStringList builds = QString::fromUtf8(readFile(checkout + QStringLiteral("/build/.ninja_log")))
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(builds.value(builds.size() - 1), QStringLiteral("built by %1").arg(caller->pw_uid));
        EXPECT_EQ(started().value(0), QString::number(caller->pw_uid)) << "the game did not start as the caller";
    }
}

// The owner of a runtime folder named in a test's table ("caller", "root"), or none ("").
std::optional<uid_t> runtimeOwner(const char* name, uid_t caller)
{
    if (!*name)
        return std::nullopt;
    return QByteArray(name) == "root" ? 0 : caller;
}

// The account that tools/as-caller.sh runs as in its own tests (nobody), where this process may
// run it so (as root, with runuser); else null.
const passwd* callerForAsCaller()
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || nobody == nullptr
        || QStandardPaths::findExecutable(QStringLiteral("runuser"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
               .isEmpty())
        return nullptr;
    return nobody;
}

// tools/as-caller.sh on its own: the caller's account and runtime folder, or its own message.
TEST(AsCaller, RunsAsTheCallerWithTheirRuntimeFolderOrSaysWhyNot)
{
    const passwd* nobody = callerForAsCaller();
    if (nobody == nullptr)
        GTEST_SKIP() << "needs root, the account nobody and runuser";
    struct Case {
        const char* what;
        const char* sudoUser; // "" for none (not under sudo)
        const char* runtimeOwner; // the runtime folder /run/user/<nobody>: "", "caller", "root"
        int exitCode;
        QString output; // what the command printed (its uid and XDG_RUNTIME_DIR), or the message
    };
    const QString uid = QString::number(nobody->pw_uid);
    const QString runtime = QStringLiteral("/run/user/") + uid;
    const Case cases[] = {
        {"unknown caller", "no-such-user-here", "", 1,
         QStringLiteral("as-caller.sh: no account no-such-user-here (who called sudo)\n")},
        {"known caller with a runtime folder", "nobody", "caller", 0, uid + QLatin1Char(' ') + runtime + '\n'},
        {"known caller without one", "nobody", "", 0, uid + QStringLiteral(" \n")},
        {"known caller, a runtime folder not theirs", "nobody", "root", 0, uid + QStringLiteral(" \n")},
        {"not under sudo", "", "", 0, QStringLiteral("0 /run/user/0\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held in every case, so that no other test's folder is there in a case without one.
        const RuntimeFolder folder(nobody->pw_uid, runtimeOwner(c.runtimeOwner, nobody->pw_uid));
        ASSERT_TRUE(folder.made()) << runtime.toStdString() << " was there before the test";
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("CDPATH"), QStringLiteral("/"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/0"));
        if (*c.sudoUser)
            env.insert(QStringLiteral("SUDO_USER"), QLatin1String(c.sudoUser));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(QStringLiteral("/"));
        p.start(
            kSource + QStringLiteral("/tools/as-caller.sh"),
            {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo \"$(id -u) $XDG_RUNTIME_DIR\"")});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), c.exitCode);
        EXPECT_EQ(QString::fromUtf8(p.readAll()), c.output);
    }
}

// The caller's Wayland display, which sudo removes: tools/as-caller.sh takes the compositor's
// socket in the caller's runtime folder, never a link or a socket of someone else's, and keeps a
// WAYLAND_DISPLAY that sudo was asked to keep.
TEST(AsCaller, FindsTheCallersWaylandSocketInTheirRuntimeFolder)
{
    const passwd* nobody = callerForAsCaller();
    if (nobody == nullptr)
        GTEST_SKIP() << "needs root, the account nobody and runuser";
    enum Kind { Socket, File, Link }; // a link to a socket of the caller's outside the folder
    struct Entry {
        const char* name;
        Kind kind;
        bool roots = false; // else the caller's
    };
    struct Case {
        const char* what;
        const char* runtimeOwner; // the runtime folder /run/user/<nobody>: "", "caller", "root"
        std::vector<Entry> entries; // in the runtime folder
        const char* kept; // the WAYLAND_DISPLAY that sudo was asked to keep; "" for none
        const char* display; // the WAYLAND_DISPLAY the command received; "" for none
    };
    const Case cases[] = {
        {"the caller's wayland-0", "caller", {{"wayland-0", Socket}, {"wayland-0.lock", File}}, "", "wayland-0"},
        {"only wayland-1", "caller", {{"wayland-1", Socket}, {"wayland-1.lock", File}}, "", "wayland-1"},
        {"several: the lowest number", "caller", {{"wayland-10", Socket}, {"wayland-9", Socket}}, "", "wayland-9"},
        {"wayland-0 a file", "caller", {{"wayland-0", File}, {"wayland-1", Socket}}, "", "wayland-1"},
        {"wayland-0 a link to a socket", "caller", {{"wayland-0", Link}, {"wayland-1", Socket}}, "", "wayland-1"},
        {"wayland-0 root's", "caller", {{"wayland-0", Socket, true}, {"wayland-1", Socket}}, "", "wayland-1"},
        {"the caller's socket, a runtime folder not theirs", "root", {{"wayland-0", Socket}}, "", ""},
        {"no runtime folder", "", {}, "", ""},
        {"kept by sudo", "caller", {{"wayland-0", Socket}, {"wayland-1", Socket}}, "wayland-1", "wayland-1"},
    };
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("wayland-0"));
    ASSERT_NO_FATAL_FAILURE(makeSocket(target, nobody->pw_uid));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RuntimeFolder folder(nobody->pw_uid, runtimeOwner(c.runtimeOwner, nobody->pw_uid));
        ASSERT_TRUE(folder.made()) << folder.path().toStdString() << " was there before the test";
        for (const Entry& e : c.entries) {
            const QString file = folder.path() + QLatin1Char('/') + QLatin1String(e.name);
            const uid_t owner = e.roots ? 0 : nobody->pw_uid;
            if (e.kind == Socket) {
                ASSERT_NO_FATAL_FAILURE(makeSocket(file, owner));
            } else {
                if (e.kind == File) {
                    ASSERT_NO_FATAL_FAILURE(writeFile(file, ""));
                } else {
                    ASSERT_TRUE(QFile::link(target, file));
                }
                ASSERT_EQ(lchown(encoded(file).constData(), owner, gid_t(-1)), 0);
            }
        }
        QProcessEnvironment user;
        user.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        user.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        QStringList preserved;
        if (*c.kept) {
            user.insert(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(c.kept));
            preserved << QStringLiteral("WAYLAND_DISPLAY");
        }
        QProcess p;
        p.setProcessEnvironment(leftBySudo(user, *nobody, QStringLiteral("/root"), preserved));
        p.setWorkingDirectory(QStringLiteral("/"));
        p.start(kSource + QStringLiteral("/tools/as-caller.sh"), {QStringLiteral("env")});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList display = QString::fromUtf8(p.readAllStandardOutput())
                                        .split(QLatin1Char('\n'))
                                        .filter(QRegularExpression(QStringLiteral("^WAYLAND_DISPLAY=")));
        EXPECT_EQ(display,
                  *c.display ? QStringList{QStringLiteral("WAYLAND_DISPLAY=") + QLatin1String(c.display)}
                             : QStringList());
    }
}

} // namespace
