#pragma once
// A note synthesizer for tests: it records every call and sounds nothing.

#include "platform/audio/note_synth.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// describe() of every call, in order.
QStringList describe(const QList<NoteSynthCall>& calls);

// Records every call and sounds nothing. Every synth made by the maker of installFactory()
// records into one shared log, which outlives the synths (a screen may delete its synth).
class RecordingNoteSynth final : public NoteSynth {
public:
    using Log = QList<NoteSynthCall>;

    // startError not empty: start() fails with that message.
    explicit RecordingNoteSynth(std::shared_ptr<Log> log = std::make_shared<Log>(),
                                QString startError = {});

    // Puts a maker of recording synths that share the returned log in place of the real
    // synthesizer (services().noteSynth).
    static std::shared_ptr<Log> installFactory(const QString& startError = {});

    const Log& calls() const { return *log_; }
    std::shared_ptr<Log> log() const { return log_; }
    bool started() const { return started_; }

    bool start(const QString& soundFontPath, QString* error) override;
    void programChange(int channel, int program, int bankMsb, int bankLsb) override;
    void noteOn(int channel, int key, int velocity, int durationMs) override;
    void noteOff(int channel, int key) override;
    void allNotesOff() override;
    void stop() override;
    QString settingsReport() const override;

private:
    std::shared_ptr<Log> log_;
    QString startError_;
    bool started_ = false;
};

} // namespace platform
