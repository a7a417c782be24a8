/*
 * Hands out the MIDI input, a test's maker first, and packs short messages into one number.
 */
#include "platform/midi/midi_input.h"

#include "platform/midi/rtmidi_input.h"
#include "platform/services.h"

namespace platform {

std::unique_ptr<MidiInput> makeMidiInput()
{
    const auto& replacement = services().midiInput;
    return replacement ? replacement() : std::make_unique<RtMidiInput>();
}

quint32 packMidiMessage(quint8 status, quint8 data1, quint8 data2)
{
    // Status 0x90 with data 60 and 100 packs as 0x643C90.
    return quint32(status) | (quint32(data1) << 8) | (quint32(data2) << 16);
}

} // namespace platform
