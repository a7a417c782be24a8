// The program from its start to "Quitter", in one process, through the real screens.
#include <gtest/gtest.h>

#include "media/form_instrument.h"
#include "media/form_traduction.h"
#include "platform/document_opener.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "players/form_joueurs.h"
#include "players/form_nouveau_joueur.h"
#include "shell/form_piano.h"
#include "shell/form_propos.h"
#include "shell/form_resolution.h"
#include "support/doubles/recording_effect_player.h"
#include "support/doubles/recording_note_synth.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

using platform::form;
using platform::loaded;

namespace {

class WholeRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops here, before the current
        // directory is changed.
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        // The screens read and write their files, langue.tvo among them, relative to the current
        // directory, so every file of the run lands in the temporary folder.
        QDir::setCurrent(dir_.path());
        synthLog_ = platform::RecordingNoteSynth::installFactory();
        // Each effect player the program asks for is a new recording double instead of a sound
        // output.
        platform::services().effectPlayer = [] { return std::make_unique<platform::RecordingEffectPlayer>(); };
        // Documents the program asks to open are only collected in opened.
        platform::services().openDocument = [this](const QString& f) { opened << f; };
    }
    // Runs before the members are destroyed, so the temporary folder is no longer the current
    // directory when dir_ removes it.
    void TearDown() override { QDir::setCurrent(old_); }
    QTemporaryDir dir_;
    QString old_;
    // Log shared with the synthesizer factory installed in SetUp, kept here for the life of the
    // test.
    std::shared_ptr<platform::RecordingNoteSynth::Log> synthLog_;
    QStringList opened;
};

// Chooses the player at position entry in the combo, then clicks the play label; the caller checks
// whether the menu opened.
void logIn(int entry)
{
    auto& players = form<players::Form_joueurs>();
    players.DBCombo1.pick(entry);
    players.Label_jouer.userClick();
}

TEST_F(WholeRoad, FromStartToQuit)
{
    {
        // Scoped to the inner block, so its life ends before langue.tvo is read at the end of the
        // test.
        testing_support::ScreenTest screens;

        // Start: a wide display passes the check and shows the player screen.
        form<shell::Form_resolution>();
        // Asking for the resolution screen runs its check; having passed, it is already unloaded
        // and the player screen loaded in its place.
        ASSERT_EQ(loaded<shell::Form_resolution>(), nullptr);
        ASSERT_NE(loaded<players::Form_joueurs>(), nullptr);
        EXPECT_EQ(form<players::Form_joueurs>().Label_nom.caption(), "Nom du joueur");

        // A new player.
        form<players::Form_joueurs>().Command_nouveau.userClick();
        auto& card = form<players::Form_nouveau_joueur>();
        EXPECT_TRUE(card.isVisible());
        card.Text_nom.setText(QStringLiteral("Zoé"));
        card.Command_save.userClick();
        // Events queued by the save run before the list is checked, which then holds the one new
        // player.
        testing_support::processEvents();
        ASSERT_NE(loaded<players::Form_joueurs>(), nullptr);
        EXPECT_EQ(form<players::Form_joueurs>().DBCombo1.listCount(), 1);

        // Login: the menu greets the player in French.
        logIn(0);
        // On failure the texts of the message boxes captured so far are printed, to show why no
        // menu opened.
        ASSERT_NE(loaded<shell::Form_piano>(), nullptr) << screens.messages.join("; ").toStdString();
        auto& menu = form<shell::Form_piano>();
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(menu.Label_bienvenue.caption(), "Bienvenue Zoé");
        EXPECT_EQ(menu.Label_quitter.caption(), "Quitter");
        EXPECT_NE(loaded<media::Form_instrument>(), nullptr) << "the note player loads with the menu";

        // The about box, opened and closed.
        bool aboutShown = false;
        // Runs when a form is shown modally: for the about box it checks its texts and clicks its
        // close label from inside, so the call that showed it returns without a user.
        platform::services().modal = [&](platform::Form& f) {
            if (f.formName() == "Form_propos") {
                aboutShown = true;
                EXPECT_EQ(form<shell::Form_propos>().Label_version.caption(), "Version 2.00");
                EXPECT_EQ(form<shell::Form_propos>().Label_fermer.caption(), "Fermer");
                form<shell::Form_propos>().Label_fermer.userClick();
            }
        };
        menu.Label_propos.userClick();
        EXPECT_TRUE(aboutShown);
        EXPECT_TRUE(form<shell::Form_propos>().isHidden());

        // Change of user; the language changes on the player screen, the menu follows at the
        // next login.
        menu.Label_changer_utilisateur.userClick();
        testing_support::processEvents();
        // Changing user unloads the menu and, with it, the note player that loaded with it.
        EXPECT_EQ(loaded<shell::Form_piano>(), nullptr);
        EXPECT_EQ(loaded<media::Form_instrument>(), nullptr);
        auto& players = form<players::Form_joueurs>();
        EXPECT_TRUE(players.isVisible());
        EXPECT_TRUE(players.Text_password_test.text().isEmpty());
        // Switching the language relabels the player screen already open; the menu only picks the
        // language up when the next login loads it.
        players.Image_langue.userClick();
        EXPECT_EQ(players.Label_langue.caption(), "anglais");
        EXPECT_EQ(players.Label_nom.caption(), "Name of the player");
        logIn(0);
        ASSERT_NE(loaded<shell::Form_piano>(), nullptr) << screens.messages.join("; ").toStdString();
        EXPECT_EQ(form<shell::Form_piano>().Label_bienvenue.caption(), "Welcome Zoé");
        EXPECT_EQ(form<shell::Form_piano>().Label_quitter.caption(), "Exit");
        // Replaces the hook: the about box now only closes, and its English caption is read
        // afterwards.
        platform::services().modal = [](platform::Form& f) {
            if (f.formName() == "Form_propos")
                form<shell::Form_propos>().Label_fermer.userClick();
        };
        form<shell::Form_piano>().Label_propos.userClick();
        EXPECT_EQ(form<shell::Form_propos>().Label_fermer.caption(), "Close");
        EXPECT_TRUE(screens.messages.isEmpty()) << screens.messages.join("; ").toStdString();

        // Quit, the program as itself from here (every replacement gone, the test clock too):
        // the event loop ends with code 0.
        platform::restoreDefaultServices();
        form<shell::Form_piano>().Label_quitter.userClick();
        // If the quit does not end the loop within 10 seconds, this ends it with 3, so the check
        // below fails instead of the test hanging.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });
        // Returns the code the loop ended with: 0 from the quit, 3 from the timer.
        const int code = QApplication::exec();
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(platform::loadedForms().empty());
    }
    // The language chosen is kept for the next start.
    QFile language(QStringLiteral("langue.tvo"));
    ASSERT_TRUE(language.open(QIODevice::ReadOnly));
    // The file holds the language number and CRLF; 2 after the switch to English.
    EXPECT_EQ(language.readAll(), QByteArray("2\r\n"));
}

} // namespace
