/*
 * Serves queued file requests in order, one step of the front request per HandleBegin call. Start
 * answers from the cache at once or begins a disk read; a later step polls that read and passes
 * the request to Complete, which unpacks engine data and feeds the cache, or to Fail. The
 * overlapped read lives in file-level variables, so one can be outstanding at a time, and it
 * belongs to the front request. RemoveRequest resets the state to idle, so the final state must be
 * set after it.
 */
#include "Vrek/Io/SIOMan.h"

#include "Platform/PlatAsyncRead.h"
#include "Platform/PlatPath.h"
#include "Vrek/Io/PackFile.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SMemory.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

SIOMan* g_ioMan = nullptr;

// The one outstanding overlapped read of the program and what the last finished one moved.
plat::OverlappedFile* g_asyncFile = nullptr;
// Stays -1 until a read has finished, and keeps the result after the file is closed so that a
// later step can still compare it.
int32_t g_asyncBytes = -1;

bool IsEngineData(const std::string& name) {
    for (const char* n : SIOMan::kEngineDataFiles) {
        if (name == n) return true;
    }
    return false;
}

} // namespace

SIOMan* GetIOMan() {
    return g_ioMan;
}

// Must not be called while another read is outstanding, because the handle in g_asyncFile would be
// replaced. The queue ensures this: a reading request stays at the front until its read is over.
int32_t AsyncFileRead(const char* path, void* buffer, int32_t size) {
    plat::OverlappedFile* file = plat::OverlappedOpen(path);
    if (!file) return -1;
    g_asyncBytes = -1;
    if (!plat::OverlappedRead(file, buffer, size)) {
        plat::OverlappedClose(file);
        return -1;
    }
    g_asyncFile = file;
    return 1;
}

bool AsyncFileWait(bool wait) {
    // With nothing outstanding the answer is true, which lets callers wait without first asking
    // whether a read was started.
    if (!g_asyncFile) return true;
    int32_t bytes = -1;
    if (plat::OverlappedResult(g_asyncFile, &bytes, wait) == 0) return false;
    plat::OverlappedClose(g_asyncFile);
    g_asyncFile = nullptr;
    g_asyncBytes = bytes;
    return true;
}

int32_t AsyncFileLastBytes() {
    return g_asyncBytes;
}

SIOMan::SIOMan() {
    g_ioMan = this;
}

SIOMan::~SIOMan() {
    // No read may go on writing into a request's buffer once the manager is gone.
    AsyncFileWait(true);
    // The requests belong to their owners and may outlive the manager; as idle ones they can be
    // queued again later.
    for (SFile* req : m_queue)
        req->m_state = FILE_IDLE;
    m_queue.clear();
    if (g_ioMan == this) g_ioMan = nullptr;
}

void SIOMan::HandleInit(int32_t /*arg*/) {
    DebugPrintf("%s %s", SFileText(0), EngineLogText(1));
    SetName(SFileText(0));
    MoveToLayer(3, 1);
    m_async = 1;
    m_lastError = 0;
    m_cacheMode = 0;
    DebugPrintf("%s", EngineLogText(3));
    SetResult(0);
}

void SIOMan::HandleDispose(int32_t /*arg*/) {
    DebugPrintf("%s %s", SFileText(0), EngineLogText(4));
}

void SIOMan::SetRoot(const char* root) {
    m_root = root ? root : "";
}

bool SIOMan::Wait(bool block) {
    if (!block) return m_queue.empty();
    // Each pass finishes the outstanding read and then advances the front request, so an
    // asynchronous disk read takes two passes, one to start and one to complete.
    while (!m_queue.empty()) {
        AsyncFileWait(true);
        HandleBegin(0);
    }
    return true;
}

void SIOMan::SetCacheMode(int32_t mode, int32_t heapSize, int32_t level, int32_t maxSize) {
    m_cacheMode = mode;
    if (mode >= 1 && mode <= 4 && heapSize != 0) {
        // Modes 1 to 4 map to the archive's orders 0 to 3, so mode 2 gives ORDER_RECENT. A heap
        // size of 0 changes the mode but keeps the present arena and compression settings.
        m_cache.Init(heapSize, mode - 1);
        m_cache.SetCompression(level, maxSize, 1.0f);
    }
}

void SIOMan::ClearCache() {
    m_cache.Clear();
}

std::string SIOMan::ArchivePath(const char* name) const {
    // Folders found whatever their case; the archive adds its extension itself.
    return plat::ResolvePath((m_root + (name ? name : "")).c_str());
}

int32_t SIOMan::CacheExists(const char* name) {
    return m_cache.Exists(ArchivePath(name).c_str());
}

int32_t SIOMan::SaveCache(const char* name) {
    return m_cache.Save(ArchivePath(name).c_str());
}

int32_t SIOMan::LoadCache(const char* name) {
    return m_cache.Load(ArchivePath(name).c_str());
}

int32_t SIOMan::MountCache(const char* name) {
    return m_cache.Mount(ArchivePath(name).c_str());
}

void SIOMan::AddRequest(SFile* request) {
    if (!request || request->m_state == FILE_QUEUED || request->m_state == FILE_READING) return;
    m_queue.push_back(request);
    request->m_state = FILE_QUEUED;
}

void SIOMan::RemoveRequest(SFile* request) {
    m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), request), m_queue.end());
    if (request->m_state == FILE_QUEUED || request->m_state == FILE_READING) {
        // For a request that is merely queued this waits for the front request's read. That one
        // loses nothing: its byte count stays in g_asyncBytes and the next step completes it.
        AsyncFileWait(true);
        request->m_state = FILE_IDLE;
    }
}

void SIOMan::HandleBegin(int32_t /*arg*/) {
    SFile* req = GetFrontRequest();
    if (!req) return;
    if (req->m_state == FILE_QUEUED) {
        Start(req);
    } else if (req->m_state == FILE_READING) {
        if (!AsyncFileWait(false)) return;
        // A read that ended early or in an I/O error fails its request instead of
        // holding the queue.
        if (AsyncFileLastBytes() != req->m_size) {
            Fail(req, -2);
            return;
        }
        Complete(req);
    } else {
        // Cannot arise through the operations above; never let it hold the queue.
        m_queue.erase(m_queue.begin());
    }
}

bool SIOMan::TakeBuffer(SFile* req, int32_t size) {
    // A buffer already present, own or supplied, is reused but not grown, so a file larger than
    // its capacity makes the caller fail the request.
    if (req->m_data) return size <= req->m_capacity;
    // Room for at least one byte, so that an empty archive entry still gets a buffer.
    void* buffer = MemAlloc(static_cast<size_t>(std::max(size, 1)));
    if (!buffer) return false;
    req->m_ownBuffer = buffer;
    req->m_data = buffer;
    req->m_capacity = size;
    return true;
}

void SIOMan::Start(SFile* req) {
    const char* name = req->m_name.c_str();
    int32_t n = 0;
    // A hit finishes within this step. Engine data that Complete put into the cache is already
    // unpacked, so this path has no unpacking.
    if (m_cacheMode != 0 && m_cache.GetSize(name, &n) == 0) {
        if (!TakeBuffer(req, n)) {
            Fail(req, -2);
            return;
        }
        req->m_size = n;
        if (m_cache.Read(name, req->m_data) != 0) {
            Fail(req, -1);
            return;
        }
        RemoveRequest(req);
        req->m_state = FILE_DONE;
        return;
    }
    const std::string path = req->GetPath();
    n = FileSize(path.c_str());
    // An empty file on disk fails in the same way as a missing one.
    if (n <= 0) {
        DebugPrintf("cannot open: %s\n", path.c_str());
        Fail(req, -1);
        return;
    }
    if (!TakeBuffer(req, n)) {
        Fail(req, -2);
        return;
    }
    // HandleBegin compares the bytes moved with this size, so it must be set before the read
    // starts.
    req->m_size = n;
    req->m_state = FILE_READING;
    if (m_async) {
        if (AsyncFileRead(path.c_str(), req->m_data, n) < 0) Fail(req, -2);
        return;
    }
    FILE* fp = FileOpen(path.c_str(), false);
    if (!fp) {
        Fail(req, -2);
        return;
    }
    int32_t got = FileRead(fp, req->m_data, n);
    FileClose(fp);
    if (got < n) {
        Fail(req, -2);
        return;
    }
    Complete(req);
}

bool SIOMan::UnpackEngineData(SFile* req) {
    PackedFileHeader header;
    // The container is held against the bytes actually read, the tag and the CRC.
    if (!req->m_data || PackFileCheck(req->m_data, static_cast<size_t>(req->m_size), &header) < 0 ||
        header.tag != kEngineDataTag || header.rawLength > INT32_MAX)
        return false;
    void* out = MemAlloc(std::max<size_t>(header.rawLength, 1));
    if (!out) return false;
    // Unpacks into a second buffer because the packed bytes are still the input; the request
    // changes only once this has succeeded.
    if (PackFileUnpackBody(req->m_data, header, out) < 0) {
        MemFree(out);
        return false;
    }
    req->FreeBuffer();
    req->m_ownBuffer = out;
    req->m_data = out;
    req->m_capacity = static_cast<int32_t>(header.rawLength);
    req->m_size = static_cast<int32_t>(header.rawLength);
    return true;
}

void SIOMan::Complete(SFile* req) {
    // Leaving the queue first makes the request idle, so the FreeBuffer calls below have no read
    // to cancel.
    RemoveRequest(req);
    if (IsEngineData(req->m_name) && !UnpackEngineData(req)) {
        // A rejected container is a failed read: its one consumer would otherwise take
        // the data of a done request that has none.
        req->FreeBuffer();
        DebugPrintf("cricical error\n");
        Fail(req, -1);
        return;
    }
    req->m_state = FILE_DONE;
    // Added after unpacking, so the cache receives the final bytes. The result of Add is ignored:
    // a file that could not be cached is still a finished read.
    if (m_cacheMode != 0 && req->m_data) m_cache.Add(req->m_name.c_str(), req->m_data, req->m_size);
}

void SIOMan::Fail(SFile* req, int32_t code) {
    m_lastError = code;
    VREK_TRACE_FILE(SFileText(code), req->GetPath().c_str());
    DebugPrintf(SFileText(1), req->GetPath().c_str());
    // Harmless when Complete has already removed the request, since nothing is found in the queue
    // and the idle state skips the wait.
    RemoveRequest(req);
    req->m_state = FILE_FAILED;
}
