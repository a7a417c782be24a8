/*
 * Builds and runs the piano of the keyboard screens. The constructor lays out the keys, wires the
 * mouse, attaches the computer-keyboard cursors, ties the screen's load and unload to the MIDI
 * device list and its close, and places the flags and inbox fields. Mouse, cursors and MIDI all
 * end in enfoncer_touche and relacher_touche, so a press sounds the note before the screen's
 * answer callback runs, and a release only stops the note. keys_ maps key numbers 1 to 40 onto the
 * widgets, and touche is the lookup that drawing, wiring and painting share.
 */
#include "games/common/piano.h"

#include "games/common/game_looks.h"
#include "games/common/round.h"
#include "platform/forms.h"
#include "platform/vb.h"
#include "shell/looks.h"

namespace games::common {

namespace {

// Every key shares this top edge; only the left edges come from the screen's layout.
constexpr double kKeyTop = 5160;

// The sizes of the flags and the inbox fields.
constexpr double kHolderWidth = 1095;
constexpr double kFlagHeight = 255;
constexpr double kInboxHeight = 285;

} // namespace

// Members are built in declaration order: screen_ and answer_ first, then every widget, then
// cursors and midiKeys, which take the widgets already made and the piano's own press and release
// actions.
Piano::Piano(platform::Form& screen, const PianoLayout& layout, std::function<void(int key)> answer)
    : screen_(screen), answer_(std::move(answer)),
      cursors{{Picture_bleu, Picture_rouge, Label_keydown1, Label_keydown2, Label_focus, Label_focus2,
                Label_reponse_joueur},
               [this](int k) { enfoncer_touche(k); },
               [this](int k) { relacher_touche(k); }},
      midiKeys{{Label_port, List1, Command_start, Text1, Text2, Text3, Text4, Picture_bleu},
                  [this](int k) { enfoncer_touche(k); },
                  [this](int k) { relacher_touche(k); }}
{
    // The keys, then the cursors over them.
    dessiner_touches(layout.keyLefts);
    brancher_souris();
    cursors.attacher(screen_);
    // The MIDI devices are listed as the screen loads; every way out of the screen passes
    // through its unload, and its device closes with it.
    screen_.onLoad = [this] { midiKeys.lister_peripheriques(); };
    screen_.onUnload = [this] { midiKeys.fermer(); };

    entree_midi_du_jeu(Label_port, List1, Command_start);

    // The flags and the inbox fields where the screen keeps them, outside its visible area.
    const std::array<platform::Label*, 4> flags{&Label_keydown1, &Label_keydown2, &Label_focus, &Label_focus2};
    // flags[i] goes to layout.flags[i], so the layout's four points must follow the order
    // Label_keydown1, Label_keydown2, Label_focus, Label_focus2.
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i]->place(layout.flags[i].x(), layout.flags[i].y(), kHolderWidth, kFlagHeight);
    int row = 0;
    // With inbox y 100 and inboxStep 300, the fields sit at 100, 400, 700 and 1000. NoFocus keeps
    // a click from giving these hidden fields the keyboard focus.
    for (platform::TextBox* t : {&Text1, &Text2, &Text3, &Text4}) {
        t->place(layout.inbox.x(), layout.inbox.y() + layout.inboxStep * row++, kHolderWidth, kInboxHeight);
        t->widget()->setFocusPolicy(Qt::NoFocus);
    }
}

platform::CommandButton& Piano::touche(int key)
{
    // Key 1 is index 0; at() throws std::out_of_range for a number outside 1 to 40 rather than
    // reading past the array.
    return *keys_.at(static_cast<size_t>(key - 1));
}

void Piano::enfoncer_touche(int key)
{
    // The note starts before the screen hears of the key, so the answer runs with the note already
    // sounding.
    media::demarrer_note_touche(key);
    answer_(key);
}

void Piano::relacher_touche(int key)
{
    media::arreter_note_touche(key);
}

void Piano::dessiner_touches(const PianoLefts& lefts)
{
    // Two passes: every key is drawn first and the black keys are raised afterwards, so each black
    // key lies above both of its white neighbours.
    for (int k = 1; k <= media::kKeyCount; ++k) {
        platform::CommandButton& key = touche(k);
        const bool black = media::est_touche_noire(k);
        key.setButtonStyle(platform::kButtonGraphical);
        key.setBackColor(black ? platform::colors::kBlack : platform::colors::kWhite);
        key.place(lefts[static_cast<size_t>(k - 1)], kKeyTop, media::largeur_touche(k),
                  black ? media::kBlackKeyHeight : media::kWhiteKeyHeight);
        shell::donner_pointeur_main(key);
    }
    for (int k = 1; k <= media::kKeyCount; ++k)
        if (media::est_touche_noire(k))
            touche(k).zOrder(platform::kBringToFront);
}

void Piano::brancher_souris()
{
    for (int k = 1; k <= media::kKeyCount; ++k) {
        platform::CommandButton& key = touche(k);
        key.onMouseDown = [this, k](platform::MouseButton, platform::ShiftState, double, double) {
            // While the blue cursor is shown, a mouse press sounds nothing. The release handler
            // below still runs and stops key k's note.
            if (!Picture_bleu.visible())
                enfoncer_touche(k);
        };
        key.onMouseUp = [this, k](platform::MouseButton, platform::ShiftState, double, double) { relacher_touche(k); };
    }
}

void Piano::peindre_touches(const std::function<std::optional<QString>(int key)>& imageOf)
{
    for (int k = 1; k <= media::kKeyCount; ++k) {
        const std::optional<QString> name = imageOf(k);
        // A key with no name keeps its current picture. A name missing from the store gets an
        // empty pixmap, which clears the picture.
        if (!name)
            continue;
        const platform::Image* picture = image_du_magasin(*name);
        touche(k).setPicture(picture ? picture->picture() : QPixmap());
    }
}

void Piano::bloquer_souris()
{
    for (platform::CommandButton* key : keys_)
        key->setMousePointer(platform::kPointerNoDrop);
}

} // namespace games::common
