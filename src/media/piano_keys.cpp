/*
 * Maps keys 1 to 40 to their note names, button stems and note player buttons. A key's note is
 * started or stopped by setting the value of its button on the Form_instrument that platform::form
 * returns.
 */
#include "media/piano_keys.h"

#include "media/form_instrument.h"
#include "platform/forms.h"

#include <array>

namespace media {

namespace {

#define TV_KEY_STEM(number, widget, note) #note,
// Kept in key order, so key k's stem sits at index k - 1.
const std::array<const char*, kKeyCount> kStems{TV_PIANO_KEYS(TV_KEY_STEM)};
#undef TV_KEY_STEM

// Note names by the key's place in its octave, counted from fa (key 1).
const std::array<const char*, 12> kNotes{"fa", "solb", "sol", "lab", "la", "sib",
                                         "si", "do",   "reb", "re",  "mib", "mi"};

bool est_touche(int key)
{
    return key >= 1 && key <= kKeyCount;
}

} // namespace

QString note_de_touche(int key)
{
    if (!est_touche(key))
        return {};
    // For example, key 14: (14 - 1) % 12 = 1, which gives "solb".
    return QString::fromLatin1(kNotes[static_cast<size_t>((key - 1) % 12)]);
}

QString racine_boutons_note(int key)
{
    return est_touche(key) ? QString::fromLatin1(kStems[static_cast<size_t>(key - 1)]) : QString();
}

platform::CommandButton& bouton_md_de_touche(int key)
{
    return platform::form<Form_instrument>().bouton_md(key);
}

platform::CommandButton& bouton_mu_de_touche(int key)
{
    return platform::form<Form_instrument>().bouton_mu(key);
}

void demarrer_note_touche(int key)
{
    if (est_touche(key))
        bouton_md_de_touche(key).setValue(true);
}

void arreter_note_touche(int key)
{
    if (est_touche(key))
        bouton_mu_de_touche(key).setValue(true);
}

} // namespace media
