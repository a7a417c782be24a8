/*
 * Builds and runs the screen where a note shown on a staff must be answered by clicking its name.
 * The constructor lays out the top buttons, the two stacked staff pictures, the level, score and
 * time texts, and a ring of name buttons expanded from the TV_PN_NAME_BUTTONS list. It also places
 * hidden labels that hold the round's state as text. "Jouer" starts a countdown, and Timer4 ticks
 * it until it ends; then it shows the names and the staff and draws a note through
 * Command_niveau_Click. That method stores the note's key and name and starts the clock (Timer1).
 * A click on a name is judged against the stored name, and a clock that runs out counts as a wrong
 * answer.
 */
#include "games/staff_name/form_pn.h"

#include "games/common/game_looks.h"
#include "games/common/progress.h"
#include "games/common/staff_notes.h"
#include "games/staff_name/module_pn.h"
#include "media/form_instrument.h"
#include "media/res_picture.h"
#include "players/form_joueurs.h"
#include "platform/resources.h"
#include "platform/vb.h"
#include "shell/looks.h"

namespace games::staff_name {

using platform::str;
using platform::val;

namespace {

constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kMagenta = 0xFF00FF;
// The row of the score and time words, just above the score bar.
constexpr double kBottomRow = 8265;

// A widget that only holds state, out of sight.
void placer_etat(platform::Control& holder, double left, double top)
{
    // Every hidden command button gets the same 1095 x 375 box; only its position differs.
    holder.place(left, top, 1095, 375);
}

} // namespace

Form_pn::Form_pn() : StaffGameScreen(QStringLiteral("Form_pn"), QStringLiteral("pn"))
{
    setClientSize(12000, 9000);
    setBorderStyle(platform::kBorderNone);
    setCaption(QStringLiteral("Tastevolo"));

    // The row of label buttons: flat, bordered, pressed while the mouse button is down.
    struct TopButton { platform::Label& label; double left; double width; const char* caption; };
    // Each button is made a text button first; the lines after the loop then override some of what
    // faire_bouton_texte set.
    for (const TopButton& b : {TopButton{Label_jouer, 120, 1695, "Jouer / Rejouer"},
                               TopButton{Label_stop, 1920, 1095, "Arrêter"},
                               TopButton{Label_retour, 3120, 1095, "Retour"},
                               TopButton{Label_suite, 4320, 1095, "Suivant"},
                               TopButton{Label_temps_jeu, 5520, 2055, "Durée du jeu"},
                               TopButton{Label_bruitages, 7680, 1695, "Bruitages"},
                               TopButton{Label_apparence, 9480, 2415, "Apparence de la note"}}) {
        b.label.place(b.left, 120, b.width, 375);
        b.label.setCaption(QString::fromUtf8(b.caption));
        b.label.setBorderStyle(platform::kBorderFixedSingle);
        shell::faire_bouton_texte(b.label);
    }
    Label_jouer.setBackColor(platform::colors::kWhite);
    Label_suite.setEnabled(false);
    // The two settings buttons have no pressed look; "Arrêter" and the appearance button keep
    // the normal pointer.
    for (platform::Label* plain : {&Label_temps_jeu, &Label_bruitages}) {
        // Clearing the handlers after faire_bouton_texte removes the pressed look from these two
        // buttons only.
        plain->onMouseDown = nullptr;
        plain->onMouseUp = nullptr;
    }
    Label_stop.setMousePointer(platform::kPointerDefault);
    Label_apparence.setMousePointer(platform::kPointerDefault);

    // The staff, the countdown and the end-of-level text over it.
    for (platform::PictureBox* note : {&Picture_note2, &Picture_note}) {
        note->place(3960, 2400, 3855, 3735);
        note->setBorderStyle(platform::kBorderNone);
        note->setBackColor(platform::colors::kWhite);
    }
    Label_debut.place(5393, 3653, 1215, 1695);
    Label_debut.setFont(QStringLiteral("Times New Roman"), 72, true);
    Label_debut.setForeColor(kRed);
    Label_debut.setAlignment(platform::kAlignCentre);
    Label_debut.setBackStyle(platform::kBackTransparent);
    Label_aide.place(4080, 3720, 3615, 2295);
    Label_aide.setFont(QStringLiteral("Arial"), 12, true, true);
    Label_aide.setForeColor(kMagenta);
    Label_aide.setAlignment(platform::kAlignCentre);
    Label_aide.setBackStyle(platform::kBackTransparent);
    Metronome_stop.place(10560, 6360, 795, 1200);
    Metronome_stop.setPicture(platform::designPicture(formName(), QStringLiteral("Metronome_stop")));

    // Level, score and time.
    common::texte_du_jeu(Label_level, 10200, 7800, 1035, platform::kAlignCentre);
    Label_level.setCaption(QStringLiteral("NIVEAU"));
    Label_level.setForeColor(kMagenta);
    common::texte_du_jeu(Label_niveau, 11160, 7800, 495);
    Label_niveau.setForeColor(kMagenta);
    // The words of the score and the time share one row above their two bars (the score on the
    // left, the time on the right, as on the other game screens), so that no bar cuts them.
    common::texte_du_jeu(Label_sc, 120, kBottomRow, 1095);
    Label_sc.setCaption(QStringLiteral("SCORE"));
    common::texte_du_jeu(Label_score, 1080, kBottomRow, 855, platform::kAlignCentre);
    Label_score.setCaption(QStringLiteral("0"));
    common::texte_du_jeu(Label_temps_restant, 5895, kBottomRow, 3795, platform::kAlignRight);
    Label_temps_restant.setCaption(QStringLiteral("TEMPS RESTANT"));
    common::texte_du_jeu(Label_temps, 9690, kBottomRow, 735, platform::kAlignCentre);
    Label_temps.setCaption(QStringLiteral("0"));
    common::texte_du_jeu(Label_secondes, 10425, kBottomRow, 1455);
    Label_secondes.setCaption(QStringLiteral("SECONDES"));
    common::barres_du_jeu(Label_rouge_score, Label_barre_score, Label_rouge_temps, Label_barre_temps, 8520, 8760);

    // The ring of name buttons, hidden until a level shows its own.
    names_ = {
#define TV_LIST_PN_NAME(widget, note, fr, en, l, t, w, h) &widget,
        TV_PN_NAME_BUTTONS(TV_LIST_PN_NAME)
#undef TV_LIST_PN_NAME
    };
    // notes_ is expanded from the same list and in the same order as names_, so notes_[i] is the
    // note of names_[i]. bouton_du_nom and the click handlers rely on this pairing.
    notes_ = {
#define TV_LIST_PN_NOTE(widget, note, fr, en, l, t, w, h) QStringLiteral(note),
        TV_PN_NAME_BUTTONS(TV_LIST_PN_NOTE)
#undef TV_LIST_PN_NOTE
    };
// Places each name button from the list and gives it its French caption; Form_Load may replace the
// caption later.
#define TV_PLACE_PN_NAME(widget, note, fr, en, l, t, w, h) \
    widget.place(l, t, w, h);                               \
    widget.setCaption(QStringLiteral(fr));
    TV_PN_NAME_BUTTONS(TV_PLACE_PN_NAME)
#undef TV_PLACE_PN_NAME
    for (size_t i = 0; i < names_.size(); ++i) {
        platform::Label& button = *names_[i];
        button.setFont(QStringLiteral("Times New Roman"), 20.25, true);
        button.setAlignment(platform::kAlignCentre);
        button.setForeColor(platform::colors::kBlack);
        button.setBackStyle(platform::kBackTransparent);
        button.setVisible(false);
        shell::donner_pointeur_main(button);
        const QString note = notes_[i];
        // The note is captured by value, so a click always passes the button's note code, whatever
        // language its caption shows.
        button.onClick = [this, note] { nom_Click(note); };
        // The lambda keeps a reference to a member label, which lives as long as the form does.
        button.onMouseMove = [this, &button](platform::MouseButton, platform::ShiftState, double, double) {
            nom_MouseMove(button);
        };
    }

    // State holders.
    Label_note.place(12480, 840, 1095, 255);
    Label_note.setCaption(QStringLiteral("0"));
    // Label_nom holds the name drawn for the current note; nom_Click compares each clicked note
    // code with it.
    Label_nom.place(12240, 1920, 1095, 255);
    Label_nom.setCaption(QStringLiteral("nom"));
    Label_timer2.place(12240, 3840, 1095, 255);
    Label_timer2.setCaption(QStringLiteral("0"));
    nb_note.place(12480, 4920, 1095, 255);
    nb_note.setCaption(QStringLiteral("nb_note"));
    save_score.place(13200, 9240, 1095, 255);
    save_score.setCaption(QStringLiteral("save_score"));
    save_score.setVisible(false);
    // The level and success commands sit beyond the 12000-wide client area and are hidden just
    // below.
    placer_etat(Command_niveau1, 13560, 960);
    placer_etat(Command_niveau2, 13560, 1320);
    placer_etat(Command_niveau3, 13560, 1680);
    placer_etat(Command_niveau4, 13560, 2040);
    placer_etat(Command_reussi, 13440, 7680);
    for (platform::CommandButton* b : {&Command_niveau1, &Command_niveau2, &Command_niveau3, &Command_niveau4,
                                       &Command_reussi})
        b->setVisible(false);

    // Handlers.
    onMouseMove = [this](platform::MouseButton, platform::ShiftState, double, double) { Form_MouseMove(); };
}

void Form_pn::Form_Load()
{
    centre();
    // The background comes from the "fond" resource of "pn" on each load.
    setPicture(media::loadResourcePicture(QStringLiteral("fond"), QStringLiteral("pn")));

    charger_textes_et_apparence();

    // The names in the player's language: English letters for all 21; in Spanish only the
    // three names of D lose their accent.
    const QString language = platform::form<players::Form_joueurs>().Label_langue.caption();
    // Spanish changes only the three D captions, and English replaces every caption from the list;
    // any other language keeps the captions set in the constructor.
    if (language == QLatin1String("espagnol")) {
        Command_reb.setCaption(QStringLiteral("reb"));
        Command_re.setCaption(QStringLiteral("re"));
        Command_red.setCaption(QStringLiteral("re#"));
    } else if (language == QLatin1String("anglais")) {
#define TV_ENGLISH_PN_NAME(widget, note, fr, en, l, t, w, h) widget.setCaption(QStringLiteral(en));
        TV_PN_NAME_BUTTONS(TV_ENGLISH_PN_NAME)
#undef TV_ENGLISH_PN_NAME
    }
}

// A linear search over notes_; a note not in the list returns nullptr.
platform::Label* Form_pn::bouton_du_nom(const QString& note)
{
    for (size_t i = 0; i < notes_.size(); ++i)
        if (notes_[i] == note)
            return names_[i];
    return nullptr;
}

// --------------------------------------------------------------------------- the highlight

void Form_pn::nom_MouseMove(platform::Label& button)
{
    // One name at a time: a pointer that leaves a name over the staff or jumps straight to
    // another never crosses the background, so the others are put back here.
    for (platform::Label* other : names_)
        if (other != &button)
            other->setForeColor(platform::colors::kBlack);
    // Only the button under the pointer turns magenta, because every other one was set back to
    // black just above.
    button.setForeColor(kMagenta);
}

void Form_pn::Form_MouseMove()
{
    // The pointer over the background clears the highlight from every name.
    for (platform::Label* button : names_)
        button->setForeColor(platform::colors::kBlack);
}

// ----------------------------------------------------------------------------- the answers

void Form_pn::nom_Click(const QString& note)
{
    // A click counts only while reponse_jugee allows it; otherwise it is ignored.
    if (!common::reponse_jugee(manche()))
        return;
    // Enharmonic names are different answers: only the name drawn is right.
    if (Label_nom.caption() == note)
        traiter_bonne_reponse_pn();
    else
        traiter_mauvaise_reponse_pn();
}

// ------------------------------------------------------------------------------- the round

void Form_pn::lancer_compte_a_rebours()
{
    Picture_note2.setVisible(false);
    Picture_note.setVisible(false);
    common::commencer_compte_a_rebours(manche());
}

void Form_pn::Label_jouer_Click() { lancer_compte_a_rebours(); }

void Form_pn::Timer4_Timer()
{
    // The game's duration is read on every tick, so the countdown uses the current setting.
    const QString seconds = common::duree_du_jeu();
    if (!common::seconde_compte_a_rebours(manche(), seconds))
        return;
    // Once the countdown is over, the names and the note's appearance are set up before the staff
    // pictures show. A level text that niveau_du_texte cannot read draws no note, so the clock is
    // never started.
    afficher_boutons_notes_pn();
    choisir_apparence_note_pn();
    Picture_note2.setVisible(true);
    Picture_note.setVisible(true);
    if (const std::optional<int> level = common::niveau_du_texte(Label_niveau.caption()))
        tirer_note_du_niveau(*level);
}

void Form_pn::Command_niveau_Click(int level)
{
    // A level with no note returns before anything changes, leaving the clock stopped.
    const std::optional<common::DrawnNote> drawn = tirer_note_pn(level);
    if (!drawn)
        return;
    // sadFaceDrawn keeps what afficher_note returned for this note; the wrong-answer path reads it
    // later.
    sadFaceDrawn = common::afficher_note(Picture_note, Picture_note2, nb_note.caption(), drawn->note.name);
    Label_note.setCaption(str(drawn->note.key));
    // Key and name are stored before Timer1 starts, so a name clicked or a clock that runs out
    // always has a drawn note to compare against.
    Label_nom.setCaption(drawn->note.noteName);
    platform::form<media::Form_instrument>().Command_pn.setValue(true);
    Timer1.setEnabled(true);
}

void Form_pn::Timer1_Timer()
{
    // seconde_horloge returns true when the time is up, and that is handled as a wrong answer.
    if (common::seconde_horloge(manche(), QStringLiteral("pn"), metronome_a_droite, val(common::duree_du_jeu())))
        traiter_mauvaise_reponse_pn();
}

void Form_pn::Label_stop_Click()
{
    Label_apparence.setEnabled(true);
    // Stopping puts the score back to kStartScore and the time to "0" before the round is stopped.
    Label_score.setCaption(str(common::kStartScore));
    Label_temps.setCaption(QStringLiteral("0"));
    common::arreter_manche(manche());
}

void Form_pn::Label_suite_Click()
{
    // The countdown restarts only when niveau_suivant accepts a next level.
    if (common::niveau_suivant(manche(), Label_niveau))
        lancer_compte_a_rebours();
}

void Form_pn::Command_reussi_Click()
{
    // This screen always records its success under the code "pn", whatever the level.
    common::enregistrer_niveau_reussi(QStringLiteral("pn"), Label_niveau.caption());
}

} // namespace games::staff_name
