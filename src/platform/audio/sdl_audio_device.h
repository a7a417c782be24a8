#pragma once
// The one SDL sound output of the program, shared by the sound effects and, when neither the
// sound server nor ALSA can be opened, the piano.
//
// SDL (with SDL_mixer on it) opens one output device per process; on some drivers (the dummy
// driver of the tests, several embedded ones) a second open fails with "Audio device already
// open". So every user acquires this device: the first acquire opens it, the last user to let go
// closes it. The effects play on SDL_mixer's channels; the piano renders into the mixer's music
// hook, mixed under them.
//
// The device always runs at exactly the format asked for (SDL converts if the hardware differs),
// so that the piano's synthesizer and the device agree on the sample rate.
//
// A device that SDL reports removed (the sound server went away: SDL_AUDIODEVICEREMOVED, or its
// status stopped) is closed, with one line on standard error, and opened again on the same SDL
// driver every kRetryMs from the interface's thread (a timer of the first acquirer's thread,
// which polls the device at that pace while it is held) until it opens; one line says so. While
// it is lost, lost() is true: the effects asked for meanwhile are dropped, and the piano renders
// nothing.

#include <QString>

#include <SDL_stdinc.h>

#include <memory>

class QTimer;

namespace platform {

class SdlAudioDevice {
public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;
    // About 20 ms, as the piano's ALSA output: less crackles on a busy computer.
    static constexpr int bufferFrames = 1024;
    // The pace at which a held device is checked, and opened again once lost.
    static constexpr int kRetryMs = 750;

    // Fills `frames` frames of interleaved 16-bit stereo; runs on SDL's audio thread.
    using MusicSource = void (*)(void* data, Sint16* stereo, int frames);

    // The open device, opened now if no one holds it. Null, with the reason in *error, when SDL's
    // audio cannot start. SDL is told to leave the program's signals alone before it starts, so
    // that SIGTERM and Ctrl+C still end the program.
    static std::shared_ptr<SdlAudioDevice> acquire(QString* error);
    // True while some user holds the device (also while it is lost).
    static bool isOpen();
    // How many times the device has been opened since the program started: one more each time it
    // is opened again after a loss. Read from any thread.
    static int openings();

    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Installs the source of the music stream (the piano); nullptr removes it. When this returns,
    // the previous source is no longer running.
    void setMusicSource(MusicSource source, void* data);

    // The device was removed and is not open again yet.
    bool lost() const;

    // What SDL reports back: the device's rate and channels, and the frames it asks for per
    // callback (0 until the first callback).
    int reportedSampleRate() const;
    int reportedChannels() const;
    int reportedBufferFrames() const;
    // Waits up to timeoutMs for the device's first callback; true when it came.
    bool waitForFirstCallback(int timeoutMs) const;
    // The largest sample magnitude (0 to 1) mixed since the last call; for checking that sound
    // reaches the output.
    double takePeak();
    // "sdl2 (dummy): asked 48000 Hz 16-bit stereo, buffer 1024 frames = 21.3 ms; SDL reports
    // 48000 Hz, 2 channels, buffer 1024 frames = 21.3 ms", and on a sound server what the server
    // says it gives.
    QString describe() const;

private:
    SdlAudioDevice();
    static void postMix(void* data, Uint8* stream, int len);
    static void music(void* data, Uint8* stream, int len);
    // Opens SDL's audio and the mixer on it, the hooks in place; closes them.
    static bool openMixer(QString* error);
    static void closeMixer();
    // The timer's work: a removed device is closed, a lost one opened again.
    void watch();

    std::unique_ptr<QTimer> watch_;
};

} // namespace platform
