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
// Opening and closing run on a thread of the output's own, one after the other in the order
// asked, never on the interface's: SDL's PulseAudio backend waits for the sound server without a
// limit of its own, so a server that hangs (a stopped process, one that accepts the connection and
// then answers nothing) would otherwise freeze every window. acquire() waits up to kOpenWaitMs
// for the opening; after that the device is handed out not ready yet, and plays once it opens.
// While an opening or a closing is under way, or the output is lost, ready() is false: the effects
// asked for meanwhile are dropped, and the piano renders nothing.
//
// A device that SDL reports removed (the sound server went away: SDL_AUDIODEVICEREMOVED, or its
// status stopped) is closed, with one line on standard error, and opened again on the same SDL
// driver every kRetryMs (a timer of the first acquirer's thread, which watches the device at that
// pace while it is held) until it opens; one line says so.
//
// An output that hangs instead (it draws no samples for kHangMs) gets one line, and one when it
// draws again. Nothing plays late after it: an effect is not started while the output draws no
// samples, one that could not start within kLateEffectMs of being asked is cut before it is heard,
// and the effect playing when it stopped drawing is cut when it draws again; the piano starts
// silent then, as after a loss (restarts()).

#include <QString>

#include <SDL_stdinc.h>

#include <memory>

class QTimer;
struct Mix_Chunk;

namespace platform {

class SdlAudioDevice {
public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;
    // About 20 ms, as the piano's ALSA output: less crackles on a busy computer.
    static constexpr int bufferFrames = 1024;
    // The pace at which a held device is checked, and opened again once lost.
    static constexpr int kRetryMs = 750;
    // How long acquire() waits for the output to open.
    static constexpr int kOpenWaitMs = 500;
    // How long the output may draw no samples before it counts as hung.
    static constexpr int kHangMs = 1000;
    // An effect that the output could not start within this long is not heard.
    static constexpr int kLateEffectMs = 150;

    // Fills `frames` frames of interleaved 16-bit stereo; runs on SDL's audio thread.
    using MusicSource = void (*)(void* data, Sint16* stereo, int frames);

    // The device, opened now if no one holds it. Null, with the reason in *error, when SDL's
    // audio cannot start. Where the opening takes more than kOpenWaitMs, the device is given not
    // ready, and opens (or is tried again) meanwhile. SDL is told to leave the program's signals
    // alone before it starts, so that SIGTERM and Ctrl+C still end the program.
    static std::shared_ptr<SdlAudioDevice> acquire(QString* error);
    // True while some user holds the device (also while it is lost).
    static bool isOpen();
    // How many times the output has started afresh since the program started: opened, opened
    // again after a loss, or drawing samples again after a hang. Read from any thread; the piano
    // starts silent when it changes.
    static int restarts();

    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Installs the source of the music stream (the piano); nullptr removes it. When this returns,
    // the previous source is no longer running.
    void setMusicSource(MusicSource source, void* data);

    // The output is open, not lost, and nothing is under way on its own thread: only then may
    // SDL_mixer be called from the interface's thread.
    bool ready() const;

    // Starts `chunk` on `channel` (ready() only): it sounds if the output starts it within
    // kLateEffectMs, else never. While the output draws no samples it is not started (true all
    // the same: the effect is dropped). False, with SDL's reason, when SDL_mixer refuses it.
    bool playChunk(int channel, Mix_Chunk* chunk, QString* error);
    // Frees a chunk that SDL_mixer loaded: at once where SDL_mixer may be called, else on the
    // output's thread after what is under way there.
    void freeChunk(Mix_Chunk* chunk);

    // What SDL reports back: the device's rate and channels (0 while not ready), and the frames
    // it asks for per callback (0 until the first callback).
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
    // says it gives; while not ready, that it is not open yet.
    QString describe() const;

private:
    SdlAudioDevice();
    // The timer's work: a finished opening taken, a removed device closed, a lost one opened
    // again, a hang said.
    void watch();

    std::unique_ptr<QTimer> watch_;
};

} // namespace platform
