#include "games/staff_keyboard/form_pp.h"

#include "games/common/game_looks.h"
#include "games/common/progress.h"
#include "games/common/round.h"
#include "games/common/staff_notes.h"
#include "games/staff_keyboard/levels.h"
#include "games/staff_keyboard/module_pp.h"
#include "media/form_instrument.h"
#include "media/key_geometry.h"
#include "platform/vb.h"
#include "shell/looks.h"

namespace games::staff_keyboard {

using platform::str;
using platform::val;

namespace {

// Widgets that only hold state lie to the right of the visible area.
constexpr double kOutside = 12480;

// The piano: its keys where the piano's layout puts them (the pictures of a piano are drawn by
// it too); its flags and MIDI inbox with the state holders.
const common::PianoLayout kPiano{
    media::kKeyLefts,
    {QPointF(kOutside, 120), QPointF(kOutside, 480), QPointF(kOutside, 840), QPointF(kOutside, 3720)},
    QPointF(kOutside, 5400),
    360};

constexpr quint32 kMagenta = 0xFF00FF;

// The note staff: a picture of 248 x 244 pixels, centred over the piano.
constexpr double kStaffLeft = 4140, kStaffTop = 540, kStaffWidth = 3720, kStaffHeight = 3660;

void dessiner_bouton(platform::Label& label, double left, double width, const QString& caption)
{
    label.place(left, 120, width, 375);
    label.setCaption(caption);
    label.setBorderStyle(platform::kBorderFixedSingle);
    shell::faire_bouton_texte(label);
}

// A transparent text centred over the staff.
void dessiner_sur_portee(platform::Label& label, double width, double height, quint32 colour)
{
    label.place(kStaffLeft + (kStaffWidth - width) / 2, kStaffTop + (kStaffHeight - height) / 2, width, height);
    label.setForeColor(colour);
    label.setAlignment(platform::kAlignCentre);
    label.setBackStyle(platform::kBackTransparent);
}

} // namespace

Form_pp::Form_pp()
    : StaffGameScreen(QStringLiteral("Form_pp"), QStringLiteral("pp")),
      piano(*this, kPiano, [this](int key) { touche_jouee(key); })
{
    setClientSize(12000, 9000);
    setBorderStyle(platform::kBorderNone);
    setCaption(QStringLiteral("Tastevolo"));

    // The row of buttons.
    dessiner_bouton(Label_jouer, 120, 1695, QStringLiteral("Jouer/Rejouer"));
    Label_jouer.setBackColor(platform::colors::kWhite);
    dessiner_bouton(Label_stop, 1920, 1095, QStringLiteral("Arrêter"));
    dessiner_bouton(Label_retour, 3120, 1095, QStringLiteral("Retour"));
    dessiner_bouton(Label_suite, 4320, 1095, QStringLiteral("Suivant"));
    Label_suite.setEnabled(false);
    dessiner_bouton(Label_temps_jeu, 5520, 2055, QStringLiteral("Durée du jeu"));
    dessiner_bouton(Label_bruitages, 7680, 1695, QStringLiteral("Bruitages"));
    dessiner_bouton(Label_apparence, 9480, 2415, QStringLiteral("Apparence de la note"));

    // The staff, the countdown and the help text over it.
    for (platform::PictureBox* note : {&Picture_note2, &Picture_note}) {
        note->place(kStaffLeft, kStaffTop, kStaffWidth, kStaffHeight);
        note->setBorderStyle(platform::kBorderNone);
        note->setBackColor(platform::colors::kWhite);
        note->setVisible(false);
    }
    dessiner_sur_portee(Label_debut, 1215, 1695, common::kRed);
    Label_debut.setFont(QStringLiteral("Times New Roman"), 72, true);
    dessiner_sur_portee(Label_aide, 3615, 2295, kMagenta);
    Label_aide.setFont(QStringLiteral("Arial"), 12, true, true);

    // The metronome and the level, right of the staff.
    Metronome_stop.place(10560, 1080, 795, 1200);
    common::texte_du_jeu(Label_level, 10200, 2520, 1035, platform::kAlignCentre);
    Label_level.setCaption(QStringLiteral("NIVEAU"));
    Label_level.setForeColor(kMagenta);
    common::texte_du_jeu(Label_niveau, 11160, 2520, 495);
    Label_niveau.setForeColor(common::kRed);

    // Score and time: their words just above the two bars.
    common::texte_du_jeu(Label_sc, 120, 4185, 1095);
    Label_sc.setCaption(QStringLiteral("SCORE"));
    common::texte_du_jeu(Label_score, 1080, 4185, 855, platform::kAlignCentre);
    Label_score.setCaption(QStringLiteral("100"));
    common::texte_du_jeu(Label_temps_restant, 7395, 4185, 2295, platform::kAlignRight);
    Label_temps_restant.setCaption(QStringLiteral("TEMPS RESTANT"));
    common::texte_du_jeu(Label_temps, 9690, 4185, 735, platform::kAlignCentre);
    Label_temps.setCaption(QStringLiteral("0"));
    common::texte_du_jeu(Label_secondes, 10425, 4185, 1455);
    Label_secondes.setCaption(QStringLiteral("SECONDES"));
    common::barres_du_jeu(Label_rouge_score, Label_barre_score, Label_rouge_temps, Label_barre_temps, 4440, 4680);

    // Two players: each name in the colour of the player's cursor, the score below it.
    struct PlayerRow { platform::Label& name; platform::Label& score; double top; quint32 colour; QString caption; };
    for (const PlayerRow& p : {PlayerRow{Label_nom1, Label_score1, 960, common::kPlayer1Colour, QStringLiteral("Nom du joueur 1")},
                               PlayerRow{Label_nom2, Label_score2, 2280, common::kPlayer2Colour, QStringLiteral("Nom du joueur 2")}}) {
        p.name.place(120, p.top, 3495, 375);
        p.name.setFont(QStringLiteral("Times New Roman"), 12, true);
        p.name.setAlignment(platform::kAlignCentre);
        p.name.setBackColor(p.colour);
        p.name.setCaption(p.caption);
        p.name.setVisible(false);
        p.score.place(120, p.top + 420, 3495, 615);
        p.score.setFont(QStringLiteral("Times New Roman"), 24, true);
        p.score.setAlignment(platform::kAlignCentre);
        p.score.setBackStyle(platform::kBackTransparent);
        p.score.setCaption(QStringLiteral("0"));
        p.score.setVisible(false);
    }
    jeu_a_deux_joueurs(Label_nom2, piano.Label_reponse_joueur, Label_score1, Label_score2);

    // State holders and hidden actions.
    common::etats_du_jeu(kOutside, 1200,
                         {{Label_choix_jeu, "choix jeu"}, {nb_note, "nb_note"}, {Label_note, "0"},
                          {piano.Label_reponse_joueur, "Label2"}, {Label_timer2, "0"}, {Label_timer3, "1000"},
                          {save_score, "save_score"}});
    save_score.setVisible(false);
    ranger_actions_cachees(kOutside + 1200, 120, 360);

    // Handlers.
    Timer3.onTimer = [this] { Timer3_Timer(); };
}

void Form_pp::Form_Load()
{
    centre();
    charger_textes_et_apparence(&piano.Label_port);
}

// ------------------------------------------------------------------------------- the round

void Form_pp::lancer_compte_a_rebours()
{
    // The pause after a wrong answer of the round before ends too (the clock and the pause
    // after a right one stop as the countdown starts).
    Timer3.setEnabled(false);
    Picture_note2.setVisible(false);
    Picture_note.setVisible(false);
    common::commencer_compte_a_rebours(manche());
}

void Form_pp::Label_jouer_Click()
{
    lancer_compte_a_rebours();
    scores_des_joueurs_a_zero();
}

void Form_pp::Timer4_Timer()
{
    if (!common::seconde_compte_a_rebours(manche(), common::duree_du_jeu()))
        return;
    choisir_apparence_note_pp();
    Picture_note2.setVisible(true);
    Picture_note.setVisible(true);
    if (const std::optional<int> level = niveau_du_texte(Label_niveau.caption()))
        tirer_note_du_niveau(*level);
}

void Form_pp::Command_niveau_Click(int level)
{
    const std::optional<DrawnNote> drawn = tirer_note(level);
    if (!drawn)
        return;
    tirage_note = drawn->draw;
    sadFaceDrawn = common::afficher_note(Picture_note, Picture_note2, nb_note.caption(), drawn->note.name);
    Label_note.setCaption(str(drawn->note.key));
    platform::form<media::Form_instrument>().Command_pp.setValue(true);
    Timer1.setEnabled(true);
}

void Form_pp::Timer1_Timer()
{
    const QString colour =
        common::couleur_du_jeu(Label_choix_jeu.caption(), {"jaune_clair", "rouge_clair", "bleu_turquoise"});
    if (common::seconde_horloge(manche(), colour, metronome_a_droite, val(common::duree_du_jeu())))
        traiter_mauvaise_reponse_pp();
}

void Form_pp::Timer3_Timer()
{
    if (common::seconde_pause(Label_timer3))
        Timer3.setEnabled(false);
}

void Form_pp::Label_stop_Click()
{
    Label_apparence.setEnabled(true);
    // Neither the pending next note nor the countdown may start the clock again.
    common::arreter_manche(manche());
}

void Form_pp::Label_suite_Click()
{
    if (common::niveau_suivant(manche(), Label_niveau))
        lancer_compte_a_rebours();
    colorer_touches_niveau_pp();
}

void Form_pp::fin_de_partie()
{
    StaffGameScreen::fin_de_partie();
    Timer3.setEnabled(false);
}

QString Form_pp::code_jeu() const
{
    return common::code_du_jeu(Label_choix_jeu.caption(), {"pp", "pp2", "pp3"});
}

void Form_pp::Command_reussi_Click()
{
    common::enregistrer_niveau_reussi(code_jeu(), Label_niveau.caption());
}

// ------------------------------------------------------------------------------- the keys

void Form_pp::touche_jouee(int key)
{
    if (!common::reponse_jugee(manche()))
        return;
    if (Label_note.caption() == str(key))
        traiter_bonne_reponse_pp();
    else
        traiter_mauvaise_reponse_pp();
}

} // namespace games::staff_keyboard
