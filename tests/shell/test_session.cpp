// The running session and its screens: the player screens wait while a menu is loaded, every
// way the menu goes closes the session's level-choice and game screens, and every screen closed
// from the desktop does what its own close control does.
#include "players/players_fixture.h"

#include "games/name_keyboard/form_nn.h"
#include "games/staff_keyboard/form_pp.h"
#include "level_choice/form_choix_nn.h"
#include "level_choice/form_choix_pp.h"
#include "level_choice/form_choix_pp2.h"
#include "level_choice/form_choix_pn.h"
#include "media/form_bruitage.h"
#include "platform/document_opener.h"
#include "platform/vb.h"
#include "players/form_bulles.h"
#include "players/form_options.h"
#include "players/module2.h"
#include "shell/form_piano.h"
#include "shell/form_propos.h"
#include "shell/form_resolution.h"
#include "shell/level_choice_links.h"

#include <functional>

using platform::form;
using platform::loaded;
using players::Form_joueurs;
using players::Form_nouveau_joueur;
using shell::Form_piano;

namespace {

// Two players, Anna and Bob, are stored before each test. Their bookmarks are kept so that stores
// can be traced to a row, and document-open requests are collected in `opened`.
class SessionTest : public players_test::PlayersTest {
protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        platform::services().openDocument = [this](const QString& f) { opened << f; };
        anna_ = addPlayer("Anna");
        bob_ = addPlayer("Bob");
    }

    // Anna logged in: the menu is loaded over the player screen.
    Form_piano& session()
    {
        // Anna is picked and "Jouer" is clicked, as a user logs in. The menu must be loaded after
        // it.
        Form_joueurs& f = playerScreen();
        pick(f, "Anna");
        f.Label_jouer.userClick();
        Form_piano* menu = loaded<Form_piano>();
        EXPECT_NE(menu, nullptr) << screens.messages.join("; ").toStdString();
        return *menu;
    }

    // The pp game screen launched at level 1 from its level-choice screen.
    games::staff_keyboard::Form_pp& game()
    {
        // The pp level-choice screen is loaded the way the menu does it, and its "Jouer" is
        // clicked without choosing a level, which the class comment calls level 1.
        shell::afficher_choix_niveau(QStringLiteral("pp"));
        form<level_choice::Form_choix_pp>().Label_jouer.userClick();
        auto* pp = loaded<games::staff_keyboard::Form_pp>();
        EXPECT_NE(pp, nullptr);
        return *pp;
    }

    // Null-tolerant, so a screen that was unloaded counts as not shown instead of failing the
    // check.
    static bool shown(platform::Form* f) { return f && f->isVisible(); }

    // The names of all loaded forms, sorted so the comparison with expected lists does not depend
    // on load order.
    QStringList names() const
    {
        QStringList n;
        for (platform::Form* f : platform::loadedForms())
            n << f->formName();
        n.sort();
        return n;
    }

    platform::PlayerBookmark anna_ = 0, bob_ = 0;
    QStringList opened;
};

TEST_F(SessionTest, WhileTheMenuIsLoadedThePlayerScreensTakeNoInput)
{
    Form_piano& menu = session();
    Form_joueurs& f = *loaded<Form_joueurs>();
    // The new-player screen is loaded and stays hidden during a session. Its record control is
    // what the session stores through.
    Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
    EXPECT_TRUE(shown(&f)) << "the player screen stays behind the menu";
    EXPECT_FALSE(f.isEnabled());
    EXPECT_FALSE(fiche.isEnabled());

    // Reached through the window manager, none of its controls does anything.
    f.Command_nouveau.userClick();
    pick(f, "Bob");
    f.Label_jouer.userClick();
    f.Label_quitter.userClick();
    // Closing from the desktop is tried too, and it must leave both player screens loaded.
    f.close();
    fiche.Command_save.userClick();
    fiche.close();
    testing_support::processEvents();
    ASSERT_EQ(loaded<Form_piano>(), &menu);
    EXPECT_EQ(loaded<Form_joueurs>(), &f);
    EXPECT_EQ(f.DBCombo1.text(), "Anna");
    // No unsaved new row is pending, and the record still points at Anna, even after Bob was
    // picked and Nouveau and Valider were clicked.
    EXPECT_FALSE(fiche.Data1.en_attente());
    EXPECT_FALSE(fiche.isVisible());
    EXPECT_EQ(fiche.Data1.signet(), anna_);
    EXPECT_EQ(rows().size(), 2) << "no nameless row";
    EXPECT_EQ(menu.Label_bienvenue.caption(), "Bienvenue Anna");

    // The session's stores still go to Anna's row.
    fiche.Label_pp.setCaption("3");
    // Setting Command_UpdateRecord stores the screen's fields into the row the record points at,
    // here Anna's. Bob's row keeps its starting "1".
    fiche.Command_UpdateRecord.setValue(true);
    EXPECT_EQ(rowOf(anna_).value(u"pp"), "3");
    EXPECT_EQ(rowOf(bob_).value(u"pp"), "1");

    // "Changer d'utilisateur" gives the screen back.
    menu.Label_changer_utilisateur.userClick();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(fiche.isEnabled());
    pick(f, "Bob");
    f.Label_jouer.userClick();
    ASSERT_NE(loaded<Form_piano>(), nullptr);
    EXPECT_EQ(fiche.Data1.signet(), bob_);
    EXPECT_TRUE(screens.messages.isEmpty()) << screens.messages.join("; ").toStdString();
}

TEST_F(SessionTest, ANewRowTakesNoStoreUntilItsPlayerLogsIn)
{
    Form_joueurs& f = playerScreen();
    Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
    // Before any login.
    fiche.Label_pp.setCaption("9");
    // Before any login, a store changes no row: Anna's pp value keeps its starting "1".
    fiche.Command_UpdateRecord.setValue(true);
    EXPECT_EQ(rowOf(anna_).value(u"pp"), "1");

    // After "Valider" of a new row, before its player logs in.
    f.Command_nouveau.userClick();
    fiche.Text_nom.setText("Zoé");
    fiche.Command_save.userClick();
    ASSERT_EQ(rows().size(), 3);
    // The row added last, the newly saved player's.
    const platform::PlayerBookmark zoe = rows().back().bookmark;
    fiche.Label_pp.setCaption("9");
    // The new row exists, but its player has not logged in yet, so the store still reaches neither
    // it nor Anna's row.
    fiche.Command_UpdateRecord.setValue(true);
    EXPECT_EQ(rowOf(zoe).value(u"pp"), "1");
    EXPECT_EQ(rowOf(anna_).value(u"pp"), "1");

    // Once logged in, the store lands in the new player's row.
    Form_joueurs& again = *loaded<Form_joueurs>();
    pick(again, "Zoé");
    again.Label_jouer.userClick();
    // After the login the record points at Zoé's row, so "2" lands there.
    fiche.Label_pp.setCaption("2");
    fiche.Command_UpdateRecord.setValue(true);
    EXPECT_EQ(rowOf(zoe).value(u"pp"), "2");
}

// For each way out of the menu, the pp and nn games are both running, with all four level-choice
// screens loaded. The check is that everything goes and which player screens remain.
TEST_F(SessionTest, EveryWayTheMenuGoesClosesTheLevelChoiceAndGameScreens)
{
    struct Way {
        const char* what;
        std::function<void(Form_piano&)> go;
        bool playerScreenBack;
    };
    const Way ways[] = {
        {"Changer d'utilisateur", [](Form_piano& m) { m.Label_changer_utilisateur.userClick(); }, true},
        {"Quitter", [](Form_piano& m) { m.Label_quitter.userClick(); }, false},
        {"a desktop close", [](Form_piano& m) { m.close(); }, false},
        {"an unload", [](Form_piano& m) { platform::unload(m); }, true},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        Form_piano& menu = session();
        game();
        shell::afficher_choix_niveau(QStringLiteral("pp2"));
        shell::afficher_choix_niveau(QStringLiteral("pn"));
        shell::afficher_choix_niveau(QStringLiteral("nn"));
        form<level_choice::Form_choix_nn>().Label_jouer.userClick();
        int retours = 0;
        for (platform::Label* retour : {&loaded<games::staff_keyboard::Form_pp>()->Label_retour,
                                        &loaded<games::name_keyboard::Form_nn>()->Label_retour})
            retour->onClick = [&retours, previous = retour->onClick] {
                ++retours;
                previous();
            };
        w.go(menu);
        // Closes queued as events happen only when events are processed, so the loaded forms are
        // checked after this.
        testing_support::processEvents();
        EXPECT_EQ(retours, 2) << "each game screen leaves by its own Retour";
        EXPECT_EQ(loaded<games::staff_keyboard::Form_pp>(), nullptr);
        EXPECT_EQ(loaded<games::name_keyboard::Form_nn>(), nullptr);
        EXPECT_EQ(loaded<level_choice::Form_choix_nn>(), nullptr);
        EXPECT_EQ(loaded<level_choice::Form_choix_pp>(), nullptr);
        EXPECT_EQ(loaded<level_choice::Form_choix_pp2>(), nullptr);
        EXPECT_EQ(loaded<level_choice::Form_choix_pn>(), nullptr);
        EXPECT_EQ(loaded<Form_piano>(), nullptr);
        // Leaving the user or unloading the menu gives the player screens back, enabled. Quitter
        // and a desktop close unload every form.
        if (w.playerScreenBack) {
            EXPECT_EQ(names(), (QStringList{"Form_joueurs", "Form_nouveau_joueur"}));
            EXPECT_TRUE(loaded<Form_joueurs>()->isEnabled());
        } else {
            EXPECT_EQ(names(), QStringList());
        }
        restart();
    }
}

// ------------------------------------------------------------------------- desktop close

TEST_F(SessionTest, EveryScreenClosedFromTheDesktopDoesWhatItsOwnCloseControlDoes)
{
    struct Case {
        const char* screen;
        // Opens the screen and closes it through Qt's close event.
        std::function<void()> openAndClose;
        // What is loaded afterwards (sorted), and the checks of what is shown and stored.
        QStringList loadedAfter;
        std::function<void()> check;
    };
    // The forms loaded in a session with the menu showing, written in sorted order because names()
    // sorts and the comparison is exact.
    const QStringList session = {"Form_image", "Form_instrument", "Form_joueurs",
                                 "Form_nouveau_joueur", "Form_piano", "Form_traduction"};
    // The list is taken by value, so `session` itself stays unchanged. The sum is sorted to match
    // names().
    auto plus = [](QStringList list, const QStringList& more) {
        list += more;
        list.sort();
        return list;
    };
    // The program ended, its language file written by the player screen's unload.
    auto programEndedIn = [this](const char* languageDigit) {
        return [this, languageDigit] {
            EXPECT_EQ(players_test::fileBytes(path("langue.tvo")), QByteArray(languageDigit) + "\r\n");
            EXPECT_GE(screens.programEnds, 1);
        };
    };
    // A modal screen is closed from inside its show.
    auto closeWhenShown = [this](const QString& name, std::function<void(platform::Form&)> before = {}) {
        onModal = [name, before](platform::Form& f) {
            if (f.formName() != name)
                return;
            if (before)
                before(f);
            f.close();
        };
    };

    // A settings dialog of the session, shown modal; a choice is made in it, then it is closed.
    auto settingsDialog = [this, closeWhenShown](const char* name,
                                                 std::function<platform::Form*()> loadDialog,
                                                 std::function<void()> choose) {
        return [this, closeWhenShown, name, loadDialog, choose] {
            this->session();
            closeWhenShown(name, [choose](platform::Form&) { choose(); });
            loadDialog()->Show(platform::kModal);
        };
    };

    const std::vector<Case> cases = {
        {"Form_resolution: as Ok! on a narrow display",
         [this] {
             // Narrowed before the screen is loaded, so the warning stays up. Closing it must then
             // open Change_res.txt and end the program, as Ok! does.
             platform::services().displaySize = QSize(640, 480);
             form<shell::Form_resolution>().close();
         },
         {},
         [this] {
             EXPECT_EQ(opened, QStringList{"Change_res.txt"});
             EXPECT_GE(screens.programEnds, 1);
         }},
        {"Form_joueurs: as Quitter, the program ends",
         [this] {
             // The language is switched first, so the language file written at the end must hold
             // "2".
             playerScreen().Image_langue.userClick();
             loaded<Form_joueurs>()->close();
         },
         {},
         programEndedIn("2")},
        {"Form_nouveau_joueur: as Annuler",
         [this] {
             playerScreen().Command_nouveau.userClick();
             form<Form_nouveau_joueur>().Text_nom.setText("Tom");
             // A name is typed but not validated, so a close acting as Annuler leaves the two
             // stored rows alone.
             form<Form_nouveau_joueur>().close();
         },
         {"Form_joueurs", "Form_nouveau_joueur", "Form_traduction"},
         [this] {
             EXPECT_TRUE(shown(loaded<Form_joueurs>()));
             EXPECT_FALSE(shown(loaded<Form_nouveau_joueur>()));
             EXPECT_EQ(rows().size(), 2) << "the new row is not stored";
         }},
        {"Form_password: as its button",
         [this, closeWhenShown] {
             closeWhenShown("Form_password");
             playerScreen().Label_jouer.userClick();  // nothing picked: a message
         },
         {"Form_joueurs", "Form_nouveau_joueur", "Form_traduction"},
         [this] { EXPECT_TRUE(shown(loaded<Form_joueurs>())); }},
        {"Form_piano: as Quitter",
         [this] {
             this->session();
             // A level-choice screen is loaded under the menu as well. The close must end the
             // program with nothing left loaded.
             shell::afficher_choix_niveau(QStringLiteral("pp"));
             loaded<Form_piano>()->close();
         },
         {},
         programEndedIn("1")},
        {"Form_choix_pp: as Retour",
         [this] {
             this->session();
             shell::afficher_choix_niveau(QStringLiteral("pp"));
             // Closing the level-choice screen returns to the menu, leaving exactly the session's
             // forms.
             form<level_choice::Form_choix_pp>().close();
         },
         session,
         [this] { EXPECT_TRUE(shown(loaded<Form_piano>())); }},
        {"Form_pp: as Retour",
         [this] {
             this->session();
             // Launching pp also loads the sound-effect, appearance and options forms, and they
             // stay after the game closes. Its level-choice screen is shown again.
             game().close();
         },
         plus(session, {"Form_bruitage", "Form_bulles", "Form_choix_pp", "Form_options"}),
         [this] { EXPECT_TRUE(shown(loaded<level_choice::Form_choix_pp>())); }},
        {"Form_nn: as Retour",
         [this] {
             this->session();
             shell::afficher_choix_niveau(QStringLiteral("nn"));
             form<level_choice::Form_choix_nn>().Label_jouer.userClick();
             // The nn game leaves the sound-effect and options forms loaded, but not the
             // appearance form.
             loaded<games::name_keyboard::Form_nn>()->close();
         },
         plus(session, {"Form_bruitage", "Form_choix_nn", "Form_options"}),
         [this] { EXPECT_TRUE(shown(loaded<level_choice::Form_choix_nn>())); }},
        {"Form_options: as its close, the duration kept and stored",
         settingsDialog(
             "Form_options", [] { return &form<players::Form_options>(); },
             [] { form<players::Form_options>().Option(7).userClick(); }),
         plus(session, {"Form_options"}),
         [this] {
             EXPECT_FALSE(shown(loaded<players::Form_options>()));
             // The duration choice survives the close: option 7 stays set, shows 180 seconds, and
             // is stored as "7" in Anna's row.
             EXPECT_TRUE(form<players::Form_options>().Option(7).value());
             EXPECT_EQ(form<players::Form_options>().Text_temps.text(), "180");
             EXPECT_EQ(rowOf(anna_).value(u"duree"), "7");
         }},
        {"Form_bulles: as its close, the appearance stored",
         settingsDialog(
             "Form_bulles", [] { return &form<players::Form_bulles>(); },
             [] {
                 // Two clicks on the appearance images. The close must store the resulting
                 // appearance value, "7", in Anna's duree-free imgnotes column of the row.
                 form<players::Form_bulles>().Image_bulle.userClick();  // off
                 form<players::Form_bulles>().Image_foot.userClick();
             }),
         plus(session, {"Form_bulles"}),
         [this] {
             EXPECT_FALSE(shown(loaded<players::Form_bulles>()));
             EXPECT_EQ(rowOf(anna_).value(u"imgnotes"), "7");
         }},
        {"Form_bruitage: as its close, the switches stored",
         settingsDialog(
             "Form_bruitage",
             [] {
                 players::charger_bruitages();
                 return &form<media::Form_bruitage>();
             },
             [] { form<media::Form_bruitage>().Check3.userClick(); }),  // off
         plus(session, {"Form_bruitage"}),
         [this] {
             EXPECT_FALSE(shown(loaded<media::Form_bruitage>()));
             EXPECT_EQ(rowOf(anna_).value(u"sons3"), "0");
             EXPECT_EQ(rowOf(anna_).value(u"sons4"), "1");
         }},
        {"Form_propos: as Fermer",
         [this, closeWhenShown] {
             this->session();
             closeWhenShown("Form_propos");
             // The about screen is shown modal from the menu and closed from inside its show. The
             // menu must still be shown afterwards.
             loaded<Form_piano>()->Label_propos.userClick();
         },
         plus(session, {"Form_propos"}),
         [this] {
             EXPECT_FALSE(shown(loaded<shell::Form_propos>()));
             EXPECT_TRUE(shown(loaded<Form_piano>()));
         }},
    };
    // Every modal screen, the message screen included, is closed from the desktop here.
    platform::services().modal = [this](platform::Form& f) {
        if (onModal)
            onModal(f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Per-case state is reset so each case counts only its own documents and program ends.
        opened.clear();
        screens.programEnds = 0;
        c.openAndClose();
        testing_support::processEvents();
        EXPECT_EQ(names(), c.loadedAfter);
        c.check();
        EXPECT_TRUE(screens.messages.isEmpty()) << screens.messages.join("; ").toStdString();
        // Messages are cleared, so one failing case does not make the next ones fail too.
        screens.messages.clear();
        // The close hook is dropped, so it cannot close a screen of the next case.
        onModal = nullptr;
        restart();
        // The Form_resolution case narrows the display. Resetting it lets the next login pass the
        // display check.
        platform::services().displaySize = QSize(1024, 768);
        // The language file is removed, so the next program-end check reads only what its own case
        // wrote.
        QFile::remove(path("langue.tvo"));
    }
}

} // namespace
