#include "media/piano_keys.h"

#include "media/form_instrument.h"
#include "platform/forms.h"

#include <array>

namespace media {

namespace {

#define TV_KEY_STEM(number, widget, note) #note,
const std::array<const char*, kKeyCount> kStems{TV_PIANO_KEYS(TV_KEY_STEM)};
#undef TV_KEY_STEM

// Note names by the key's place in its octave, counted from fa (key 1).
const std::array<const char*, 12> kNotes{"fa", "solb", "sol", "lab", "la", "sib",
                                         "si", "do",   "reb", "re",  "mib", "mi"};

bool isKey(int key)
{
    return key >= 1 && key <= kKeyCount;
}

} // namespace

QString noteOfKey(int key)
{
    if (!isKey(key))
        return {};
    return QString::fromLatin1(kNotes[static_cast<size_t>((key - 1) % 12)]);
}

QString noteButtonStem(int key)
{
    return isKey(key) ? QString::fromLatin1(kStems[static_cast<size_t>(key - 1)]) : QString();
}

platform::CommandButton& noteOnButton(int key)
{
    return platform::form<Form_instrument>().boutonMD(key);
}

platform::CommandButton& noteOffButton(int key)
{
    return platform::form<Form_instrument>().boutonMU(key);
}

void startKeyNote(int key)
{
    if (isKey(key))
        noteOnButton(key).setValue(true);
}

void stopKeyNote(int key)
{
    if (isKey(key))
        noteOffButton(key).setValue(true);
}

} // namespace media
