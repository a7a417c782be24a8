// The game screen itself: its state when it loads, its captions, the settings buttons and
// "Retour".
#include "media/form_traduction.h"
#include "players/form_joueurs.h"
#include "players/form_nouveau_joueur.h"
#include "pp_fixture.h"

namespace pp_test {
namespace {

TEST_F(PpScreen, FreshScreen)
{
    Form_pp& f = pp();
    EXPECT_EQ(f.width(), 12000);
    // The form is 12000 wide and centred on a screen 1024 pixels wide at 15 units per pixel:
    // (15360 - 12000) / 2 = 1680.
    EXPECT_EQ(f.left(), (1024 * 15 - 12000) / 2);
    // Each control's name goes into the failure message, so a failing check names the control that
    // is visible when it should not be.
    for (platform::Control* hidden : std::initializer_list<platform::Control*>{
             &f.piano.Picture_bleu, &f.piano.Picture_rouge, &f.piano.Label_port, &f.piano.List1, &f.piano.Command_start, &f.Label_nom1,
             &f.Label_nom2, &f.Label_score1, &f.Label_score2, &f.Picture_note, &f.Picture_note2, &f.save_score})
        EXPECT_FALSE(hidden->visible()) << hidden->name().toStdString();
    for (platform::Control* shown : std::initializer_list<platform::Control*>{
             &f.Label_barre_score, &f.Label_rouge_score, &f.Label_sc, &f.Label_score, &f.piano.Label_focus})
        EXPECT_TRUE(shown->visible()) << shown->name().toStdString();
    EXPECT_TRUE(f.Label_apparence.enabled());
    EXPECT_FALSE(f.Label_suite.enabled());
    EXPECT_EQ(f.Label_barre_score.width(), 5880);
    EXPECT_EQ(f.Label_barre_temps.width(), 15);
    EXPECT_EQ(f.Label_note.caption(), "0");
    EXPECT_EQ(f.Label_timer3.caption(), "1000");
    EXPECT_EQ(f.piano.Label_keydown1.caption(), "1");
    // All four timers are off until a game starts, so nothing moves on the freshly loaded screen.
    for (platform::Timer* t : {&f.Timer1, &f.Timer2, &f.Timer3, &f.Timer4})
        EXPECT_FALSE(t->enabled()) << t->name().toStdString();
    // Loading the game screen leaves the game's code "pp" in the bubbles dialog's Label_form.
    EXPECT_EQ(platform::form<players::Form_bulles>().Label_form.caption(), "pp");
    EXPECT_EQ(f.Label_jouer.caption(), "Jouer/Rejouer");
    // The port caption is taken from the translation form, not from a fixed design text.
    EXPECT_EQ(f.piano.Label_port.caption(), platform::form<media::Form_traduction>().Label_port.caption());
}

TEST_F(PpScreen, CaptionsInTheLanguageOfThePlayer)
{
    // The screen is unloaded and pending events are run first, so the pp() below loads a new
    // screen that reads its captions after the language has changed.
    platform::unload<Form_pp>();
    testing_support::processEvents();
    platform::form<players::Form_joueurs>().Label_langue.setCaption(QStringLiteral("anglais"));
    // The language is set on the player screen before Command_langue is clicked, because the click
    // reads that label to fill the translation form's texts.
    platform::form<media::Form_traduction>().Command_langue.click();
    Form_pp& f = pp();
    auto& t = platform::form<media::Form_traduction>();
    // Each game-screen label is paired with the translation label it must copy at load.
    const std::vector<std::pair<platform::Label*, platform::Label*>> captions{
        {&f.Label_jouer, &t.jouer_rejouer},       {&f.Label_retour, &t.retour},
        {&f.Label_suite, &t.suivant},             {&f.Label_level, &t.niveau},
        {&f.Label_stop, &t.arreter},              {&f.Label_sc, &t.score},
        {&f.Label_temps_restant, &t.temps_restant}, {&f.Label_temps_jeu, &t.duree_du_jeu},
        {&f.Label_bruitages, &t.bruitages},       {&f.Label_apparence, &t.apparence_de_la_note},
        {&f.Label_secondes, &t.secondes},         {&f.piano.Label_port, &t.Label_port}};
    for (const auto& [label, text] : captions)
        EXPECT_EQ(label->caption(), text->caption()) << label->name().toStdString();
    // The two fixed English texts make sure the translation really changed, since the pairs above
    // would also match if both sides stayed in French.
    EXPECT_EQ(f.Label_jouer.caption(), "Play/Replay");
    EXPECT_EQ(f.Label_apparence.caption(), "Appearance of the note");
}

TEST_F(PpScreen, ButtonsTakeThePressedLook)
{
    for (platform::Label* b : {&pp().Label_jouer, &pp().Label_stop, &pp().Label_retour, &pp().Label_apparence,
                               &pp().Label_bruitages, &pp().Label_temps_jeu}) {
        // A press gives the raised look on the window background; the release below must make the
        // button flat again.
        b->userMouseDown();
        EXPECT_EQ(b->appearance(), platform::kAppearance3D) << b->name().toStdString();
        EXPECT_EQ(b->backColor(), platform::colors::kWindowBackground);
        b->userMouseUp();
        EXPECT_EQ(b->appearance(), platform::kAppearanceFlat);
    }
}

// Each settings button loads the player's setting and shows its dialog modal; the clock goes
// on meanwhile.
TEST_F(PpScreen, SettingsButtonsShowTheirDialogs)
{
    // These are the player's stored sound and duration settings that the dialogs are expected to
    // load; the duration "16" is expected to appear as "900" in Form_options.
    auto& record = platform::form<players::Form_nouveau_joueur>();
    record.Label_sons3.setCaption(QStringLiteral("1"));
    record.Label_duree.setCaption(QStringLiteral("16"));
    startGame();
    QStringList shown;
    QString seconds;
    // The modal hook stands for a user: it notes which dialog opened, lets the test clock run 1000
    // while it is open, reads the remaining time, then hides the dialog so the click returns.
    platform::services().modal = [&](platform::Form& dialog) {
        shown << dialog.formName();
        testing_support::advance(1000);
        seconds = pp().Label_temps.caption();
        dialog.Hide();
    };
    pp().Label_apparence.setEnabled(true);
    for (platform::Label* b : {&pp().Label_apparence, &pp().Label_bruitages, &pp().Label_temps_jeu})
        b->userClick();
    EXPECT_EQ(shown, (QStringList{"Form_bulles", "Form_bruitage", "Form_options"}));
    EXPECT_EQ(platform::form<media::Form_bruitage>().Check3.value(), platform::kChecked);
    EXPECT_EQ(platform::form<players::Form_options>().Text_temps.text(), "900");
    // The value is read inside the last dialog, after three advances of 1000, which shows the
    // countdown kept running while the dialogs were modal.
    EXPECT_EQ(seconds, "57");
}

TEST_F(PpScreen, RetourClosesTheScreen)
{
    startGame();
    pp().Label_retour.userClick();
    testing_support::processEvents();
    // The click unloads the screen once events have run; the pp() calls below therefore load a new
    // screen, so the blank key picture and empty level show that no state from the game survived.
    EXPECT_EQ(platform::loaded<Form_pp>(), nullptr);
    EXPECT_TRUE(pp().piano.touche(20).picture().isNull());
    EXPECT_EQ(pp().Label_niveau.caption(), "");
}

} // namespace
} // namespace pp_test
