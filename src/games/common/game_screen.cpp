/*
 * Base of the game screens: the constructor routes each shared widget's clicks, the desktop close
 * and the three timers to virtual handlers that the screens supply. Screens with two-player play
 * register their labels once, and manche() then bundles those labels with the shared widgets for
 * the round code. Captions come from Form_traduction, and each settings button loads its setting
 * before opening its dialog modal.
 */
#include "games/common/game_screen.h"

#include "media/form_bruitage.h"
#include "media/form_traduction.h"
#include "players/form_options.h"
#include "players/module2.h"

namespace games::common {

GameScreen::GameScreen(const QString& formName) : Form(formName)
{
    Label_jouer.onClick = [this] { Label_jouer_Click(); };
    Label_stop.onClick = [this] { Label_stop_Click(); };
    Label_suite.onClick = [this] { Label_suite_Click(); };
    Label_retour.onClick = [this] { Label_retour_Click(); };
    // A close from the desktop leaves as "Retour" does.
    onDesktopClose = [this] { Label_retour_Click(); };
    // The four level buttons share one handler and are told apart by the number bound here:
    // Command_niveau3 calls Command_niveau_Click(3).
    Command_niveau1.onClick = [this] { Command_niveau_Click(1); };
    Command_niveau2.onClick = [this] { Command_niveau_Click(2); };
    Command_niveau3.onClick = [this] { Command_niveau_Click(3); };
    Command_niveau4.onClick = [this] { Command_niveau_Click(4); };
    Command_reussi.onClick = [this] { Command_reussi_Click(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Timer2.onTimer = [this] { Timer2_Timer(); };
    Timer4.onTimer = [this] { Timer4_Timer(); };
    Label_bruitages.onClick = [this] { Label_bruitages_Click(); };
    Label_temps_jeu.onClick = [this] { Label_temps_jeu_Click(); };
}

RoundWidgets GameScreen::manche()
{
    // Built afresh on each call in the order RoundWidgets takes them; the four two-player labels
    // stay null unless jeu_a_deux_joueurs ran first.
    RoundWidgets w{Label_temps, Label_score, Label_barre_score, Label_barre_temps, Label_debut, Label_timer2, Label_aide,
                   Label_suite, save_score,  Metronome_stop,    Timer1,            Timer2,      Timer4};
    w.Label_nom2 = nom2_;
    w.Label_reponse_joueur = reponseJoueur_;
    w.Label_score1 = score1_;
    w.Label_score2 = score2_;
    return w;
}

void GameScreen::jeu_a_deux_joueurs(platform::Label& nom2, platform::Label& reponseJoueur, platform::Label& score1,
                                    platform::Label& score2)
{
    // Only the addresses are kept, so these labels must stay alive as long as manche() or
    // scores_des_joueurs_a_zero can run.
    nom2_ = &nom2;
    reponseJoueur_ = &reponseJoueur;
    score1_ = &score1;
    score2_ = &score2;
}

void GameScreen::scores_des_joueurs_a_zero()
{
    // A null score is skipped, so on a screen without two-player play this does nothing.
    for (platform::Label* score : {score1_, score2_})
        if (score)
            score->setCaption(QStringLiteral("0"));
}

void GameScreen::ranger_actions_cachees(double left, double top, double step)
{
    // Stacked in this order, each placed with the fixed 1095 and 375: starting at top 100 with
    // step 400, the tops are 100, 500, 900, 1300 and 1700.
    for (platform::CommandButton* b : {&Command_niveau1, &Command_niveau2, &Command_niveau3, &Command_niveau4,
                                       &Command_reussi}) {
        b->place(left, top, 1095, 375);
        b->setVisible(false);
        top += step;
    }
}

void GameScreen::Label_retour_Click()
{
    platform::unload(*this);
}

void GameScreen::charger_legendes(platform::Label* port)
{
    auto& t = platform::form<media::Form_traduction>();
    Label_jouer.setCaption(t.jouer_rejouer.caption());
    Label_retour.setCaption(t.retour.caption());
    Label_suite.setCaption(t.suivant.caption());
    Label_level.setCaption(t.niveau.caption());
    Label_stop.setCaption(t.arreter.caption());
    Label_sc.setCaption(t.score.caption());
    Label_temps_restant.setCaption(t.temps_restant.caption());
    Label_temps_jeu.setCaption(t.duree_du_jeu.caption());
    Label_bruitages.setCaption(t.bruitages.caption());
    Label_secondes.setCaption(t.secondes.caption());
    if (port)
        port->setCaption(t.Label_port.caption());
}

void GameScreen::Label_bruitages_Click()
{
    // The saved setting is loaded before the dialog opens, so the dialog shows it.
    players::charger_bruitages();
    platform::form<media::Form_bruitage>().Show(platform::kModal);
}

void GameScreen::Label_temps_jeu_Click()
{
    players::charger_duree();
    platform::form<players::Form_options>().Show(platform::kModal);
}

} // namespace games::common
