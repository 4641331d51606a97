#pragma once
// File requests: every file the engine reads goes through an SFile. A read is queued on
// the I/O manager, which serves it over later frames and fills in size, buffer and state;
// a write happens at once, in the call. Below them, thin stdio wrappers shared with the
// I/O manager and the cache archive.
#include <cstdint>
#include <cstdio>
#include <string>

// States of a request. Below FILE_QUEUED the request is not in the I/O queue and may be
// read again.
enum FileState : int32_t {
    FILE_FAILED = -1, // the last read or write failed
    FILE_IDLE = 0,    // never read, or cancelled
    FILE_DONE = 1,    // the data is in the buffer
    FILE_QUEUED = 2,  // in the I/O manager's queue, not started
    FILE_READING = 3, // size known, buffer ready, the read is outstanding or being finished
};

class SIOMan;

class SFile {
public:
    SFile() = default;
    SFile(const SFile&) = delete;
    SFile& operator=(const SFile&) = delete;
    // Leaves the I/O queue first (waiting for a read into this request's buffer), then
    // frees the own buffer; so a request may die while queued or reading.
    virtual ~SFile();

    // The name relative to the data root, with a leading backslash ("\common\game.gpr");
    // also the key of the file in the cache archive.
    virtual void SetName(const char* name);
    // A destination of the owner's, capacity bytes long, read into instead of a buffer of
    // the request's own. A file larger than the capacity fails its read.
    virtual void SetBuffer(void* buffer, int32_t capacity);
    // The byte count of a following write.
    virtual void SetSize(int32_t size);
    virtual const std::string& GetName() const { return m_name; }
    // The root of the I/O manager followed by the name; rebuilt at each call.
    virtual const std::string& GetPath();
    virtual int32_t GetState() const { return m_state; }
    virtual void* GetData() const { return m_data; }
    virtual int32_t GetSize() const { return m_size; }
    // The unpacked size in the cache archive when caching is on and it holds the name,
    // else the size on disk; -1 when the file cannot be opened.
    virtual int32_t GetFileSize();
    // Queues the read: 0, -5 while the request is queued or reading (that read goes on),
    // -1 for an empty name or when no I/O manager exists (the request is marked failed).
    virtual int32_t Read();
    // Writes size bytes from the data pointer at once, after every queued read has been
    // served: 0, -1 (empty name, the file cannot be opened) or -4 (no data for size bytes,
    // or a short write); a failure marks the request failed, success leaves the state.
    virtual int32_t Write();
    // Serves every queued request of the I/O manager (not only this one); true.
    virtual bool WaitAll();
    // Takes a queued or reading request out of the I/O queue; it becomes idle.
    virtual void Cancel();
    // Frees the own buffer; the data pointer is cleared either way. A reading request is
    // cancelled first (it becomes idle), so no read writes into freed memory.
    virtual void FreeBuffer();

private:
    friend class SIOMan;

    std::string m_name;
    std::string m_path;
    int32_t m_state = FILE_IDLE;
    int32_t m_size = 0;
    void* m_data = nullptr;
    void* m_ownBuffer = nullptr;
    int32_t m_capacity = 0;
};

// Texts of the file module: -1..-5 errors, 0 the I/O manager's name, 1 the file-name line;
// null for any other code.
const char* SFileText(int32_t code);

// Stdio wrappers, stream first, counts in bytes. Paths are data paths ('\' separators,
// names matched ignoring case).
FILE* FileOpen(const char* path, bool write);
int32_t FileRead(FILE* fp, void* buffer, int32_t size);
int32_t FileWrite(FILE* fp, const void* buffer, int32_t size);
// Seeks to offset from the start: the position after the seek, or -1.
int32_t FileSeek(FILE* fp, int32_t offset);
// 0, or -1 when closing fails.
int32_t FileClose(FILE* fp);
// The size of a file on disk, or -1 when it cannot be opened.
int32_t FileSize(const char* path);
