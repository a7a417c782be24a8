#pragma once
// The note player: a hidden screen through which every note of the program sounds. Its load
// starts the synthesizer with the SoundFont piano.sgt of the current directory; other screens
// sound notes by pressing its buttons:
//   <note>_MD / <note>_MU   note-on / note-off of one of the 40 keys of media/piano_keys.h, F3 to G6d
//   Command_pp / Command_pn the note to find of the staff games, from their Label_note ("1" to "39")
// The screen is never shown. When the synthesizer cannot start, the player says so and the
// program ends: the player screens and the main menu are unloaded once the handlers on the
// stack have returned.

#include "media/piano_keys.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include <QString>

#include <memory>

namespace platform {
class NoteSynth;
}

namespace media {

// Durations of the notes, in music-time units: a key press and the note to find.
inline constexpr int kKeyPressDuration = 10000;
inline constexpr int kNoteToFindDuration = 1000;
// Music time runs at 768 units a quarter note and 120 quarter notes a minute.
inline constexpr int kUnitsPerQuarterNote = 768;
inline constexpr int kQuarterNotesPerMinute = 120;
// A duration in music-time units, in milliseconds (10000 -> 6510, 1000 -> 651).
int duree_en_ms(int units);

class Form_instrument : public platform::Form {
    Q_OBJECT
public:
    Form_instrument();
    ~Form_instrument() override;
    void Form_Load() override;
    void Form_Unload() override;

#define TV_DECLARE_NOTE(number, widget, n) platform::CommandButton n##_MD{this, QStringLiteral(#n "_MD")}; \
    platform::CommandButton n##_MU{this, QStringLiteral(#n "_MU")};
    TV_PIANO_KEYS(TV_DECLARE_NOTE)
#undef TV_DECLARE_NOTE
    platform::CommandButton Command_pp{this, QStringLiteral("Command_pp")};
    platform::CommandButton Command_pn{this, QStringLiteral("Command_pn")};

    // The folder piano.sgt was loaded from (the current directory at load).
    QString repertoire_courant;
    // The velocity of every note-on; set by a complete set-up only.
    quint8 velocite_note = 0;

    // The <note>_MD and <note>_MU buttons of key k (1 to 40).
    platform::CommandButton& bouton_md(int key);
    platform::CommandButton& bouton_mu(int key);

    // Whether the synthesizer is running (false after a failed set-up).
    bool synthetiseur_pret() const { return performance_musique_ != nullptr; }

private:
    // The body of a note message: the fields the player sets, the others stay 0.
    struct NoteMessage {
        qint32 mtDuration = 0;
        quint8 bVelocity = 0;
        quint8 bFlags = 0;  // 1: note-on
        quint8 bMidiValue = 0;
    };

    void note_MD_Click(int midi);
    void note_MU_Click(int midi);
    void Command_pp_Click();
    void Command_pn_Click();

    void envoyer_patch();
    void jouer_note(qint16 channel, quint8 note, qint32 duration);
    void envoyer_note(qint16 channel, const NoteMessage& message);
    void jouer_note_a_trouver(const QString& caption);
    void echec_installation();

    std::unique_ptr<platform::NoteSynth> performance_musique_;
};

} // namespace media
