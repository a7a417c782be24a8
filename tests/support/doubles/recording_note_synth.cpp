/*
 * Provides a test double for the note synthesizer that appends every call to a log held through a
 * shared_ptr, so the record survives the synth that wrote it. start() succeeds unless a start
 * error was given, and stop() clears the started state that settingsReport() reports. The note and
 * program calls only record.
 */
#include "support/doubles/recording_note_synth.h"

#include "platform/services.h"

namespace platform {

// Each call is formatted by the single-call describe() overload, in log order.
QStringList describe(const QList<NoteSynthCall>& calls)
{
    QStringList lines;
    for (const NoteSynthCall& call : calls)
        lines << describe(call);
    return lines;
}

RecordingNoteSynth::RecordingNoteSynth(std::shared_ptr<Log> log, QString startError)
    : log_(std::move(log)), startError_(std::move(startError))
{
}

std::shared_ptr<RecordingNoteSynth::Log> RecordingNoteSynth::installFactory(const QString& startError)
{
    auto log = std::make_shared<Log>();
    // Every synth made by the installed maker shares this log and the same start error.
    services().noteSynth = [log, startError] { return std::make_unique<RecordingNoteSynth>(log, startError); };
    return log;
}

bool RecordingNoteSynth::start(const QString& soundFontPath, QString* error)
{
    log_->append({.kind = NoteSynthCall::Kind::Start, .soundFontPath = soundFontPath});
    // started_ follows the last start() or stop(), and while startError_ is set every start()
    // fails and leaves it false.
    started_ = startError_.isEmpty();
    if (!started_ && error)
        *error = startError_;
    return started_;
}

void RecordingNoteSynth::programChange(int channel, int program, int bankMsb, int bankLsb)
{
    log_->append({.kind = NoteSynthCall::Kind::ProgramChange,
                  .channel = channel,
                  .program = program,
                  .bankMsb = bankMsb,
                  .bankLsb = bankLsb});
}

void RecordingNoteSynth::noteOn(int channel, int key, int velocity, int durationMs)
{
    // Notes are logged whether or not the synth was started, because nothing here checks started_.
    log_->append({.kind = NoteSynthCall::Kind::NoteOn,
                  .channel = channel,
                  .key = key,
                  .velocity = velocity,
                  .durationMs = durationMs});
}

void RecordingNoteSynth::noteOff(int channel, int key)
{
    log_->append({.kind = NoteSynthCall::Kind::NoteOff, .channel = channel, .key = key});
}

void RecordingNoteSynth::allNotesOff()
{
    log_->append({.kind = NoteSynthCall::Kind::AllNotesOff});
}

void RecordingNoteSynth::stop()
{
    log_->append({.kind = NoteSynthCall::Kind::Stop});
    started_ = false;
}

QString RecordingNoteSynth::settingsReport() const
{
    // The text depends only on started_, so after a failed start() or a stop() it reads "not
    // started".
    return started_ ? QStringLiteral("recording note synth (no sound)")
                    : QStringLiteral("recording note synth (not started)");
}

} // namespace platform
