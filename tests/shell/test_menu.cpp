// The main menu: its pictures per language, the order pages, the taskbar, and a note player
// that cannot start.
#include <gtest/gtest.h>

#include "media/form_image.h"
#include "media/form_instrument.h"
#include "media/form_traduction.h"
#include "platform/audio/fluid_note_synth.h"
#include "platform/document_opener.h"
#include "platform/forms.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/taskbar.h"
#include "platform/vb.h"
#include "players/form_joueurs.h"
#include "players/form_nouveau_joueur.h"
#include "players/form_options.h"
#include "players/form_score.h"
#include "shell/form_piano.h"
#include "support/doubles/recording_effect_player.h"
#include "support/doubles/recording_note_synth.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>

#include <signal.h>

using platform::form;
using platform::loaded;

namespace {

// Whether the stand-in program that wrote its process number into `ranFile` has ended and the
// program has taken its end. Qt collects an ended child on the screens' thread (through the
// child's pidfd) and reports its end in that same step, so once the process is gone for good
// its end has been handled.
bool endHandled(const QString& ranFile)
{
    QFile f(ranFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const pid_t pid = f.readAll().trimmed().toInt(&ok);
    return ok && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        platform::RecordingNoteSynth::installFactory();
        platform::services().effectPlayer = [] { return std::make_unique<platform::RecordingEffectPlayer>(); };
        if (recordsOpenedDocuments())
            platform::services().openDocument = [this](const QString& f) { opened << f; };
    }
    void TearDown() override
    {
        testing_support::unloadAll();
        testing_support::processEvents();
        QDir::setCurrent(old_);
    }

    // Whether what the menu opens is only recorded (in opened), not handed to the desktop.
    virtual bool recordsOpenedDocuments() const { return true; }

    // A new player, logged in with the language of the file (1, 2, 3).
    shell::Form_piano* logIn(const char* languageDigit)
    {
        QFile f(QStringLiteral("langue.tvo"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(languageDigit) + "\r\n");
        f.close();
        form<players::Form_joueurs>().Command_nouveau.userClick();
        form<players::Form_nouveau_joueur>().Text_nom.setText(QStringLiteral("Léa"));
        form<players::Form_nouveau_joueur>().Command_save.userClick();
        testing_support::processEvents();
        form<players::Form_joueurs>().DBCombo1.pick(0);
        form<players::Form_joueurs>().Label_jouer.userClick();
        return loaded<shell::Form_piano>();
    }

    // Serves the events until a message is shown or the stand-in that writes `ranFile` has ended
    // and its end was handled (10 s at most).
    void waitForTheWordOf(const QString& ranFile)
    {
        QElapsedTimer clock;
        clock.start();
        while (screens.messages.isEmpty() && !endHandled(ranFile) && clock.elapsed() < 10000) {
            testing_support::processEvents();
            QThread::msleep(5);
        }
    }

    testing_support::ScreenTest screens;
    QTemporaryDir dir_;
    QString old_;
    QStringList opened;
};

TEST_F(MenuTest, GamePicturesAndOrderPageFollowTheLanguage)
{
    struct Case {
        const char* digit;
        bool english;
        QString page;
    };
    const Case cases[] = {{"1", false, "bon_de_commande.htm"}, {"2", true, "order.htm"}, {"3", false, "pedido.htm"}};
    const QPixmap frPp2 = platform::designPicture("Form_piano", "Image_pp2");
    const QPixmap usPp2 = platform::designPicture("Form_piano", "Image_pp2us");
    const QPixmap usPn = platform::designPicture("Form_piano", "Image_pnus");
    ASSERT_FALSE(frPp2.isNull());
    for (const Case& c : cases) {
        auto* menu = logIn(c.digit);
        ASSERT_NE(menu, nullptr) << c.digit;
        EXPECT_EQ(menu->Image_pp2.picture().cacheKey(), (c.english ? usPp2 : frPp2).cacheKey()) << c.digit;
        EXPECT_EQ(menu->Image_pn.picture().cacheKey() == usPn.cacheKey(), c.english) << c.digit;
        EXPECT_EQ(menu->Image_pp.picture().cacheKey(),
                  platform::designPicture("Form_piano", "Image_pp").cacheKey());
        opened.clear();
        menu->enveloppe.userClick();
        EXPECT_EQ(opened, QStringList{c.page}) << c.digit;
        testing_support::unloadAll();
        testing_support::processEvents();
    }
}

TEST_F(MenuTest, AnUnknownLanguageOpensNoOrderPage)
{
    auto* menu = logIn("1");
    ASSERT_NE(menu, nullptr);
    form<players::Form_joueurs>().Label_langue.setCaption(QStringLiteral("deutsch"));
    menu->enveloppe.userClick();
    EXPECT_TRUE(opened.isEmpty());
    menu->Label_aide.userClick();
    EXPECT_EQ(opened, QStringList{"aide.chm"});
}

TEST_F(MenuTest, TheEnvelopeLooksPressedWhileTheButtonIsDown)
{
    auto* menu = logIn("1");
    ASSERT_NE(menu, nullptr);
    const auto& store = form<media::Form_image>();
    EXPECT_EQ(menu->enveloppe.picture().cacheKey(), store.enveloppenoir.picture().cacheKey());
    menu->enveloppe.userMouseDown();
    EXPECT_EQ(menu->enveloppe.picture().cacheKey(), store.enveloppe.picture().cacheKey());
    menu->enveloppe.userMouseUp();
    EXPECT_EQ(menu->enveloppe.picture().cacheKey(), store.enveloppenoir.picture().cacheKey());
}

TEST_F(MenuTest, TheTaskbarGoesOnlyOnADisplayExactly800Wide)
{
    for (int width : {800, 1024}) {
        platform::services().displaySize = QSize(width, 600);
        auto* menu = logIn("1");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(platform::taskbarHidden(), width == 800) << width;
        EXPECT_EQ(menu->windowState(), width == 800 ? platform::kWindowMaximised : platform::kWindowNormal);
        // What to restore is what was done: a display widened meanwhile changes nothing.
        platform::services().displaySize = QSize(1280, 1024);
        menu->Label_changer_utilisateur.userClick();
        EXPECT_FALSE(platform::taskbarHidden()) << width;
        testing_support::unloadAll();
        testing_support::processEvents();
    }
}

TEST_F(MenuTest, LeavingTheMenuUnloadsTheSettingsDialogsAndTheScoreScreen)
{
    QTemporaryDir programFolder;
    platform::services().programFolder = programFolder.path();
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "Quitter" : "Changer d'utilisateur");
        auto* menu = logIn("1");
        ASSERT_NE(menu, nullptr);
        form<players::Form_options>();
        form<players::Form_score>();
        (quit ? menu->Label_quitter : menu->Label_changer_utilisateur).userClick();
        EXPECT_EQ(loaded<shell::Form_piano>(), nullptr);
        EXPECT_EQ(loaded<players::Form_options>(), nullptr);
        EXPECT_EQ(loaded<players::Form_score>(), nullptr);
        testing_support::unloadAll();
        testing_support::processEvents();
    }
}

// The menu with the desktop's own opener.
class MenuWithTheDesktopOpener : public MenuTest {
protected:
    bool recordsOpenedDocuments() const override { return false; }
};

// The help and the order page open through xdg-open, here a stand-in of the test's own that
// ends with the given status; with "none" there is no opener on the PATH at all. An end "after a
// while" comes once the document counts as shown (the time it takes is set to nothing), any
// other end before (that time is set to a minute).
TEST_F(MenuWithTheDesktopOpener, AHelpOrOrderPageThatCannotBeShownIsToldInThePlayersLanguage)
{
    QTemporaryDir bin;
    const QByteArray oldPath = qgetenv("PATH");
    struct Case {
        const char* what;
        const char* digit;
        bool help;           // the help button, else the envelope
        bool fileThere;      // aide.chm or the order page beside the program
        const char* opener;  // the stand-in's exit status, or "none"
        const char* told;    // "" for no message
    };
    const Case cases[] = {
        {"help shown", "1", true, true, "0", ""},
        {"no help file", "2", true, false, "0", "The help could not be opened. The file aide.chm or a program to show it may be missing."},
        {"no viewer", "1", true, true, "3",
         "L'aide n'a pas pu être ouverte. Il manque peut-être le fichier aide.chm ou un programme pour le lire."},
        {"no opener at all", "3", true, true, "none",
         "No se ha podido abrir la ayuda. Quizás falta el archivo aide.chm o un programa para mostrarlo."},
        {"no order page", "1", false, false, "0",
         "Le bon de commande n'a pas pu être ouvert. Il manque peut-être la page ou un navigateur web."},
        {"no browser", "3", false, true, "4",
         "No se ha podido abrir el formulario de pedido. Quizás falta la página o un navegador web."},
        {"order page shown", "2", false, true, "0", ""},
        // The viewer was on screen, then killed or closed with an error: the page was shown.
        {"help closed with an error after a while", "1", true, true, "4 after a while", ""},
        {"no viewer, found out slowly", "2", true, true, "3 after a while",
         "The help could not be opened. The file aide.chm or a program to show it may be missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::services().documentShownAfterMs = QByteArray(c.opener).contains("after") ? 0 : 60000;
        auto* menu = logIn(c.digit);
        ASSERT_NE(menu, nullptr);
        const QString file = c.help ? QStringLiteral("aide.chm")
                           : *c.digit == '2' ? QStringLiteral("order.htm")
                           : *c.digit == '3' ? QStringLiteral("pedido.htm") : QStringLiteral("bon_de_commande.htm");
        QFile::remove(file);
        if (c.fileThere) {
            QFile page(file);
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        }
        QFile::remove(bin.filePath(QStringLiteral("xdg-open")));
        QFile::remove(bin.filePath(QStringLiteral("xdg-open.ran")));
        if (QByteArray(c.opener) != "none") {
            QFile opener(bin.filePath(QStringLiteral("xdg-open")));
            ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
            const QByteArray status = QByteArray(c.opener).split(' ').first();
            opener.write("#!/bin/sh\necho $$ > \"$0.ran\"\nexit " + status + "\n");
            opener.close();
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin.path()));
        screens.messages.clear();
        testing_support::LogCapture log;
        if (c.help)
            menu->Label_aide.userClick();
        else
            menu->enveloppe.userClick();
        // The opener ends on its own time: wait for its word (its end, when it says nothing).
        waitForTheWordOf(bin.filePath(QStringLiteral("xdg-open.ran")));
        qputenv("PATH", oldPath);
        EXPECT_EQ(screens.messages, *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
        // Nothing technical for the player; the file and the reason go to the log.
        // (A viewer's own failing end is logged, not told.)
        const bool logged = *c.told || QByteArray(c.opener).contains("after");
        EXPECT_EQ(log.lines.filter(file).size(), logged ? 1 : 0) << log.lines.join(" / ").toStdString();
        testing_support::unloadAll();
        testing_support::processEvents();
    }
}

TEST_F(MenuTest, WithoutABrowserTheWebButtonSaysSoAndStartsNothing)
{
    auto* menu = logIn("1");
    ASSERT_NE(menu, nullptr);
    QStringList started;
    platform::services().startProgram = [&](const QString& c) {
        started << c;
        return true;
    };
    menu->chemin_navigateur.clear();
    menu->Label_web.userClick();
    EXPECT_EQ(screens.messages,
              QStringList{"Le navigateur ne peut pas être trouvé. Veuillez le lancer depuis le menu Démarrer!"});
    EXPECT_TRUE(started.isEmpty());
    menu->chemin_navigateur = QStringLiteral("/usr/bin/browser");
    menu->Label_web.userClick();
    EXPECT_EQ(started, QStringList{"/usr/bin/browser https://www.tastevolo.example/"});
}

TEST_F(MenuTest, ABrowserWhosePathHoldsBlanksIsStartedWithThePathWhole)
{
    // A browser in a folder with a blank, named in double quotes in BROWSER; it writes what
    // it was given into a file.
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    ASSERT_TRUE(QDir(place.path()).mkpath(QStringLiteral("web browser")));
    const QString program = place.filePath(QStringLiteral("web browser/run"));
    const QString given = place.filePath(QStringLiteral("given.txt"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(given) + ".part\"\n"
                 "mv \"" + QFile::encodeName(given) + ".part\" \"" + QFile::encodeName(given) + "\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldBrowser = qgetenv("BROWSER");
    const bool hadBrowser = qEnvironmentVariableIsSet("BROWSER");
    qputenv("BROWSER", "\"" + QFile::encodeName(program) + "\" --new-window");

    auto* menu = logIn("1");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->chemin_navigateur, program);
    menu->Label_web.userClick();
    for (int waited = 0; waited < 5000 && !QFile::exists(given); waited += 20)
        QThread::msleep(20);
    QFile result(given);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << "the browser was not started";
    EXPECT_EQ(result.readAll(), QByteArray("https://www.tastevolo.example/\n"));
    EXPECT_TRUE(screens.messages.isEmpty());

    if (hadBrowser)
        qputenv("BROWSER", oldBrowser);
    else
        qunsetenv("BROWSER");
}

// The browser named in BROWSER: missing, not executable, or a stand-in of the test's own that
// runs until the test gives the word and ends with the given status, in a folder whose name may
// hold a blank (then written in double quotes).
TEST_F(MenuTest, AWebSiteThatCannotBeShownIsToldInThePlayersLanguage)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    ASSERT_TRUE(QDir(place.path()).mkpath(QStringLiteral("web browser")));
    const QByteArray oldBrowser = qgetenv("BROWSER");
    const bool hadBrowser = qEnvironmentVariableIsSet("BROWSER");
    struct Case {
        const char* what;
        const char* digit;
        const char* browser;  // "missing", "not executable", or "<status>" ("... after a while")
        bool blank;           // the browser's folder name holds a blank
        const char* told;     // "" for no message
        const char* reason;   // in the log line, after the command; "" for no log line
        bool atOnce;          // told before the click returns
    };
    const char* const french =
        "Le site de Corvalent n'a pas pu être ouvert. Le navigateur web manque peut-être ou n'a pas pu démarrer.";
    const char* const english = "The Corvalent web site could not be opened. The web browser may be missing or could not start.";
    const char* const spanish =
        "No se ha podido abrir el sitio web de Corvalent. Quizás falta el navegador web o no ha podido arrancar.";
    const Case cases[] = {
        {"no such program", "1", "missing", false, french, "No such file or directory", true},
        {"no such program, quoted path with a blank", "3", "missing", true, spanish, "No such file or directory", true},
        {"not executable", "2", "not executable", false, english, "Permission denied", true},
        {"fails", "2", "3", false, english, "ended with status 3", false},
        {"fails, quoted path with a blank", "3", "3", true, spanish, "ended with status 3", false},
        {"fails in French", "1", "3", false, french, "ended with status 3", false},
        {"runs fine", "1", "0", false, "", "", false},
        {"runs fine, quoted path with a blank", "2", "0", true, "", "", false},
        // The browser showed the site a while, then was closed with an error: only logged.
        {"closed with an error after a while", "3", "1 after a while", false, "",
         "the program ended with status 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An end "after a while" comes once the site counts as shown (the time it takes is set
        // to nothing), any other end before (that time is set to a minute).
        platform::services().documentShownAfterMs = QByteArray(c.browser).contains("after") ? 0 : 60000;
        const QString program =
            place.filePath(c.blank ? QStringLiteral("web browser/run") : QStringLiteral("run"));
        const QString ran = program + QStringLiteral(".ran");
        const QString go = program + QStringLiteral(".go");
        QFile::remove(program);
        QFile::remove(ran);
        QFile::remove(go);
        const QByteArray browser(c.browser);
        const bool runs = browser != "missing" && browser != "not executable";
        if (browser != "missing") {
            // It runs until the test gives the word (10 s at most), then ends with the status.
            QFile script(program);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\ni=0\nwhile [ ! -e \"$0.go\" ] && [ $i -lt 200 ]; do /bin/sleep 0.05; "
                         "i=$((i + 1)); done\necho $$ > \"$0.ran\"\nexit "
                         + browser.split(' ').first() + "\n");
            script.close();
            if (browser != "not executable")
                script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray name = QFile::encodeName(program);
        qputenv("BROWSER", c.blank ? '"' + name + '"' : name);
        auto* menu = logIn(c.digit);
        ASSERT_NE(menu, nullptr);
        screens.messages.clear();
        testing_support::LogCapture log;
        menu->Label_web.userClick();
        // The menu goes on answering while the browser runs: the click is over before its end.
        EXPECT_FALSE(QFile::exists(ran));
        EXPECT_EQ(screens.messages.size(), c.atOnce ? 1 : 0);
        if (runs) {
            QFile word(go);
            ASSERT_TRUE(word.open(QIODevice::WriteOnly));
        }
        // The browser ends on its own time: wait for its word (its end, when it says nothing).
        waitForTheWordOf(ran);
        EXPECT_EQ(screens.messages, *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
        // The command and the system's reason go to the log.
        const QStringList lines = log.lines.filter(program);
        EXPECT_EQ(lines.size(), *c.reason ? 1 : 0) << log.lines.join(" / ").toStdString();
        for (const QString& line : lines) {
            EXPECT_TRUE(line.startsWith(program + QStringLiteral(" https://www.tastevolo.example/: "))) << line.toStdString();
            EXPECT_TRUE(line.contains(QString::fromUtf8(c.reason))) << line.toStdString();
        }
        testing_support::unloadAll();
        testing_support::processEvents();
    }
    if (hadBrowser)
        qputenv("BROWSER", oldBrowser);
    else
        qunsetenv("BROWSER");
}

TEST_F(MenuTest, AMissingPianoFileEndsTheProgramCleanly)
{
    // The real synthesizer, and no piano.sgt in the current directory.
    platform::services().noteSynth = [] { return std::make_unique<platform::FluidNoteSynth>(); };
    ASSERT_FALSE(QFile::exists(QStringLiteral("piano.sgt")));
    auto* menu = logIn("2");
    ASSERT_NE(menu, nullptr) << "the menu's load goes to its end";
    ASSERT_EQ(screens.messages.size(), 1);
    EXPECT_EQ(screens.messages.first(), form<media::Form_traduction>().Label_directx.caption());
    EXPECT_TRUE(screens.messages.first().startsWith("The sound could not be started"));
    testing_support::processEvents();
    EXPECT_EQ(loaded<shell::Form_piano>(), nullptr);
    EXPECT_EQ(loaded<players::Form_joueurs>(), nullptr);
    EXPECT_EQ(loaded<media::Form_instrument>(), nullptr);
    EXPECT_TRUE(platform::loadedForms().empty());
    EXPECT_GE(screens.programEnds, 1);
}

} // namespace
