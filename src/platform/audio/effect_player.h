#pragma once
// The player of the short sound effects (PCM WAVE recordings held in memory).
//
// One effect sounds at a time: a new play cuts the effect still playing, and stop() silences the
// effect played last. Screens call makeEffectPlayer(), which gives the real player unless a test
// put another maker in place (services().effectPlayer, platform/services.h: a recording one, or
// one that fails).

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;

    // Opens the sound output. False, with the reason in *error (when not null), when it cannot.
    virtual bool init(QString* error) = 0;
    // Decodes and plays a PCM WAVE (8- or 16-bit, mono or stereo, any common rate). False, with the
    // reason, when the player is not open or the bytes do not play.
    virtual bool play(const QByteArray& wavBytes, QString* error) = 0;
    // Silences the effect played last; does nothing when none plays.
    virtual void stop() = 0;
    // Gain of everything the player plays, in decibels (0 = as recorded, -10 = 10 dB down).
    virtual void setMasterVolumeDb(double db) = 0;
    // Closes the sound output; harmless when not open.
    virtual void close() = 0;
};

// The real player (SdlEffectPlayer), or what services().effectPlayer makes.
std::unique_ptr<EffectPlayer> makeEffectPlayer();

// The reason play() gives when the player is not open.
QString effectPlayerNotOpenError();

// One call to an effect player, as the sound log writes it (and a test's recording player keeps
// it).
struct EffectPlayerCall {
    enum class Kind { Init, Play, Stop, SetMasterVolumeDb, Close };
    Kind kind = Kind::Init;
    QByteArray wav{};      // Play
    double volumeDb = 0;   // SetMasterVolumeDb

    bool operator==(const EffectPlayerCall&) const = default;
};

// "init", "play <size> bytes", "stop", "setMasterVolumeDb <db>", "close".
QString describe(const EffectPlayerCall& call);

} // namespace platform
