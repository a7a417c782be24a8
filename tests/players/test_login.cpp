// The player list, the login and the new-player dialog.
#include "players_fixture.h"

#include "platform/keys.h"
#include "platform/vb.h"
#include "players/module2.h"
#include "shell/form_piano.h"

using platform::form;
using platform::loaded;
using players::Form_joueurs;
using players::Form_nouveau_joueur;

namespace {

using LoginTest = players_test::PlayersTest;

// One action of a login attempt: an entry is picked in the list, and the text is typed only when
// the password box then takes input.
struct Step {
    const char* pick;   // the entry picked, nullptr for none
    const char* typed;  // then typed into the password box, if it takes input
};

// One login attempt in table form. Players are added in the given order before the steps run.
// Exactly one of loggedIn and message is set.
struct LoginCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> players;  // name, password, in table order
    std::vector<Step> steps;
    const char* loggedIn;  // the player let in, or nullptr
    // A pointer to the member of media::Form_traduction whose text must be the single notice. The
    // fixture's text() turns it into that label's text for the current language.
    platform::Label media::Form_traduction::*message;  // the message shown otherwise
};

TEST_F(LoginTest, NextLetsInOnlyAPickedPlayerWithTheExactPassword)
{
    using T = media::Form_traduction;
    // Anna is protected and Bob is open. The order matters for the nothing-picked cases, where the
    // first row's password is the one checked.
    const std::vector<std::pair<const char*, const char*>> two = {{"Anna", "Secret"}, {"Bob", ""}};
    // Only the exact text passes: a change of case, a trailing blank or an empty box is refused.
    // With several steps, the last pick decides. Picking Bob after typing Anna's password empties
    // the box, and Bob needs none. Going back to Anna afterwards leaves her box empty, so she is
    // refused.
    const std::vector<LoginCase> cases = {
        {"right password", two, {{"Anna", "Secret"}}, "Anna", nullptr},
        {"letter case differs", two, {{"Anna", "secret"}}, nullptr, &T::passe_incorret},
        {"trailing blank", two, {{"Anna", "Secret "}}, nullptr, &T::passe_incorret},
        {"nothing typed", two, {{"Anna", ""}}, nullptr, &T::passe_incorret},
        {"player without password", two, {{"Bob", ""}}, "Bob", nullptr},
        {"password-less player after a typed password", two, {{"Anna", "Secret"}, {"Bob", ""}}, "Bob", nullptr},
        {"protected player after another's password", two, {{"Anna", "Secret"}, {"Bob", ""}, {"Anna", ""}},
         nullptr, &T::passe_incorret},
        // Nothing picked: the list's data source is on the first row, whose password counts.
        {"nothing picked, first player protected", two, {}, nullptr, &T::passe_incorret},
        {"nothing picked, first player open", {{"Bob", ""}, {"Anna", "Secret"}}, {}, nullptr,
         &T::choisir_utilisateur},
        {"empty table", {}, {}, nullptr, &T::choisir_utilisateur},
    };
    // Each case starts from a restarted program and a deleted database file, so no player row or
    // record position carries over from the previous case.
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        QFile::remove(dbPath());
        for (const auto& [name, password] : c.players)
            addPlayer(QString::fromUtf8(name), QString::fromUtf8(password));
        // Cleared after the players are added, so only notices raised by the login itself are
        // compared.
        notices.clear();
        Form_joueurs& f = playerScreen();
        for (const Step& s : c.steps) {
            pick(f, QString::fromUtf8(s.pick));
            // For an open player the box takes no input, so the step's typed text is dropped, as
            // it would be for a user.
            if (f.Text_password_test.takesInput())
                f.Text_password_test.setText(QString::fromUtf8(s.typed));
        }
        // Kept to show that a refused login does not move the record dialog's data source.
        const auto holderBefore = form<Form_nouveau_joueur>().Data1.signet();
        f.Label_jouer.userClick();
        if (c.loggedIn) {
            EXPECT_TRUE(notices.isEmpty()) << notices.join('|').toStdString();
            ASSERT_NE(loaded<shell::Form_piano>(), nullptr) << "the menu opens";
            // On success the record dialog's data source follows the list's data source. The
            // record shows the player's name, and the list keeps showing it too.
            EXPECT_EQ(form<Form_nouveau_joueur>().Data1.signet(), f.Data1.signet());
            EXPECT_EQ(form<Form_nouveau_joueur>().Text_nom.text(), c.loggedIn);
            EXPECT_EQ(f.DBCombo1.text(), c.loggedIn);
        } else {
            // A refusal gives exactly one notice, with that text, and never opens the menu.
            EXPECT_EQ(notices, QStringList{text(c.message)});
            EXPECT_EQ(loaded<shell::Form_piano>(), nullptr);
            EXPECT_EQ(form<Form_nouveau_joueur>().Data1.signet(), holderBefore)
                << "a refused login leaves the record where it was";
        }
    }
}

TEST_F(LoginTest, APickEmptiesTheTypedPasswordAndOpensTheBoxOnlyForAProtectedPlayer)
{
    addPlayer("Anna", "Secret");
    addPlayer("Bob");
    Form_joueurs& f = playerScreen();
    // Before any pick the list has no selection (-1) and no text, and the password controls are
    // disabled.
    EXPECT_EQ(f.DBCombo1.listIndex(), -1);
    EXPECT_TRUE(f.DBCombo1.text().isEmpty());
    EXPECT_FALSE(f.Text_password_test.enabled());
    EXPECT_FALSE(f.Label_password.enabled());
    pick(f, "Anna");
    EXPECT_TRUE(f.Text_password_test.enabled());
    EXPECT_TRUE(f.Label_password.enabled());
    // Picking the entry that is already picked still empties a partly typed password.
    f.Text_password_test.setText("Secr");
    pick(f, "Anna");
    EXPECT_TRUE(f.Text_password_test.text().isEmpty());
    f.Text_password_test.setText("Secret");
    // Moving to an open player empties the box and disables both the box and its label.
    pick(f, "Bob");
    EXPECT_TRUE(f.Text_password_test.text().isEmpty());
    EXPECT_FALSE(f.Text_password_test.enabled());
    EXPECT_FALSE(f.Label_password.enabled());
    EXPECT_FALSE(f.DBCombo1.isEditable()) << "the list takes no typed text";
}

TEST_F(LoginTest, APickMovesOnlyTheListAndTheRecordFollowsAtTheLogin)
{
    const auto anna = addPlayer("Anna", "Secret");
    const auto bob = addPlayer("Bob");
    Form_joueurs& f = playerScreen();
    Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();

    // Before any login the record holder stores nothing, not even into the first row.
    fiche.Label_pp.setCaption("14");
    fiche.Command_UpdateRecord.setValue(true);
    EXPECT_EQ(screens.messages.size(), 1);
    EXPECT_EQ(rowOf(anna).value(u"pp"), "1");

    // Logged in as Bob, then back on the player screen: picking Anna without her password
    // leaves the record on Bob, and Bob's progress goes to Bob's row only.
    pick(f, "Bob");
    f.Label_jouer.userClick();
    ASSERT_EQ(fiche.Data1.signet(), bob);
    // The menu's "change user" label brings the player screen back while the record stays on Bob.
    form<shell::Form_piano>().Label_changer_utilisateur.userClick();
    pick(f, "Anna");
    EXPECT_EQ(f.Data1.signet(), anna);
    EXPECT_EQ(fiche.Data1.signet(), bob);
    f.Label_jouer.userClick();
    EXPECT_EQ(notices, QStringList{text(&media::Form_traduction::passe_incorret)});
    fiche.Label_pp.setCaption("3");
    // After Anna's refused login, Bob's progress is still written to Bob's row, and Anna's row
    // keeps its "1".
    fiche.Command_UpdateRecord.setValue(true);
    EXPECT_EQ(rowOf(bob).value(u"pp"), "3");
    EXPECT_EQ(rowOf(anna).value(u"pp"), "1");
}

TEST_F(LoginTest, TheScreenComesBackAfterALoginWithThePlayerPickedAndAnEmptyPasswordBox)
{
    addPlayer("Anna", "Secret");
    Form_joueurs& f = playerScreen();
    pick(f, "Anna");
    f.Text_password_test.setText("Secret");
    f.Label_jouer.userClick();
    ASSERT_TRUE(notices.isEmpty());
    ASSERT_NE(loaded<shell::Form_piano>(), nullptr);
    // The player screen stays loaded behind the menu as the same object, so its list and password
    // box keep their state.
    ASSERT_EQ(loaded<Form_joueurs>(), &f) << "the player screen stays behind the menu";

    // "Changer d'utilisateur": the menu goes and the player screen is shown again.
    form<shell::Form_piano>().Label_changer_utilisateur.userClick();
    // The menu's unloading is checked only after pending events have run.
    testing_support::processEvents();
    ASSERT_EQ(loaded<shell::Form_piano>(), nullptr);
    ASSERT_EQ(loaded<Form_joueurs>(), &f);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.DBCombo1.text(), "Anna");
    // The box is emptied but stays enabled, because Anna is still picked. The next Jouer without
    // typing is therefore refused.
    EXPECT_TRUE(f.Text_password_test.text().isEmpty());
    EXPECT_TRUE(f.Text_password_test.enabled());
    f.Label_jouer.userClick();
    EXPECT_EQ(notices, QStringList{text(&media::Form_traduction::passe_incorret)})
        << "the password is asked again";
    EXPECT_EQ(loaded<shell::Form_piano>(), nullptr);
    f.Text_password_test.setText("Secret");
    f.Label_jouer.userClick();
    EXPECT_NE(loaded<shell::Form_piano>(), nullptr);
}

TEST_F(LoginTest, TwoPlayersOfTheSameNameAreTwoEntriesEachWithItsOwnRow)
{
    addPlayer("Anna", "one");
    const auto second = addPlayer("Anna", "two");
    Form_joueurs& f = playerScreen();
    // Two players with the same name are two list entries, in table order.
    ASSERT_EQ(f.DBCombo1.listCount(), 2);
    // Index 1 is the second Anna. Her password is "two", so the first Anna's "one" is refused.
    f.DBCombo1.pick(1);
    f.Text_password_test.setText("one");
    f.Label_jouer.userClick();
    EXPECT_EQ(notices, QStringList{text(&media::Form_traduction::passe_incorret)});
    f.Text_password_test.setText("two");
    f.Label_jouer.userClick();
    // Still only the earlier refusal: "two" is accepted without a new notice.
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(form<Form_nouveau_joueur>().Data1.signet(), second);
}

TEST_F(LoginTest, TheStoredPasswordIsNeverTheTypedText)
{
    const QString password = QStringLiteral("Zèbre-42 !");
    Form_joueurs& f = playerScreen();
    f.Command_nouveau.userClick();
    Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
    fiche.Text_nom.setText("Zoé");
    // Option1 is the "Oui" choice that shows the password box.
    fiche.Option1.setValue(true);
    fiche.Text_password.setText(password);
    fiche.Command_save.userClick();
    ASSERT_TRUE(notices.isEmpty());

    // The raw database file is searched for the password in UTF-8, in UTF-16 (two bytes per code
    // unit), and for its leading word alone. All three must be absent.
    const QByteArray bytes = players_test::fileBytes(dbPath());
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains(password.toUtf8()));
    EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)));
    EXPECT_FALSE(bytes.contains("Zèbre"));
    ASSERT_EQ(rows().size(), 1);
    // The stored value is checked only through platform::passwordMatches, never by comparing it
    // with the typed text.
    EXPECT_TRUE(platform::passwordMatches(rowOf(rows()[0].bookmark).value(u"password"), password));

    // Settings stored later keep the same password.
    players::enregistrer_duree();
    Form_joueurs& again = form<Form_joueurs>();
    pick(again, "Zoé");
    again.Text_password_test.setText(password);
    again.Label_jouer.userClick();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(form<Form_nouveau_joueur>().Text_nom.text(), "Zoé");
}

TEST_F(LoginTest, ANewPlayerIsListedWithNothingPickedAndTheDialogHidden)
{
    addPlayer("Anna");
    playerScreen().Command_nouveau.userClick();
    // The player screen is unloaded while the new-player dialog is up, and a fresh one is loaded
    // after saving.
    EXPECT_EQ(loaded<Form_joueurs>(), nullptr) << "the player screen goes while the dialog is up";
    Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
    EXPECT_TRUE(fiche.isVisible());
    // Data1.en_attente() is expected true while the dialog waits for a new row, and false after
    // Annuler.
    EXPECT_TRUE(fiche.Data1.en_attente());
    // A name made only of two blanks is accepted and listed as it is.
    fiche.Text_nom.setText("  ");
    fiche.Command_save.userClick();

    EXPECT_FALSE(fiche.isVisible()) << "the dialog is not left open over another row";
    ASSERT_NE(loaded<Form_joueurs>(), nullptr);
    Form_joueurs& f = *loaded<Form_joueurs>();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(f.DBCombo1.listCount(), 2);
    EXPECT_EQ(f.DBCombo1.list(0), "Anna");
    EXPECT_EQ(f.DBCombo1.list(1), "  ") << "a name of blanks is a name";
    // After the save, the list shows the new entry but picks nothing, so no password box opens.
    EXPECT_EQ(f.DBCombo1.listIndex(), -1);
    EXPECT_TRUE(f.DBCombo1.text().isEmpty());

    // Every value of the new row: the player's own, those of a new player, none empty.
    const platform::PlayerRow stored = rowOf(f.DBCombo1.itemDataAt(1).value<platform::PlayerBookmark>());
    // The whole row is compared, so every column other than Nom must keep the new-player value.
    // The next lines spell out some of those values: every sound switch on, duree 3 (the
    // one-minute button) and imgnotes 6 (bulle).
    platform::PlayerRow expected = platform::newPlayerRow();
    expected.setValue(u"Nom", "  ");
    EXPECT_EQ(stored, expected);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(stored.value(QStringLiteral("sons%1").arg(k)), "1");
    EXPECT_EQ(stored.value(u"duree"), "3");
    EXPECT_EQ(stored.value(u"imgnotes"), "6");
}

TEST_F(LoginTest, TheNewPlayerDialogRefusesAnEmptyPasswordAndStoresNoneForNo)
{
    struct Case {
        const char* what;
        bool oui;           // "Oui" chosen last
        bool typeFirst;     // a password typed (with "Oui") before the last choice
        const char* typed;  // the password box's text at "Valider" when "Oui" is chosen
        const char* name;
        bool stored;
        bool passwordMessage;
        const char* password;  // stored password, when stored
    };
    // With "Oui" and an empty box, nothing is stored and one message is shown. Choosing "Non"
    // after typing under "Oui" drops the typed text and stores no password. An empty name stores
    // nothing, and under "Non" it shows no message.
    const Case cases[] = {
        {"Oui with a password", true, false, "abc", "Eva", true, false, "abc"},
        {"Oui with an empty box", true, false, "", "Eva", false, true, nullptr},
        {"Non after typing with Oui", false, true, "", "Eva", true, false, ""},
        {"Non", false, false, "", "Eva", true, false, ""},
        {"empty name", false, false, "", "", false, false, nullptr},
        {"empty name, Oui and empty password", true, false, "", "", false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        QFile::remove(dbPath());
        notices.clear();
        playerScreen().Command_nouveau.userClick();
        Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
        fiche.Text_nom.setText(c.name);
        if (c.typeFirst) {
            fiche.Option1.setValue(true);
            fiche.Text_password.setText("typed");
        }
        (c.oui ? fiche.Option1 : fiche.Option2).setValue(true);
        // The password box is visible only while "Oui" is chosen.
        EXPECT_EQ(fiche.Text_password.visible(), c.oui);
        if (c.oui)
            fiche.Text_password.setText(c.typed);
        fiche.Command_save.userClick();

        EXPECT_EQ(notices.size(), c.passwordMessage ? 1 : 0);
        if (c.passwordMessage) {
            EXPECT_EQ(notices[0], text(&media::Form_traduction::passe_incorret));
        }
        const auto stored = rows();
        ASSERT_EQ(stored.size(), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_FALSE(fiche.isVisible());
            const QString hash = rowOf(stored[0].bookmark).value(u"password");
            // The stored value is empty exactly when no password was given. Even then,
            // passwordMatches is expected to accept the empty password.
            EXPECT_EQ(hash.isEmpty(), QString(c.password).isEmpty());
            EXPECT_TRUE(platform::passwordMatches(hash, c.password));
        } else {
            // A refused save leaves the dialog up and still waiting for its new row.
            EXPECT_TRUE(fiche.isVisible()) << "the dialog stays open unchanged";
            EXPECT_TRUE(fiche.Data1.en_attente());
        }
    }
}

TEST_F(LoginTest, CancelStoresNothingAndTheNextDialogKeepsTheOptionWithEmptyBoxes)
{
    addPlayer("Anna");
    playerScreen().Command_nouveau.userClick();
    Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
    fiche.Text_nom.setText("Léo");
    fiche.Option1.setValue(true);
    fiche.Text_password.setText("pw");
    fiche.Label_cancel.userClick();
    EXPECT_FALSE(fiche.isVisible());
    // Annuler hides the dialog, ends the wait for a new row and leaves the list and table with
    // Anna alone.
    EXPECT_FALSE(fiche.Data1.en_attente());
    ASSERT_NE(loaded<Form_joueurs>(), nullptr);
    EXPECT_EQ(loaded<Form_joueurs>()->DBCombo1.listCount(), 1);
    EXPECT_EQ(rows().size(), 1);

    // The next "Nouveau" shows the same dialog object again. It keeps the "Oui" choice with its
    // box visible, but both text boxes are emptied.
    loaded<Form_joueurs>()->Command_nouveau.userClick();
    EXPECT_TRUE(fiche.isVisible());
    EXPECT_TRUE(fiche.Option1.value());
    EXPECT_TRUE(fiche.Text_password.visible());
    EXPECT_TRUE(fiche.Text_nom.text().isEmpty());
    EXPECT_TRUE(fiche.Text_password.text().isEmpty());
}

TEST_F(LoginTest, TheNameBoxTakesTheTypingEveryTimeTheDialogIsShown)
{
    // Each showing follows another way of leaving the dialog, with the typing left elsewhere.
    const std::vector<std::pair<const char*, std::function<void(Form_nouveau_joueur&)>>> leavings = {
        {"first showing", [](Form_nouveau_joueur&) {}},
        {"after Annuler from the password box",
         [](Form_nouveau_joueur& fiche) {
             fiche.Option1.userClick();
             fiche.Text_password.widget()->setFocus();
             fiche.Label_cancel.userClick();
         }},
        {"after Valider",
         [](Form_nouveau_joueur& fiche) {
             fiche.Text_nom.setText("Léo");
             fiche.Option2.userClick();
             fiche.Option2.widget()->setFocus();
             fiche.Command_save.userClick();
         }},
        {"after the empty-password message",
         [this](Form_nouveau_joueur& fiche) {
             fiche.Option1.userClick();
             fiche.Text_password.widget()->setFocus();
             fiche.Command_save.userClick();
             // The empty-password message must have come up before Annuler leaves it.
             EXPECT_EQ(notices.size(), 1);
             fiche.Label_cancel.userClick();
         }},
    };
    for (const auto& [what, leave] : leavings) {
        SCOPED_TRACE(what);
        // The first iteration finds no dialog loaded, so nothing is left and only the first
        // showing is checked.
        if (Form_nouveau_joueur* fiche = loaded<Form_nouveau_joueur>())
            leave(*fiche);
        playerScreen().Command_nouveau.userClick();
        Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
        ASSERT_TRUE(fiche.isVisible());
        // The name box must hold the focus on every showing, whichever control had it when the
        // dialog was left.
        EXPECT_EQ(fiche.focusWidget(), fiche.Text_nom.widget());
    }
}

TEST_F(LoginTest, AfterTheWrongPasswordMessageHoweverClosedThePasswordBoxTakesTheTyping)
{
    const std::vector<std::pair<const char*, std::function<void(players::Form_password&)>>> closings = {
        {"Recommencer", [](players::Form_password& m) { m.Label_quitter.userClick(); }},
        {"Return", [](players::Form_password& m) { m.deliverKeyDown(platform::vk::kReturn, platform::kNoShift); }},
        {"the desktop's close", [](players::Form_password& m) { m.close(); }},
    };
    addPlayer("Anna", "Secret");
    for (const auto& [what, closeMessage] : closings) {
        SCOPED_TRACE(what);
        Form_joueurs& f = playerScreen();
        testing_support::processEvents();
        pick(f, "Anna");
        // The focus is put in the password box before the wrong text is typed, so the test can
        // check that it returns there.
        f.Text_password_test.setFocus();
        f.Text_password_test.setText("secret");
        bool shown = false;
        // In place of the fixture's answer to the message screen, for this closing.
        testing_support::Replacement modal(platform::services().modal, [&](platform::Form& m) {
            testing_support::processEvents();
            // Records whether the message screen held the keyboard once its events had run.
            shown = m.hasKeyboard();
            auto& message = dynamic_cast<players::Form_password&>(m);
            closeMessage(message);
            // If the closing way failed, the failure is recorded and the message is closed anyway,
            // so the next closing starts without it.
            if (message.isLoaded() && message.isVisible()) {
                ADD_FAILURE() << "the message is still shown";
                message.Label_quitter.userClick();
            }
        });
        f.Label_jouer.userClick();
        testing_support::processEvents();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(platform::loaded<players::Form_password>() &&
                     platform::loaded<players::Form_password>()->isVisible());
        // Whichever way the message closes, the player screen gets the keyboard back, in its
        // password box.
        EXPECT_TRUE(f.hasKeyboard());
        EXPECT_EQ(f.focusWidget(), f.Text_password_test.widget());
    }
}

TEST_F(LoginTest, QuitUnloadsThePlayerScreensAndTheTextStore)
{
    playerScreen();
    form<media::Form_traduction>();
    // Quitting from the player screen unloads both player dialogs and the text store at once.
    loaded<Form_joueurs>()->Label_quitter.userClick();
    EXPECT_EQ(loaded<Form_joueurs>(), nullptr);
    EXPECT_EQ(loaded<Form_nouveau_joueur>(), nullptr);
    EXPECT_EQ(loaded<media::Form_traduction>(), nullptr);
    testing_support::processEvents();
    // After pending events, no form at all is left loaded, and the program's end has been
    // requested exactly once.
    EXPECT_TRUE(platform::loadedForms().empty());
    EXPECT_EQ(screens.programEnds, 1);
}

TEST_F(LoginTest, TheLabelButtonsTakeThePressedLook)
{
    Form_joueurs& f = playerScreen();
    // Each label button is flat and turns 3D while the mouse is down, with the window background
    // colour. It turns flat again on release.
    for (platform::Label* button : {&f.Label_quitter, &f.Command_nouveau, &f.Label_jouer}) {
        EXPECT_EQ(button->appearance(), platform::kAppearanceFlat);
        button->userMouseDown();
        EXPECT_EQ(button->appearance(), platform::kAppearance3D);
        EXPECT_EQ(button->backColor(), platform::colors::kWindowBackground);
        button->userMouseUp();
        EXPECT_EQ(button->appearance(), platform::kAppearanceFlat);
    }
}

} // namespace
