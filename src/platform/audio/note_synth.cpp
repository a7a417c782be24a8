/*
 * Builds the synthesizer that screens use: a test's maker when services().noteSynth holds one,
 * else FluidNoteSynth, passed through withSoundLog either way; also writes one synthesizer call as
 * a line of text.
 */
#include "platform/audio/note_synth.h"

#include "platform/audio/fluid_note_synth.h"
#include "platform/audio/sound_log.h"
#include "platform/services.h"

namespace platform {

std::unique_ptr<NoteSynth> makeNoteSynth()
{
    const auto& replacement = services().noteSynth;
    // An empty maker falls back to the real synthesizer.
    return withSoundLog(replacement ? replacement() : std::make_unique<FluidNoteSynth>());
}

QString describe(const NoteSynthCall& call)
{
    using Kind = NoteSynthCall::Kind;
    switch (call.kind) {
    case Kind::Start:
        return QStringLiteral("start %1").arg(call.soundFontPath);
    case Kind::ProgramChange:
        return QStringLiteral("programChange %1 %2 %3 %4")
            .arg(call.channel)
            .arg(call.program)
            .arg(call.bankMsb)
            .arg(call.bankLsb);
    // For example, channel 0, key 60, velocity 100, 500 ms gives "noteOn 0 60 100 500".
    case Kind::NoteOn:
        return QStringLiteral("noteOn %1 %2 %3 %4")
            .arg(call.channel)
            .arg(call.key)
            .arg(call.velocity)
            .arg(call.durationMs);
    case Kind::NoteOff:
        return QStringLiteral("noteOff %1 %2").arg(call.channel).arg(call.key);
    case Kind::AllNotesOff:
        return QStringLiteral("allNotesOff");
    case Kind::Stop:
        return QStringLiteral("stop");
    }
    // Reached only by a kind outside the six listed; gives an empty string.
    return {};
}

} // namespace platform
