#pragma once
// Headless kernel host for tests: builds a fresh kernel, adds processes, runs frames as
// fast as the machine allows (no pacing, no window) and records what processes saw.
#include "Vrek/Kernel/SKernel.h"
#include "tests/Host/TempDir.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testhost {

// One delivered event, or a destruction (event kDestroyed).
struct EventRecord {
    static constexpr int32_t kDestroyed = -1;
    std::string proc;
    int32_t event;
    int32_t arg;
    int32_t state; // the process's state when it saw the event
};

class EventLog {
public:
    void Add(const std::string& proc, int32_t event, int32_t arg, int32_t state) {
        m_entries.push_back({proc, event, arg, state});
    }
    void Clear() { m_entries.clear(); }
    const std::vector<EventRecord>& Entries() const { return m_entries; }
    // "Name:EVENT" per entry ("A:DRAW", "A:USER7", "A:~" for a destruction), in order;
    // with a filter, only the entries whose event passes it.
    std::vector<std::string>
    Lines(const std::function<bool(const EventRecord&)>& filter = {}) const;
    // Lines of one event kind only.
    std::vector<std::string> LinesOf(int32_t event) const;
    // Lines of one process only.
    std::vector<std::string> LinesFor(const std::string& proc) const;

    static std::string EventText(int32_t event);

private:
    std::vector<EventRecord> m_entries;
};

// A process that logs every event it receives and its destruction. Its INIT sets its
// name and the configured result; its KILL kills its children as the base does. Each
// handler calls the hook (when set) after logging, so tests can script actions.
class LoggingProc : public SProc {
public:
    using Hook = std::function<void(LoggingProc& self, int32_t event, int32_t arg)>;

    LoggingProc(EventLog* log, std::string name, int32_t initResult = 0)
        : m_log(log), m_procName(std::move(name)), m_initResult(initResult) {}
    ~LoggingProc() override;

    void SetHook(Hook hook) { m_hook = std::move(hook); }
    const std::string& ProcName() const { return m_procName; }

    void HandleDraw(int32_t arg) override { Saw(EVENT_DRAW, arg); }
    void HandleBegin(int32_t arg) override { Saw(EVENT_BEGIN, arg); }
    void HandleMain(int32_t arg) override { Saw(EVENT_MAIN, arg); }
    void HandleEnd(int32_t arg) override { Saw(EVENT_END, arg); }
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t arg) override { Saw(EVENT_DISPOSE, arg); }
    void HandleUser(int32_t event, SEventArg arg) override {
        Saw(event, static_cast<int32_t>(arg));
    }

private:
    void Saw(int32_t event, int32_t arg);

    EventLog* m_log;
    std::string m_procName;
    int32_t m_initResult;
    Hook m_hook;
};

// Owns the program's kernel for one test. The constructor replaces any kernel left over
// with a fresh one; the destructor runs the application's final clean-up (kill, dispose)
// and destroys it, so every non-static process added is freed by the tree.
class KernelHost {
public:
    KernelHost();
    ~KernelHost();
    KernelHost(const KernelHost&) = delete;
    KernelHost& operator=(const KernelHost&) = delete;

    // SKernel::Start with a stand-in window, run in a temporary folder that holds a
    // "Data\Zivarav4.TTF" copied from an installed face; the previous current directory is
    // restored after.
    int32_t Start();
    // Only the root INIT: no sound, no font.
    int32_t StartRoot();

    SKernel* Kernel() const { return m_kernel; }
    EventLog& Log() { return m_log; }

    // A logging process added to a kernel layer (owned by the tree from then on).
    LoggingProc* Add(uint32_t layer, const std::string& name, int32_t arg = 0,
                     int32_t initResult = 0);
    // Any process added to a kernel layer; returns CreateChild's result.
    int32_t Add(uint32_t layer, SProc* proc, int32_t arg = 0) {
        return m_kernel->CreateChild(layer, proc, arg);
    }
    int32_t AddStatic(uint32_t layer, SProc* proc, int32_t arg = 0) {
        return m_kernel->AddStaticChild(layer, proc, arg);
    }

    // n frames of StepRoot, one after the other.
    void RunFrames(int32_t n);
    // The framework's has-focus flag as the kernel reads it.
    void SetFocus(bool focused) { m_hasFocus = focused; }
    // The application's final clean-up: Kill (0) and Dispose of the kernel.
    void Shutdown();

private:
    SKernel* m_kernel = nullptr;
    EventLog m_log;
    bool m_hasFocus = true;
    bool m_shutDown = false;
    std::unique_ptr<TempDir> m_dir;
};

} // namespace testhost
