#pragma once
// The I/O manager: reads files for SFile requests. Requests wait in a first-in, first-out
// queue; once per frame, in BEGIN, the head is taken one step further: served from the
// cache archive when caching is on and the archive knows the name, else measured on disk,
// given a buffer and read, synchronously or with an overlapped read that later frames poll.
#include "Vrek/Io/SCacheArchive.h"
#include "Vrek/Io/SFile.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>
#include <vector>

class SIOMan : public SProc {
public:
    // The names whose data on disk is a packed-file container, compared exactly.
    static constexpr const char* kEngineDataFiles[] = {"\\common\\game.gpr",
                                                       "\\common\\game_new.gpr"};
    // The container tag of engine data.
    static constexpr uint16_t kEngineDataTag = 0x0401;

    // Registers the instance GetIOMan returns.
    SIOMan();
    // Waits for an outstanding read, leaves the requests still queued idle, clears the
    // registration.
    ~SIOMan() override;

    void HandleBegin(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    // The data root put before every request name ("Data\Root").
    virtual void SetRoot(const char* root);
    virtual const std::string& GetRoot() const { return m_root; }
    // 1: overlapped disk reads (the default after INIT); 0: synchronous.
    virtual void SetAsync(uint32_t on) { m_async = on; }
    virtual uint32_t GetAsync() const { return m_async; }
    // block false: whether the queue is empty. block true: serves every queued request to
    // done or failed before it returns true.
    virtual bool Wait(bool block);
    virtual int32_t GetRequestCount() const { return static_cast<int32_t>(m_queue.size()); }
    virtual SFile* GetFrontRequest() const { return m_queue.empty() ? nullptr : m_queue.front(); }
    // The code of the last failed read (0 none, -1, -2); never cleared after INIT.
    virtual int32_t GetLastError() const { return m_lastError; }
    // mode 0 switches caching off, 1 to 4 on; with heapSize not 0 the archive is also set
    // up (heapSize, eviction order mode - 1, LZ level, packing size limit).
    virtual void SetCacheMode(int32_t mode, int32_t heapSize, int32_t level, int32_t maxSize);
    virtual void ClearCache();
    // Names relative to the data root without ".sca" ("\cache\common"); 0 or -1.
    virtual int32_t CacheExists(const char* name);
    virtual int32_t SaveCache(const char* name);
    virtual int32_t LoadCache(const char* name);
    virtual int32_t MountCache(const char* name);
    // Appends an idle, done or failed request and marks it queued; a queued or reading one
    // is left where it is.
    virtual void AddRequest(SFile* request);
    // Erases the request from the queue; a queued or reading one becomes idle, after any
    // outstanding overlapped read has finished.
    virtual void RemoveRequest(SFile* request);

    int32_t GetCacheMode() const { return m_cacheMode; }
    SCacheArchive& GetCacheArchive() { return m_cache; }

private:
    void Start(SFile* req);
    void Complete(SFile* req);
    bool UnpackEngineData(SFile* req);
    void Fail(SFile* req, int32_t code);
    bool TakeBuffer(SFile* req, int32_t size);
    std::string ArchivePath(const char* name) const;

    std::string m_root;
    uint32_t m_async = 0;
    std::vector<SFile*> m_queue;
    int32_t m_lastError = 0;
    SCacheArchive m_cache;
    int32_t m_cacheMode = 0;
};

// The I/O manager, or null before its construction and after its destruction.
SIOMan* GetIOMan();

// The program's one overlapped read. AsyncFileRead opens path and starts reading size
// bytes from offset 0 into buffer: 1, or -1 (nothing outstanding) when the file cannot be
// opened or the read cannot be started. AsyncFileWait is true when no read is outstanding;
// otherwise it asks for the read's result (blocking when wait is true) and, once the read
// has finished, closes the file and is true.
int32_t AsyncFileRead(const char* path, void* buffer, int32_t size);
bool AsyncFileWait(bool wait);
// The byte count of the last overlapped read that finished (-1 for an I/O error); reset
// to -1 when a read starts.
int32_t AsyncFileLastBytes();
