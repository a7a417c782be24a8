#include "games/name_keyboard/form_nn.h"

#include "games/common/game_looks.h"
#include "games/common/progress.h"
#include "games/name_keyboard/module_nn.h"
#include "games/name_keyboard/questions.h"
#include "platform/vb.h"
#include "shell/looks.h"

#include <QFontMetrics>

namespace games::name_keyboard {

using platform::str;
using platform::val;

namespace {

// Widgets that only hold state lie to the right of the visible area.
constexpr double kOutside = 12960;

// The asked name: a line of 72 points with room for its descenders, over the middle of the
// screen for one player; right of the names and scores (which end at 3825) and left of the
// metronome (from 9960) for two.
constexpr double kNameTop = 1320, kNameHeight = 1815;
constexpr double kNameLeft = 2100, kNameWidth = 7800;
constexpr double kNameLeftTwoPlayers = 3945, kNameWidthTwoPlayers = 5895;
constexpr double kNamePoints = 72;

// The piano below the name: the left edges of its keys on this screen; its flags with the
// state holders, its MIDI inbox below the visible area.
const common::PianoLayout kPiano{
    {0,    270,  525,  840,  1035, 1380, 1560, 2085, 2340, 2595, 2940, 3120, 3645, 3900,
     4155, 4470, 4680, 5040, 5205, 5715, 6000, 6240, 6600, 6765, 7275, 7560, 7800, 8130,
     8325, 8700, 8835, 9360, 9660, 9885, 10200, 10395, 10920, 11190, 11445, 11730},
    {QPointF(kOutside, 120), QPointF(kOutside, 480), QPointF(kOutside, 840), QPointF(kOutside + 1200, 840)},
    QPointF(120, 9300),
    300};

void dessiner_bouton(platform::Label& label, double left, double width, const QString& caption)
{
    label.place(left, 120, width, 375);
    label.setCaption(caption);
    shell::faire_bouton_texte(label);
}

} // namespace

Form_nn::Form_nn()
    : GameScreen(QStringLiteral("Form_nn")),
      piano(*this, kPiano, [this](int key) { touche_jouee(key); })
{
    setClientSize(12000, 9000);
    setBorderStyle(platform::kBorderNone);
    setBackColor(platform::colors::kWhite);
    setCaption(QStringLiteral("Tastevolo"));

    // The shared widgets were created first: the black panel goes back under everything, the
    // asked name, the countdown digit and the end-of-level text over the players' names and
    // the score line, under the piano.
    Label1.widget()->lower();
    for (QWidget* over : {Label_nom_note.widget(), Label_debut.widget(), Label_aide.widget()})
        over->stackUnder(piano.touche(1).widget());

    Label1.place(-870, 4920, 13005, 4095);
    Label1.setBackColor(platform::colors::kBlack);

    // The row of buttons; "Arrêter" keeps the standard pointer.
    dessiner_bouton(Label_jouer, 120, 2295, QStringLiteral("Jouer / Rejouer"));
    Label_jouer.setBackColor(platform::colors::kWhite);
    dessiner_bouton(Label_stop, 2520, 1575, QStringLiteral("Arrêter"));
    Label_stop.setForeColor(platform::colors::kBlack);
    Label_stop.setMousePointer(platform::kPointerDefault);
    dessiner_bouton(Label_retour, 4200, 1575, QStringLiteral("Retour"));
    dessiner_bouton(Label_suite, 5880, 1575, QStringLiteral("Suivant"));
    Label_suite.setForeColor(platform::colors::kBlack);
    Label_suite.setEnabled(false);
    dessiner_bouton(Label_temps_jeu, 7560, 2295, QStringLiteral("Durée du jeu"));
    Label_temps_jeu.setForeColor(platform::colors::kBlack);
    dessiner_bouton(Label_bruitages, 9960, 1935, QStringLiteral("Bruitages"));
    Label_bruitages.setForeColor(platform::colors::kBlack);

    // The question, the countdown and the end text.
    Label_nom_note.place(kNameLeft, kNameTop, kNameWidth, kNameHeight);
    Label_nom_note.setCaption(QStringLiteral("Do sostenido"));
    Label_nom_note.setForeColor(common::kRed);
    Label_nom_note.setBackStyle(platform::kBackTransparent);
    Label_nom_note.setAlignment(platform::kAlignCentre);
    Label_nom_note.setWordWrap(false);
    Label_nom_note.setFont(QStringLiteral("Times New Roman"), kNamePoints, true);
    Label_nom_note.setVisible(false);
    Label_debut.place(5393, 1560, 1215, 1695);
    Label_debut.setForeColor(common::kRed);
    Label_debut.setBackStyle(platform::kBackTransparent);
    Label_debut.setAlignment(platform::kAlignCentre);
    Label_debut.setFont(QStringLiteral("Times New Roman"), 72, true);
    Label_aide.place(3840, 1920, 3615, 2415);
    Label_aide.setForeColor(platform::colors::kBlack);
    Label_aide.setBackStyle(platform::kBackTransparent);
    Label_aide.setAlignment(platform::kAlignCentre);
    Label_aide.setFont(QStringLiteral("Arial"), 12, true, true);
    Metronome_stop.place(9960, 2610, 765, 1200);

    // Two players: names, and the scores in the colours of their cursors.
    for (platform::Label* name : {&Label_nom1, &Label_nom2}) {
        name->setBackStyle(platform::kBackTransparent);
        name->setAlignment(platform::kAlignCentre);
        name->setFont(QStringLiteral("Times New Roman"), 14.25, true);
        name->setVisible(false);
    }
    Label_nom1.place(120, 1200, 3705, 495);
    Label_nom1.setCaption(QStringLiteral("Nom du joueur 1"));
    Label_nom2.place(120, 2520, 3705, 495);
    Label_nom2.setCaption(QStringLiteral("Nom du joueur 2"));
    for (platform::Label* score : {&Label_score1, &Label_score2}) {
        score->setAlignment(platform::kAlignCentre);
        score->setFont(QStringLiteral("Times New Roman"), 14.25, true);
        score->setCaption(QStringLiteral("0"));
        score->setVisible(false);
    }
    Label_score1.place(1560, 1680, 855, 375);
    Label_score1.setBackColor(common::kPlayer1Colour);
    Label_score2.place(1560, 3000, 855, 375);
    Label_score2.setBackColor(common::kPlayer2Colour);
    jeu_a_deux_joueurs(Label_nom2, piano.Label_reponse_joueur, Label_score1, Label_score2);

    // Score and time: their words on one line just above the two bars, so that no bar runs
    // through them.
    common::texte_du_jeu(Label_sc, 120, 4185, 1695);
    common::texte_du_jeu(Label_score, 1800, 4185, 855, platform::kAlignCentre);
    Label_score.setCaption(QStringLiteral("100"));
    common::texte_du_jeu(Label_temps_restant, 7395, 4185, 2295, platform::kAlignRight);
    common::texte_du_jeu(Label_temps, 9690, 4185, 735, platform::kAlignCentre);
    Label_temps.setCaption(QStringLiteral("0"));
    common::texte_du_jeu(Label_secondes, 10425, 4185, 1455);
    common::barres_du_jeu(Label_rouge_score, Label_barre_score, Label_rouge_temps, Label_barre_temps, 4440, 4680);
    common::texte_du_jeu(Label_level, 10350, 4920, 1155, platform::kAlignCentre);
    Label_level.setCaption(QStringLiteral("NIVEAU"));
    Label_level.setForeColor(common::kRed);
    common::texte_du_jeu(Label_niveau, 11430, 4920, 495);
    Label_niveau.setForeColor(common::kRed);

    // The MIDI prompt takes the hand pointer.
    shell::donner_pointeur_main(piano.Label_port);

    // State holders and hidden actions.
    common::etats_du_jeu(kOutside, 1200,
                         {{Label_choix_jeu, "choix jeu"}, {Label_note, "0"}, {piano.Label_reponse_joueur, "Label2"},
                          {Label_timer2, "0"}, {save_score, "save_score"}});
    save_score.setVisible(false);
    ranger_actions_cachees(kOutside, 3120, 420);
    Command_reussi.setCaption(QStringLiteral("niveau"));
    Command_niveau1.setCaption(QStringLiteral("niveau1"));
}

void Form_nn::Form_Load()
{
    centre();
    charger_legendes(&piano.Label_port);
}

void Form_nn::ajuster_nom_note()
{
    const bool twoPlayers = Label_nom2.visible();
    const double left = twoPlayers ? kNameLeftTwoPlayers : kNameLeft;
    const double width = twoPlayers ? kNameWidthTwoPlayers : kNameWidth;
    Label_nom_note.place(left, kNameTop, width, kNameHeight);
    // A little room on both sides, so that no letter touches the metronome.
    const int room = platform::twipsToPixels(width) - 16;
    double points = kNamePoints;
    for (; points > 12; points -= 2) {
        Label_nom_note.setFont(QStringLiteral("Times New Roman"), points, true);
        if (QFontMetrics(Label_nom_note.widget()->font()).horizontalAdvance(Label_nom_note.caption()) <= room)
            break;
    }
}

// ------------------------------------------------------------------------------- the round

void Form_nn::Label_jouer_Click()
{
    Label_nom_note.setVisible(false);
    common::commencer_compte_a_rebours(manche());
    scores_des_joueurs_a_zero();
}

void Form_nn::Timer4_Timer()
{
    if (!common::seconde_compte_a_rebours(manche(), common::duree_du_jeu()))
        return;
    poser_question();
}

void Form_nn::poser_question()
{
    switch (common::niveau_du_texte(Label_niveau.caption(), kLastLevel).value_or(0)) {
    case 1: Command_niveau1.setValue(true); break;
    case 2: Command_niveau2.setValue(true); break;
    case 3: Command_niveau3.setValue(true); break;
    case 4: Command_niveau4.setValue(true); break;
    default: break;
    }
    Label_nom_note.setVisible(true);
}

void Form_nn::Command_niveau_Click(int level)
{
    tirer_question_nn(level);
    colorer_nom_note();
    ajuster_nom_note();
    Timer1.setEnabled(true);
}

void Form_nn::Timer1_Timer()
{
    const QString colour = common::couleur_du_jeu(Label_choix_jeu.caption(), {"vert_clair", "orange"});
    if (common::seconde_horloge(manche(), colour, metronome_a_droite, val(common::duree_du_jeu())))
        traiter_mauvaise_reponse_nn();
}

void Form_nn::Timer2_Timer()
{
    if (!common::seconde_pause(Label_timer2))
        return;
    poser_question();
    Timer2.setEnabled(false);
}

void Form_nn::Label_stop_Click()
{
    Label_score.setCaption(str(common::kStartScore));
    Label_temps.setCaption(QStringLiteral("0"));
    // Neither the pending next question nor the countdown may start the clock again.
    common::arreter_manche(manche());
}

void Form_nn::Label_suite_Click()
{
    if (!common::niveau_suivant(manche(), Label_niveau, kLastLevel))
        return;
    Label_jouer_Click();
    colorer_touches_niveau_nn();
}

QString Form_nn::code_jeu() const
{
    return common::code_du_jeu(Label_choix_jeu.caption(), {"nn", "nn2"});
}

void Form_nn::Command_reussi_Click()
{
    // Another game number stores nothing.
    common::enregistrer_niveau_reussi(code_jeu(), Label_niveau.caption());
}

// ------------------------------------------------------------------------------- the keys

void Form_nn::touche_jouee(int key)
{
    if (!common::reponse_jugee(manche()))
        return;
    if (touche_juste(key, Label_note.caption()))
        traiter_bonne_reponse_nn();
    else
        traiter_mauvaise_reponse_nn();
}

} // namespace games::name_keyboard
