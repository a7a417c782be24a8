// How soon a key sounds: the note synthesizer's note-on, rendered offline, and the buffer of the
// sound output that the real synthesizer opens.
#include <benchmark/benchmark.h>

#include <QFileInfo>

#include "platform/audio/fluid_note_synth.h"
#include "platform/audio/sdl_audio_device.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

using platform::FluidNoteSynth;

namespace {

const QString kSoundFont = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");

// One offline synthesizer for the note benchmarks: loading the SoundFont takes a while.
FluidNoteSynth* offlinePiano(benchmark::State& state)
{
    static FluidNoteSynth synth(FluidNoteSynth::Output::Offline);
    static QString error;
    static const bool started = [] {
        const bool ok = synth.start(kSoundFont, &error);
        synth.programChange(0, 0, 0, 0);
        return ok;
    }();
    if (!started) {
        state.SkipWithError(error.toUtf8().constData());
        return nullptr;
    }
    return &synth;
}

// The time the noteOn() call takes: when it returns the note is in the synthesizer, and the next
// block rendered carries it.
void BM_NoteOnCall(benchmark::State& state)
{
    FluidNoteSynth* synth = offlinePiano(state);
    if (!synth)
        return;
    std::vector<float> buffer(2 * 1024);
    int key = 41;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        synth->noteOn(0, key, 127, 10000);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        // Not timed: release the note and let the voices of earlier notes die away.
        synth->noteOff(0, key);
        synth->render(buffer.data(), 1024);
        key = key == 80 ? 41 : key + 1;
    }
}
// A fixed count: the untimed rendering between the calls costs far more than the calls.
BENCHMARK(BM_NoteOnCall)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// From the noteOn() call to the end of the first block that carries the note: the call and the
// rendering of one block, the work between a key press and its first samples.
void BM_NoteOnToFirstBlock(benchmark::State& state)
{
    FluidNoteSynth* synth = offlinePiano(state);
    if (!synth)
        return;
    std::vector<float> block(2 * FluidNoteSynth::blockFrames);
    std::vector<float> settle(2 * 1024);
    int key = 41;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        synth->noteOn(0, key, 127, 10000);
        synth->render(block.data(), FluidNoteSynth::blockFrames);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        synth->noteOff(0, key);
        synth->render(settle.data(), 1024);
        key = key == 80 ? 41 : key + 1;
    }
    state.counters["block_frames"] = FluidNoteSynth::blockFrames;
}
BENCHMARK(BM_NoteOnToFirstBlock)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The thread that renders, real-time as the piano's stream thread is, renders a block every
// 1.3 ms (a block's time) while another thread plays keys as the screens do (a program change, a
// note-on of 20 ms that the renderer ends, a note-off), with twelve busy loops beside them on a
// computer of eight cores: how long a block takes, from its start to its last sample. A block that
// waits for a lock that the key thread holds, while the busy loops keep that thread off the
// processors, takes far longer than one that does not. With the argument 1 the key thread runs at
// the lowest priority (SCHED_IDLE), as an interface thread of a computer that is busy with other
// work: it is preempted often and for long, in the middle of its calls too.
void BM_RenderBlockWhileKeysPlay(benchmark::State& state)
{
    FluidNoteSynth synth(FluidNoteSynth::Output::Offline);
    QString error;
    if (!synth.start(kSoundFont, &error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    constexpr int kBusyLoops = 12;
    constexpr auto kRun = std::chrono::seconds(3);
    const bool idleKeys = state.range(0) == 1;
    const auto blockTime =
        std::chrono::nanoseconds(1000000000LL * FluidNoteSynth::blockFrames / FluidNoteSynth::outputRate);
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::vector<std::thread> busy;
        for (int i = 0; i < kBusyLoops; ++i)
            busy.emplace_back([&stop] {
                volatile unsigned long n = 0;
                while (!stop.load(std::memory_order_relaxed))
                    n = n + 1;
            });
        std::atomic<int> keysPlayed{0};
        std::thread keys([&] {
            if (idleKeys) {
                sched_param idle{};
                pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
            }
            for (int key = 41; !stop.load(std::memory_order_relaxed); key = key == 80 ? 41 : key + 1) {
                synth.programChange(0, 0, 0, 0);
                synth.noteOn(0, key, 100, 20);
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                synth.noteOff(0, key == 41 ? 80 : key - 1);
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                ++keysPlayed;
            }
        });
        std::vector<double> us;
        us.reserve(4000);
        bool realtime = false;
        std::thread render([&] {
            sched_param param{};
            param.sched_priority = 5;
            realtime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
            std::vector<float> block(2 * FluidNoteSynth::blockFrames);
            const auto end = std::chrono::steady_clock::now() + kRun;
            for (auto next = std::chrono::steady_clock::now(); next < end; next += blockTime) {
                std::this_thread::sleep_until(next);
                const auto begin = std::chrono::steady_clock::now();
                synth.render(block.data(), FluidNoteSynth::blockFrames);
                us.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
            }
        });
        render.join();
        stop = true;
        keys.join();
        for (std::thread& t : busy)
            t.join();
        std::sort(us.begin(), us.end());
        const auto at = [&](double p) { return us.empty() ? 0.0 : us[std::size_t(p * double(us.size() - 1))]; };
        state.counters["blocks"] = double(us.size());
        state.counters["keys"] = keysPlayed.load();
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["p999_us"] = at(0.999);
        state.counters["max_us"] = at(1.0);
        state.counters["over_1ms"] = double(us.end() - std::upper_bound(us.begin(), us.end(), 1000.0));
        state.counters["realtime"] = realtime ? 1 : 0;
    }
}
BENCHMARK(BM_RenderBlockWhileKeysPlay)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The sound output's buffer for each driver the real synthesizer may use, as computed from what
// each is given, and what the output opened here reports back.
void BM_DeviceOutputLatency(benchmark::State& state)
{
    struct Opened {
        QString report;
        int reportedFrames = 0;
        int reportedRate = 0;
    };
    static const Opened opened = [] {
        if (!QFileInfo::exists(kSoundFont))
            return Opened{QStringLiteral("not opened: no SoundFont at %1").arg(kSoundFont)};
        FluidNoteSynth synth(FluidNoteSynth::Output::Device);
        QString error;
        if (!synth.start(kSoundFont, &error))
            return Opened{QStringLiteral("not opened: %1").arg(error)};
        Opened o{synth.settingsReport()};
        if (synth.driverName() == QLatin1String("sdl2")) {
            auto device = platform::SdlAudioDevice::acquire(nullptr);
            o.reportedFrames = device ? device->reportedBufferFrames() : 0;
            o.reportedRate = device ? device->reportedSampleRate() : 0;
        }
        return o;
    }();
    static bool printed = false;
    if (!printed) {
        printed = true;
        std::printf("Note output settings given to each driver (the synthesizer renders blocks of %d frames):\n",
                    FluidNoteSynth::blockFrames);
        for (const QString& driver : FluidNoteSynth::deviceDrivers())
            std::printf("  %s\n", qPrintable(FluidNoteSynth::describeOutput(driver, FluidNoteSynth::outputSettings(driver))));
        std::printf("Output opened here, as given and as reported back: %s\n", qPrintable(opened.report));
        std::fflush(stdout);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.report.size());
    state.counters["sample_rate"] = FluidNoteSynth::outputRate;
    for (const QString& driver : {QStringLiteral("alsa"), QStringLiteral("pulseaudio"), QStringLiteral("sdl2")}) {
        const platform::NoteOutputSettings s = FluidNoteSynth::outputSettings(driver);
        const QString name = driver == QLatin1String("pulseaudio") ? QStringLiteral("pulse") : driver;
        state.counters[(name + QStringLiteral("_ms_configured")).toStdString()] =
            1000.0 * FluidNoteSynth::deviceBufferFrames(driver, s) / s.sampleRate;
    }
    if (opened.reportedFrames > 0 && opened.reportedRate > 0)
        state.counters["sdl_ms_reported"] = 1000.0 * opened.reportedFrames / opened.reportedRate;
}
BENCHMARK(BM_DeviceOutputLatency)->Iterations(1);

} // namespace
