/*
 * Provides a test double for the sound-effect player that appends each call to a shared log. Error
 * strings given to the constructor decide whether init() and play() fail. A successful init()
 * opens the player, close() shuts it, and play() checks that state before applying its own error.
 */
#include "support/doubles/recording_effect_player.h"

#include "platform/services.h"

namespace platform {

QStringList describe(const QList<EffectPlayerCall>& calls)
{
    QStringList lines;
    for (const EffectPlayerCall& call : calls)
        lines << describe(call);
    return lines;
}

RecordingEffectPlayer::RecordingEffectPlayer(std::shared_ptr<Log> log, QString initError, QString playError)
    : log_(std::move(log)), initError_(std::move(initError)), playError_(std::move(playError))
{
}

std::shared_ptr<RecordingEffectPlayer::Log> RecordingEffectPlayer::installFactory(const QString& initError,
                                                                                  const QString& playError)
{
    auto log = std::make_shared<Log>();
    // The lambda captures the log and both errors by value, so every player it makes writes to the
    // same log with the same failures.
    services().effectPlayer = [log, initError, playError] {
        return std::make_unique<RecordingEffectPlayer>(log, initError, playError);
    };
    return log;
}

bool RecordingEffectPlayer::init(QString* error)
{
    // The call is logged before its outcome is decided, so failed calls also appear in the log.
    log_->append({.kind = EffectPlayerCall::Kind::Init});
    open_ = initError_.isEmpty();
    if (!open_ && error)
        *error = initError_;
    return open_;
}

bool RecordingEffectPlayer::play(const QByteArray& wavBytes, QString* error)
{
    log_->append({.kind = EffectPlayerCall::Kind::Play, .wav = wavBytes});
    // A closed player takes precedence over playError: play() before init() fails with
    // effectPlayerNotOpenError() even when playError is empty.
    const QString failure = !open_ ? effectPlayerNotOpenError() : playError_;
    if (failure.isEmpty())
        return true;
    if (error)
        *error = failure;
    return false;
}

void RecordingEffectPlayer::stop()
{
    log_->append({.kind = EffectPlayerCall::Kind::Stop});
}

void RecordingEffectPlayer::setMasterVolumeDb(double db)
{
    log_->append({.kind = EffectPlayerCall::Kind::SetMasterVolumeDb, .volumeDb = db});
}

void RecordingEffectPlayer::close()
{
    log_->append({.kind = EffectPlayerCall::Kind::Close});
    open_ = false;
}

} // namespace platform
