#include "platform/midi/rtmidi_input.h"

#include "platform/services.h"

#include <QDebug>
#include <QRegularExpression>

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <chrono>
#include <csignal>
#include <exception>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

// ALSA's header declares snd_lib_error_set_local outside its extern "C" block (ALSA 1.2.8), so
// that C++ would look for a mangled name the library does not have: the C function, under a
// name of its own.
extern "C" snd_local_error_handler_t tvAlsaSetLocalErrorHandler(snd_local_error_handler_t handler) __asm__(
    "snd_lib_error_set_local");

namespace platform {

namespace {
// How the program shows itself in the sequencer (`aconnect -l`) and to the JACK server.
constexpr const char* kClientName = "Tastevolo";
constexpr const char* kPortName = "Tastevolo input";
// The client that only asks the JACK server whether it answers and what ports it has: it never
// joins the server's graph.
constexpr const char* kJackCheckName = "Tastevolo check";
// The device of ALSA's sequencer, named in the line that says why it is not used.
constexpr const char* kSequencerDevice = "/dev/snd/seq";
// How long a JACK server that has just started is given to start its clock.
constexpr auto kJackClockWait = std::chrono::seconds(2);

void dropAlsaMessage(const char*, int, const char*, int, const char*, va_list) {}

// While one lives, what ALSA would print for this thread goes nowhere: the sequencer's
// failures come back in the results of its calls, and the program tells them in its own words.
// The handler is this thread's only, so the sound outputs (FluidSynth and SDL also go through
// ALSA, on threads of their own) keep ALSA's messages as they were.
class QuietAlsa {
public:
    QuietAlsa() : previous_(tvAlsaSetLocalErrorHandler(&dropAlsaMessage)) {}
    ~QuietAlsa() { tvAlsaSetLocalErrorHandler(previous_); }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    snd_local_error_handler_t previous_;
};

// RtMidi prints an error of its constructor on std::cerr before throwing it (an error callback
// can only be set once the object exists), and its JACK backend only warns there when its
// client cannot be opened: while one lives, that text is kept here instead. Nothing else in
// the program writes to std::cerr.
class QuietCerr {
public:
    QuietCerr() : previous_(std::cerr.rdbuf(kept_.rdbuf())) {}
    ~QuietCerr() { std::cerr.rdbuf(previous_); }
    QuietCerr(const QuietCerr&) = delete;
    QuietCerr& operator=(const QuietCerr&) = delete;

    std::string text() const { return kept_.str(); }

private:
    std::stringstream kept_;
    std::streambuf* previous_;
};

int openAndCloseSequencer()
{
    QuietAlsa quiet;
    snd_seq_t* seq = nullptr;
    // As RtMidi opens it.
    const int result = snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    if (result < 0)
        return result;
    snd_seq_close(seq);
    return 0;
}

void dropJackMessage(const char*) {}

// Before the program's first call to libjack, once. Its errors (no server to connect to, above
// all) and notices would go to standard error: they go nowhere. Its threads write to the
// server's socket: when the server goes away, the write is to fail, not to end the program with
// SIGPIPE (unless the program already handles that signal itself). Nothing else in the program
// uses JACK.
void prepareJack()
{
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(&dropJackMessage);
        jack_set_info_function(&dropJackMessage);
        struct sigaction pipe {};
        if (sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL) {
            pipe.sa_handler = SIG_IGN;
            sigaction(SIGPIPE, &pipe, nullptr);
        }
    });
}

bool jackServerAnswers()
{
    prepareJack();
    jack_status_t status{};
    // Never starts a server: without one, it fails at once.
    jack_client_t* client = jack_client_open(kJackCheckName, JackNoStartServer, &status);
    if (!client)
        return false;
    // A server that has just started takes clients before it has a sample rate.
    const auto until = std::chrono::steady_clock::now() + kJackClockWait;
    bool running = jack_get_sample_rate(client) > 0;
    while (!running && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        running = jack_get_sample_rate(client) > 0;
    }
    jack_client_close(client);
    return running;
}

// The full names of the JACK server's MIDI output ports, in its order (as RtMidi lists them),
// asked of a client that never joins the server's graph; nothing when no server answers.
std::optional<std::vector<std::string>> jackOutputPorts()
{
    prepareJack();
    jack_status_t status{};
    jack_client_t* client = jack_client_open(kJackCheckName, JackNoStartServer, &status);
    if (!client)
        return std::nullopt;
    std::vector<std::string> names;
    if (const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
        for (const char** port = ports; *port; ++port)
            names.emplace_back(*port);
        jack_free(ports);
    }
    jack_client_close(client);
    return names;
}

// The MIDI systems as every input of the run sees them.
struct Systems {
    std::mutex mutex;
    bool told = false;

    static Systems& get()
    {
        static Systems systems;
        return systems;
    }

    int reachSequencer()
    {
        const auto& check = services().sequencerCheck;
        return check ? check() : openAndCloseSequencer();
    }

    bool reachJack()
    {
        const auto& check = services().jackCheck;
        return check ? check() : jackServerAnswers();
    }

    // Standard error hears which MIDI system serves, or why none does, once a run.
    void tellOnce(const QString& line)
    {
        {
            std::lock_guard lock(mutex);
            if (told)
                return;
            told = true;
        }
        qInfo().noquote() << line;
    }
};

QString sequencerRefused(int error)
{
    return QStringLiteral("no MIDI sequencer could be opened (%1: %2)")
        .arg(QLatin1String(kSequencerDevice), QString::fromLocal8Bit(snd_strerror(error)));
}

// RtMidi's text without the name of its function ("MidiInAlsa::initialize: ").
QString withoutRtMidiPlace(const char* text)
{
    static const QRegularExpression place(QStringLiteral("^\\S+::\\S+:\\s*"));
    return QString::fromLocal8Bit(text).trimmed().remove(place);
}

// "<client>:<port>" as a player reads it: the port's name, after its client's name when the
// port's name does not begin with it. Without a colon, the whole name.
QString clientAndPort(const QString& name)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return name;
    const QString client = name.left(colon).trimmed();
    const QString port = name.mid(colon + 1).trimmed();
    if (port.isEmpty())
        return client;
    if (client.isEmpty() || port.startsWith(client))
        return port;
    return client + QStringLiteral(": ") + port;
}
} // namespace

RtMidiInput::RtMidiInput() = default;

RtMidiInput::~RtMidiInput()
{
    close();
    // Its destructor closes the client, which stops the library's threads.
    in_.reset();
}

RtMidiInput::Choice RtMidiInput::choose(int sequencer, bool jackAnswers)
{
    if (sequencer >= 0)
        return {System::AlsaSequencer, QStringLiteral("MIDI input: ALSA sequencer"), {}};
    const QString refused = sequencerRefused(sequencer);
    if (jackAnswers)
        return {System::Jack, QStringLiteral("MIDI input: JACK, as ") + refused, refused};
    return {System::Off, QStringLiteral("MIDI input: off, ") + refused, refused};
}

bool RtMidiInput::connect()
{
    if (system_ != System::Off)
        return true;
    Systems& systems = Systems::get();
    // The sequencer is asked first, for the reason RtMidi does not give (its own text would
    // only say that it could not create its client); a JACK server only when it refuses.
    const int sequencer = systems.reachSequencer();
    const Choice choice = choose(sequencer, sequencer < 0 && systems.reachJack());
    if (choice.system == System::Off) {
        lastError_ = choice.refusal;
        systems.tellOnce(choice.line);
        return false;
    }
    if (choice.system == System::Jack) {
        // The program's own client joins the server's graph only while a port is open.
        prepareJack();
        systems.tellOnce(choice.line);
        system_ = System::Jack;
        return true;
    }
    QString why;
    in_ = makeRtMidiIn(RtMidi::LINUX_ALSA, &why);
    if (!in_) {
        lastError_ = QStringLiteral("the MIDI sequencer could not be set up%1")
                         .arg(why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why));
        systems.tellOnce(QStringLiteral("MIDI input: off, ") + lastError_);
        return false;
    }
    systems.tellOnce(choice.line);
    system_ = System::AlsaSequencer;
    return true;
}

std::unique_ptr<RtMidiIn> RtMidiInput::makeRtMidiIn(RtMidi::Api api, QString* why)
{
    std::unique_ptr<RtMidiIn> in;
    std::string warned;
    {
        QuietAlsa quietAlsa;
        QuietCerr quietRtMidi;
        try {
            // Each backend by its name: left to choose, RtMidi gives up at ALSA's failure.
            in = std::make_unique<RtMidiIn>(api, kClientName);
        } catch (const std::exception& e) {
            *why = withoutRtMidiPlace(e.what());
        } catch (...) {
        }
        warned = quietRtMidi.text();
    }
    // Its JACK backend only warns when it cannot reach the server (gone since it answered).
    if (in && api == RtMidi::UNIX_JACK && !warned.empty()) {
        *why = withoutRtMidiPlace(warned.c_str());
        return nullptr;
    }
    if (!in)
        return nullptr;
    try {
        // From now on RtMidi reports its errors here instead of throwing them.
        in->setErrorCallback(&RtMidiInput::reportError, this);
        // Set once for the object's life: JACK's process cycle may still be reading it while a
        // port closes, so it is never taken back; receive() hands a message on only while a
        // port is open.
        in->setCallback(&RtMidiInput::receive, this);
        // System exclusive, timing and active sensing are not wanted.
        in->ignoreTypes(true, true, true);
    } catch (...) {
        *why = QStringLiteral("its input could not be set up");
        return nullptr;
    }
    return in;
}

void RtMidiInput::jackServerGone()
{
    close();
    // The next use looks for a MIDI system again.
    system_ = System::Off;
}

void RtMidiInput::reportError(RtMidiError::Type type, const std::string& text, void* self)
{
    auto* input = static_cast<RtMidiInput*>(self);
    if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING)
        input->lastError_ = QString::fromLocal8Bit(text.c_str());
}

QStringList RtMidiInput::deviceNames()
{
    QStringList names;
    if (!connect())
        return names;
    if (system_ == System::Jack) {
        const std::optional<std::vector<std::string>> ports = jackOutputPorts();
        if (!ports) {
            jackServerGone();
            return names;
        }
        for (const std::string& port : *ports)
            names << readableJackName(port);
        return names;
    }
    try {
        const unsigned int count = in_->getPortCount();
        for (unsigned int i = 0; i < count; ++i)
            // A name that cannot be read comes back empty.
            names << readableName(in_->getPortName(i));
    } catch (...) {
        names.clear();
    }
    return names;
}

QString RtMidiInput::readableName(const std::string& rtMidiName)
{
    QString name = QString::fromLocal8Bit(rtMidiName.c_str()).trimmed();
    static const QRegularExpression address(QStringLiteral("\\s+\\d+:\\d+$"));
    name.remove(address);
    return clientAndPort(name);
}

QString RtMidiInput::readableJackName(const std::string& rtMidiName)
{
    const QString name = QString::fromLocal8Bit(rtMidiName.c_str()).trimmed();
    // The bridge's ports: "a2j:<ALSA client> [<client number>] (capture): <ALSA port>".
    static const QRegularExpression bridged(
        QStringLiteral("^a2j:\\s*(.*\\S)\\s+\\[\\d+\\]\\s+\\(capture\\):\\s*(.*)$"));
    if (const QRegularExpressionMatch m = bridged.match(name); m.hasMatch())
        return clientAndPort(m.captured(1) + QLatin1Char(':') + m.captured(2));
    return clientAndPort(name);
}

bool RtMidiInput::open(int device, MessageCallback onMessage, QString* error)
{
    close();
    lastError_.clear();
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!connect())
        return fail(lastError_);
    if (device < 0)
        return fail(QStringLiteral("No MIDI device was chosen."));
    unsigned int port = static_cast<unsigned int>(device);
    if (system_ == System::Jack) {
        // The port listed at that place now, found again in the list of the program's client,
        // which joins the server's graph until the port closes.
        const std::optional<std::vector<std::string>> ports = jackOutputPorts();
        if (!ports) {
            jackServerGone();
            return fail(QStringLiteral("The JACK server no longer answers."));
        }
        if (device >= static_cast<int>(ports->size()))
            return fail(QStringLiteral("The MIDI device is gone."));
        QString why;
        in_ = makeRtMidiIn(RtMidi::UNIX_JACK, &why);
        if (!in_)
            return fail(QStringLiteral("The JACK server could not be used (%1).").arg(why));
        bool found = false;
        try {
            for (unsigned int i = 0, count = in_->getPortCount(); i < count && !found; ++i) {
                found = in_->getPortName(i) == ports->at(static_cast<size_t>(device));
                port = i;
            }
        } catch (...) {
        }
        if (!found) {
            in_.reset();
            return fail(QStringLiteral("The MIDI device is gone."));
        }
    }
    {
        std::lock_guard lock(delivering_);
        onMessage_ = std::move(onMessage);
    }
    try {
        in_->openPort(port, kPortName);
    } catch (const std::exception& e) {
        lastError_ = QString::fromLocal8Bit(e.what());
    } catch (...) {
        lastError_ = QStringLiteral("The MIDI device could not be opened.");
    }
    if (!in_->isPortOpen()) {
        {
            std::lock_guard lock(delivering_);
            onMessage_ = nullptr;
        }
        if (system_ == System::Jack)
            in_.reset();
        return fail(lastError_.isEmpty() ? QStringLiteral("The MIDI device could not be opened.") : lastError_);
    }
    open_ = true;
    return true;
}

void RtMidiInput::receive(double, std::vector<unsigned char>* message, void* self)
{
    auto* input = static_cast<RtMidiInput*>(self);
    if (!message || message->empty() || message->size() > 3)
        return;
    const auto byte = [&](size_t i) { return i < message->size() ? (*message)[i] : quint8(0); };
    std::lock_guard lock(input->delivering_);
    if (input->onMessage_)
        input->onMessage_(packMidiMessage(byte(0), byte(1), byte(2)));
}

void RtMidiInput::close()
{
    if (!open_ || !in_)
        return;
    open_ = false;
    try {
        // With ALSA, closing the port joins RtMidi's input thread; with JACK, the port leaves
        // the server's graph, and a process cycle already running may still deliver.
        in_->closePort();
    } catch (...) {
        qWarning("The MIDI input did not close cleanly.");
    }
    {
        // Waits for a message being handed on: none reaches the callback after this.
        std::lock_guard lock(delivering_);
        onMessage_ = nullptr;
    }
    // The program's JACK client leaves the graph with its port (its destructor stops its
    // process thread).
    if (system_ == System::Jack)
        in_.reset();
}

bool RtMidiInput::isOpen() const
{
    return open_;
}

void RtMidiInput::forgetToldFailure()
{
    Systems& systems = Systems::get();
    std::lock_guard lock(systems.mutex);
    systems.told = false;
}

} // namespace platform
