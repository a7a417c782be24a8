/*
 * Builds the effect player, from the maker a test put in services() when there is one, else SDL's,
 * and wraps it in the sound log; it also gives the texts that the player and the log use.
 */
#include "platform/audio/effect_player.h"

#include "platform/audio/sdl_effect_player.h"
#include "platform/audio/sound_log.h"
#include "platform/services.h"

namespace platform {

std::unique_ptr<EffectPlayer> makeEffectPlayer()
{
    const auto& replacement = services().effectPlayer;
    return withSoundLog(replacement ? replacement() : std::make_unique<SdlEffectPlayer>());
}

QString effectPlayerNotOpenError()
{
    return QStringLiteral("the sound-effect player is not open");
}

QString describe(const EffectPlayerCall& call)
{
    using Kind = EffectPlayerCall::Kind;
    switch (call.kind) {
    case Kind::Init:
        return QStringLiteral("init");
    case Kind::Play:
        return QStringLiteral("play %1 bytes").arg(call.wav.size());
    case Kind::Stop:
        return QStringLiteral("stop");
    case Kind::SetMasterVolumeDb:
        return QStringLiteral("setMasterVolumeDb %1").arg(call.volumeDb);
    case Kind::Close:
        return QStringLiteral("close");
    }
    // Reached only for a kind value outside the enum, which gives an empty text.
    return {};
}

} // namespace platform
