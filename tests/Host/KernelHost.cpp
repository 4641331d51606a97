/*
 * Builds a kernel for a test, feeds it logging processes and turns what they received into strings
 * a test can compare. Each LoggingProc handler goes through Saw, which appends to the host's
 * EventLog and then runs the test's hook. The constructor creates the kernel, Start or StartRoot
 * starts it, Add links processes and RunFrames steps them. Shutdown must run before the kernel is
 * destroyed, and both happen while the log still exists, because dying processes write to it.
 */
#include "tests/Host/KernelHost.h"

#include "Sound/playsound.h"

#include <filesystem>

namespace testhost {

namespace {
// EventText uses the event number as the index, so the order must follow the numbers: 0 gives
// DRAW, 4 gives INIT.
const char* const kEventTexts[] = {"DRAW", "BEGIN", "MAIN", "END", "INIT", "KILL", "DISPOSE"};
} // namespace

std::string EventLog::EventText(int32_t event) {
    if (event == EventRecord::kDestroyed) return "~";
    if (event >= 0 && event < 7) return kEventTexts[event];
    return "USER" + std::to_string(event);
}

std::vector<std::string>
EventLog::Lines(const std::function<bool(const EventRecord&)>& filter) const {
    std::vector<std::string> out;
    for (const EventRecord& r : m_entries) {
        // An empty std::function tests false, so the default filter keeps every entry.
        if (!filter || filter(r)) out.push_back(r.proc + ":" + EventText(r.event));
    }
    return out;
}

std::vector<std::string> EventLog::LinesOf(int32_t event) const {
    return Lines([event](const EventRecord& r) { return r.event == event; });
}

std::vector<std::string> EventLog::LinesFor(const std::string& proc) const {
    return Lines([&proc](const EventRecord& r) { return r.proc == proc; });
}

LoggingProc::~LoggingProc() {
    if (m_log) m_log->Add(m_procName, EventRecord::kDestroyed, 0, GetState());
}

void LoggingProc::Saw(int32_t event, int32_t arg) {
    // Logged before the hook runs, so entries caused by the hook come later and the state is the
    // one before its actions.
    if (m_log) m_log->Add(m_procName, event, arg, GetState());
    if (m_hook) m_hook(*this, event, arg);
}

void LoggingProc::HandleInit(int32_t arg) {
    SetName(m_procName.c_str());
    Saw(EVENT_INIT, arg);
    // Set after the hook has run, so the configured result replaces one the hook may have set.
    SetResult(m_initResult);
}

void LoggingProc::HandleKill(int32_t arg) {
    Saw(EVENT_KILL, arg);
    SProc::HandleKill(arg);
}

KernelHost::KernelHost() {
    KernelDestroy();
    m_kernel = KernelCreate();
    m_kernel->SetFocusFlag(&m_hasFocus);
    KernelSetSound({&SSoundStartup, &SSoundShutdown});
}

KernelHost::~KernelHost() {
    Shutdown();
    KernelDestroy();
}

int32_t KernelHost::Start() {
    m_dir = std::make_unique<TempDir>("vrek-host");
    // The font table takes only a face the font engine opens.
    std::error_code error;
    std::filesystem::create_directories(m_dir->File("Data"), error);
    std::filesystem::copy_file(TestFontPath(), m_dir->File("Data/Zivarav4.TTF"), error);
    ScopedCwd cwd(m_dir->Path());
    // Static, so the address handed to the kernel stays valid after Start returns.
    static int windowStandIn;
    return m_kernel->Start(&windowStandIn);
}

int32_t KernelHost::StartRoot() {
    return m_kernel->StartRoot(0);
}

LoggingProc* KernelHost::Add(uint32_t layer, const std::string& name, int32_t arg,
                             int32_t initResult) {
    auto* proc = new LoggingProc(&m_log, name, initResult);
    // A -1 from a process that has a parent means it was linked, so the tree owns it and the
    // pointer is still returned.
    if (m_kernel->CreateChild(layer, proc, arg) == -1 && !proc->GetParent()) {
        // Refused before linking: nobody else owns it.
        delete proc;
        return nullptr;
    }
    return proc;
}

void KernelHost::RunFrames(int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        m_kernel->StepRoot();
}

void KernelHost::Shutdown() {
    if (m_shutDown || !m_kernel) return;
    // Lets a test call Shutdown itself; the destructor's second call then does nothing.
    m_shutDown = true;
    if (m_kernel->GetState() != SProc::STATE_NONE) {
        m_kernel->Kill(0);
        m_kernel->Dispose();
    }
}

} // namespace testhost
