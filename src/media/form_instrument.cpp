#include "media/form_instrument.h"

#include "games/staff_keyboard/form_pp.h"
#include "games/staff_name/form_pn.h"
#include "media/form_traduction.h"
#include "platform/audio/note_synth.h"
#include "platform/vb.h"
#include "players/form_joueurs.h"
#include "players/form_nouveau_joueur.h"
#include "shell/form_piano.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QTimer>

#include <array>
#include <cmath>

namespace media {

namespace {

// What the messages of the note player carry: channel 1 plays instrument 1 of bank 0 / 0.
constexpr qint16 kChannel = 1;
constexpr int kInstrument = 1;
constexpr quint8 kVelocity = 127;
constexpr quint8 kNoteOn = 1;

// The note-on and note-off buttons of each key, in key order: the entry at index i is key i + 1.
struct KeyButtons {
    platform::CommandButton Form_instrument::*md;
    platform::CommandButton Form_instrument::*mu;
};
#define TV_NOTE_ENTRY(number, widget, n) KeyButtons{&Form_instrument::n##_MD, &Form_instrument::n##_MU},
const std::array<KeyButtons, kKeyCount> kKeyButtons{{TV_PIANO_KEYS(TV_NOTE_ENTRY)}};
#undef TV_NOTE_ENTRY

} // namespace

int duree_en_ms(int units)
{
    const double msPerQuarterNote = 60000.0 / kQuarterNotesPerMinute;
    return static_cast<int>(std::lround(units * msPerQuarterNote / kUnitsPerQuarterNote));
}

Form_instrument::Form_instrument() : Form(QStringLiteral("Form_instrument"))
{
    for (int key = 1; key <= kKeyCount; ++key) {
        const int midi = note_midi_de_touche(key);
        platform::CommandButton& md = bouton_md(key);
        platform::CommandButton& mu = bouton_mu(key);
        md.setCaption(racine_boutons_note(key));
        mu.setCaption(racine_boutons_note(key));
        md.onClick = [this, midi] { note_MD_Click(midi); };
        mu.onClick = [this, midi] { note_MU_Click(midi); };
    }
    Command_pp.onClick = [this] { Command_pp_Click(); };
    Command_pn.onClick = [this] { Command_pn_Click(); };
}

Form_instrument::~Form_instrument() = default;

platform::CommandButton& Form_instrument::bouton_md(int key)
{
    return this->*kKeyButtons.at(static_cast<size_t>(key - 1)).md;
}

platform::CommandButton& Form_instrument::bouton_mu(int key)
{
    return this->*kKeyButtons.at(static_cast<size_t>(key - 1)).mu;
}

void Form_instrument::Form_Load()
{
    // The SoundFont is loaded once here, so that a key sounds the moment it is pressed.
    std::unique_ptr<platform::NoteSynth> synth = platform::makeNoteSynth();
    repertoire_courant = QDir::currentPath();
    QString error;
    if (!synth->start(repertoire_courant + QStringLiteral("/piano.sgt"), &error)) {
        // What went wrong, for whoever looks at the terminal; the player sees the message box.
        qWarning().noquote() << "Note player:" << error;
        echec_installation();
        return;
    }
    qInfo().noquote() << "Note player:" << synth->settingsReport();
    performance_musique_ = std::move(synth);
    velocite_note = kVelocity;
}

void Form_instrument::Form_Unload()
{
    // No note outlives the player, and the next player's session starts a synthesizer of its own.
    if (performance_musique_) {
        performance_musique_->allNotesOff();
        performance_musique_->stop();
        performance_musique_.reset();
    }
}

void Form_instrument::echec_installation()
{
    platform::msgBox(platform::form<Form_traduction>().Label_directx.caption());
    // The program cannot run without its notes: the player screens and the menu go, once the
    // screens whose handlers are running (the menu's load among them) have returned.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        platform::unload<players::Form_nouveau_joueur>();
        platform::unload<players::Form_joueurs>();
        platform::unload<shell::Form_piano>();
    });
}

void Form_instrument::envoyer_patch()
{
    if (performance_musique_)
        performance_musique_->programChange(kChannel - 1, kInstrument - 1, 0, 0);
}

void Form_instrument::envoyer_note(qint16 channel, const NoteMessage& message)
{
    if (!performance_musique_)
        return;
    if (message.bFlags & kNoteOn)
        performance_musique_->noteOn(channel - 1, message.bMidiValue, message.bVelocity,
                                     duree_en_ms(message.mtDuration));
    else
        performance_musique_->noteOff(channel - 1, message.bMidiValue);
}

void Form_instrument::jouer_note(qint16 channel, quint8 note, qint32 duration)
{
    NoteMessage message;
    message.bVelocity = velocite_note;
    message.bFlags = kNoteOn;
    message.mtDuration = duration;
    message.bMidiValue = note;
    envoyer_note(channel, message);
}

void Form_instrument::note_MD_Click(int midi)
{
    envoyer_patch();
    jouer_note(kChannel, static_cast<quint8>(midi), kKeyPressDuration);
}

void Form_instrument::note_MU_Click(int midi)
{
    NoteMessage message;
    message.bMidiValue = static_cast<quint8>(midi);
    envoyer_note(kChannel, message);
}

void Form_instrument::jouer_note_a_trouver(const QString& caption)
{
    envoyer_patch();
    // The highest key number a staff game's Label_note may sound.
    constexpr int kLastNoteToFind = 39;
    // Compared as text: "7" sounds, "07" and " 7" do not.
    for (int n = 1; n <= kLastNoteToFind; ++n) {
        if (caption == platform::str(n)) {
            jouer_note(kChannel, static_cast<quint8>(note_midi_de_touche(n)), kNoteToFindDuration);
            return;
        }
    }
}

void Form_instrument::Command_pp_Click()
{
    // Only the game screen presses this button; a note action never loads a screen.
    const auto* pp = platform::loaded<games::staff_keyboard::Form_pp>();
    jouer_note_a_trouver(pp ? pp->Label_note.caption() : QString());
}

void Form_instrument::Command_pn_Click()
{
    const auto* pn = platform::loaded<games::staff_name::Form_pn>();
    jouer_note_a_trouver(pn ? pn->Label_note.caption() : QString());
}

} // namespace media
