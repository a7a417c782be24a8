#pragma once
// A sound-effect player for tests: it records every call and plays nothing.

#include "platform/audio/effect_player.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// describe() of every call, in order.
QStringList describe(const QList<EffectPlayerCall>& calls);

// Records every call and plays nothing. Like the real player, play() fails unless init()
// succeeded (and until close()). Every player made by the maker of installFactory() records
// into one shared log, which outlives the players.
class RecordingEffectPlayer final : public EffectPlayer {
public:
    using Log = QList<EffectPlayerCall>;

    // initError not empty: init() fails with it. playError not empty: every play() fails with it.
    explicit RecordingEffectPlayer(std::shared_ptr<Log> log = std::make_shared<Log>(), QString initError = {},
                                   QString playError = {});

    // Puts a maker of recording players that share the returned log in place of the real player
    // (services().effectPlayer).
    static std::shared_ptr<Log> installFactory(const QString& initError = {}, const QString& playError = {});

    const Log& calls() const { return *log_; }
    std::shared_ptr<Log> log() const { return log_; }
    bool isOpen() const { return open_; }

    bool init(QString* error) override;
    bool play(const QByteArray& wavBytes, QString* error) override;
    void stop() override;
    void setMasterVolumeDb(double db) override;
    void close() override;

private:
    std::shared_ptr<Log> log_;
    QString initError_;
    QString playError_;
    bool open_ = false;
};

} // namespace platform
