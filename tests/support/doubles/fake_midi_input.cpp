/*
 * Simulates MIDI input devices for tests. A shared FakeMidiSystem holds, under its mutex, the
 * device list, the devices set to fail, a log of calls and the inputs open now. Each FakeMidiInput
 * that opens a device registers itself with the system and starts a worker thread. send() finds
 * that input by device and appends to its queue, and the thread passes each message to the
 * callback in order. waitDelivered() waits on each open input until its queue is empty and no
 * callback is running, while close() unregisters the input, then stops and joins its thread,
 * dropping queued messages.
 */
#include "support/doubles/fake_midi_input.h"

#include "platform/services.h"

#include <algorithm>

namespace platform {

// ------------------------------------------------------------------------------ the system

FakeMidiSystem::FakeMidiSystem(QStringList devices) : devices_(std::move(devices)) {}

void FakeMidiSystem::setDevices(const QStringList& names)
{
    std::lock_guard lock(mutex_);
    devices_ = names;
}

void FakeMidiSystem::setOpenFails(int device, bool fails)
{
    std::lock_guard lock(mutex_);
    if (fails)
        failing_.insert(device);
    else
        failing_.remove(device);
}

QStringList FakeMidiSystem::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

int FakeMidiSystem::opens() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const QString& c) {
        // A failed attempt is logged as "open <n> failed", which also starts with "open ", so the
        // suffix check counts only successes: "open 2" counts and "open 5 failed" does not.
        return c.startsWith(QLatin1String("open ")) && !c.endsWith(QLatin1String("failed"));
    }));
}

int FakeMidiSystem::closes() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [](const QString& c) { return c.startsWith(QLatin1String("close ")); }));
}

QList<int> FakeMidiSystem::openDevices() const
{
    std::lock_guard lock(mutex_);
    QList<int> devices;
    // open_ gains an entry on each successful open and loses it on close, so this lists devices in
    // the order they were opened.
    for (const FakeMidiInput* input : open_)
        devices << input->device_;
    return devices;
}

bool FakeMidiSystem::send(int device, const QList<quint32>& messages)
{
    std::lock_guard lock(mutex_);
    for (FakeMidiInput* input : open_) {
        // Only the first registered input with this device receives the messages.
        if (input->device_ == device) {
            // The system mutex is held here, and close() needs it to unregister, so the input
            // cannot leave open_ while it is being handed messages.
            input->enqueue(messages);
            return true;
        }
    }
    return false;
}

void FakeMidiSystem::waitDelivered()
{
    std::lock_guard lock(mutex_);
    // Holding the system mutex during the waits keeps inputs from opening or closing until every
    // input is idle.
    for (FakeMidiInput* input : open_)
        input->waitIdle();
}

// Callers must already hold mutex_, because record() does not lock it.
void FakeMidiSystem::record(const QString& call)
{
    calls_ << call;
}

// ------------------------------------------------------------------------------- the input

FakeMidiInput::FakeMidiInput(std::shared_ptr<FakeMidiSystem> system) : system_(std::move(system)) {}

FakeMidiInput::~FakeMidiInput()
{
    // The thread is stopped and joined before the members it uses are destroyed.
    close();
}

std::shared_ptr<FakeMidiSystem> FakeMidiInput::installFactory(const QStringList& devices)
{
    auto system = std::make_shared<FakeMidiSystem>(devices);
    // Each call of the maker builds a new input on the same system, so one test sees the calls of
    // every input.
    services().midiInput = [system] { return std::make_unique<FakeMidiInput>(system); };
    return system;
}

QStringList FakeMidiInput::deviceNames()
{
    std::lock_guard lock(system_->mutex_);
    system_->record(QStringLiteral("list"));
    return system_->devices_;
}

bool FakeMidiInput::open(int device, MessageCallback onMessage, QString* error)
{
    // Any device already open is closed first, so an input has at most one thread and one entry in
    // open_.
    close();
    {
        std::lock_guard lock(system_->mutex_);
        // With three devices, indices 0 to 2 pass and 3 fails, as does any device marked by
        // setOpenFails().
        if (device < 0 || device >= system_->devices_.size() || system_->failing_.contains(device)) {
            system_->record(QStringLiteral("open %1 failed").arg(device));
            if (error)
                *error = QStringLiteral("device %1 cannot be opened").arg(device);
            return false;
        }
        system_->record(QStringLiteral("open %1").arg(device));
        device_ = device;
        onMessage_ = std::move(onMessage);
        // An earlier close() left stopping_ true, and without this reset the new thread would exit
        // at once.
        stopping_ = false;
        queue_.clear();
        // The thread starts before registration, and both happen under the system lock, so send()
        // only reaches inputs whose thread exists.
        thread_ = std::thread([this] { run(); });
        system_->open_.push_back(this);
    }
    return true;
}

void FakeMidiInput::close()
{
    // A joinable thread marks an open input, so closing a closed input does nothing and logs no
    // "close".
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(system_->mutex_);
        auto& open = system_->open_;
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
        system_->record(QStringLiteral("close %1").arg(device_));
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Undelivered messages are dropped, but a callback that is already running finishes before
        // join() returns.
        queue_.clear();
    }
    changed_.notify_all();
    thread_.join();
    // This is cleared only after join(), because the thread may call it until then.
    onMessage_ = nullptr;
    device_ = -1;
}

bool FakeMidiInput::isOpen() const
{
    return thread_.joinable();
}

void FakeMidiInput::enqueue(const QList<quint32>& messages)
{
    {
        std::lock_guard lock(mutex_);
        queue_.insert(queue_.end(), messages.begin(), messages.end());
    }
    changed_.notify_all();
}

void FakeMidiInput::waitIdle()
{
    std::unique_lock lock(mutex_);
    // This returns once the queue is drained and the callback has returned, or at once if the
    // input is stopping.
    changed_.wait(lock, [this] { return stopping_ || (queue_.empty() && !delivering_); });
}

void FakeMidiInput::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            break;
        const quint32 message = queue_.front();
        queue_.pop_front();
        // The flag stops waitIdle() from returning between the pop and the end of the callback.
        delivering_ = true;
        // Unlocking around the callback keeps enqueue() and waitIdle() from blocking while it
        // runs.
        lock.unlock();
        onMessage_(message);
        lock.lock();
        delivering_ = false;
        // Waking waiters only when the queue runs dry is enough, because waitIdle() waits for
        // exactly that.
        if (queue_.empty())
            changed_.notify_all();
    }
    // Leaving the loop wakes any waitIdle(), and stopping_ meets its condition.
    delivering_ = false;
    changed_.notify_all();
}

} // namespace platform
