/*
 * Carries file requests between their owners and the I/O manager, and forwards stdio calls to the
 * platform layer. Read does no I/O itself: it checks the request and queues it, and the manager
 * later fills in data, size and state. Write does its work in the call, after draining the queue.
 * The manager is looked up at each use, so destroying or cancelling a request still works when
 * none exists.
 */
#include "Vrek/Io/SFile.h"

#include "Platform/PlatFile.h"
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SMemory.h"

SFile::~SFile() {
    if (SIOMan* io = GetIOMan()) io->RemoveRequest(this);
    if (m_ownBuffer) MemFree(m_ownBuffer);
}

void SFile::SetName(const char* name) {
    m_name = name ? name : "";
}

void SFile::SetBuffer(void* buffer, int32_t capacity) {
    m_data = buffer;
    m_capacity = buffer && capacity > 0 ? capacity : 0;
}

void SFile::SetSize(int32_t size) {
    m_size = size;
}

const std::string& SFile::GetPath() {
    SIOMan* io = GetIOMan();
    m_path = io ? io->GetRoot() : std::string();
    m_path += m_name;
    return m_path;
}

int32_t SFile::GetFileSize() {
    SIOMan* io = GetIOMan();
    int32_t size = 0;
    if (io && io->GetCacheMode() != 0 && io->GetCacheArchive().GetSize(m_name.c_str(), &size) == 0)
        return size;
    return FileSize(GetPath().c_str());
}

int32_t SFile::Read() {
    // The state stays untouched here, because the earlier read is still under way and will set it.
    if (m_state == FILE_QUEUED || m_state == FILE_READING) {
        VREK_TRACE_FILE(SFileText(-5), m_name.c_str());
        return -5;
    }
    SIOMan* io = GetIOMan();
    if (m_name.empty() || !io) {
        m_state = FILE_FAILED;
        VREK_TRACE_FILE(SFileText(-1), m_name.empty() ? "(no name)" : m_name.c_str());
        return -1;
    }
    io->AddRequest(this);
    return 0;
}

int32_t SFile::Write() {
    if (m_name.empty()) {
        m_state = FILE_FAILED;
        VREK_TRACE_FILE(SFileText(-1), "(no name)");
        return -1;
    }
    // Draining comes before the size check because a pending read of this same request would still
    // change its data pointer, size and capacity.
    if (SIOMan* io = GetIOMan()) io->Wait(true);
    // Written from the data pointer, whoever owns it, and never past what it holds.
    if (m_size < 0 || (m_size > 0 && (!m_data || m_size > m_capacity))) {
        m_state = FILE_FAILED;
        VREK_TRACE_FILE(SFileText(-4), GetPath().c_str());
        return -4;
    }
    FILE* fp = FileOpen(GetPath().c_str(), true);
    if (!fp) {
        m_state = FILE_FAILED;
        VREK_TRACE_FILE(SFileText(-1), GetPath().c_str());
        return -1;
    }
    int32_t written = m_size > 0 ? FileWrite(fp, m_data, m_size) : 0;
    // The close result counts too, since buffered bytes may reach the disk only at this point and
    // fail there.
    int32_t closed = FileClose(fp);
    if (written < m_size || closed != 0) {
        m_state = FILE_FAILED;
        VREK_TRACE_FILE(SFileText(-4), GetPath().c_str());
        return -4;
    }
    return 0;
}

bool SFile::WaitAll() {
    if (SIOMan* io = GetIOMan()) io->Wait(true);
    return true;
}

void SFile::Cancel() {
    if (SIOMan* io = GetIOMan()) io->RemoveRequest(this);
}

void SFile::FreeBuffer() {
    // The outstanding read would still write into the buffer: it is waited for and the
    // request cancelled first.
    if (m_state == FILE_READING) Cancel();
    // A destination given through SetBuffer is not freed here, just forgotten, so the next read
    // allocates a buffer unless one is set again.
    if (m_ownBuffer) MemFree(m_ownBuffer);
    m_ownBuffer = nullptr;
    m_data = nullptr;
    m_capacity = 0;
}

const char* SFileText(int32_t code) {
    static const char* const texts[] = {
        "file busy error",   // -5
        "file write error",  // -4
        "file read error",   // -3
        "file stream error", // -2
        "file open error",   // -1
        "VREK I/O Manager",  // 0
        "file name : %s\n",  // 1
    };
    if (code < -5 || code > 1) return nullptr;
    // Codes run from -5 to 1, so adding 5 gives the index: -5 picks entry 0, -1 entry 4 and 1
    // entry 6.
    return texts[code + 5];
}

FILE* FileOpen(const char* path, bool write) {
    return plat::FileOpen(path, write); // which settles separators and case
}

int32_t FileRead(FILE* fp, void* buffer, int32_t size) {
    return plat::FileRead(fp, buffer, size);
}

int32_t FileWrite(FILE* fp, const void* buffer, int32_t size) {
    return plat::FileWrite(fp, buffer, size);
}

int32_t FileSeek(FILE* fp, int32_t offset) {
    return plat::FileSeek(fp, offset);
}

int32_t FileClose(FILE* fp) {
    return plat::FileClose(fp);
}

int32_t FileSize(const char* path) {
    FILE* fp = FileOpen(path, false);
    if (!fp) return -1;
    int32_t size = plat::FileLength(fp);
    FileClose(fp);
    return size;
}
