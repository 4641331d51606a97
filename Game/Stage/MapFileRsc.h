#pragma once
// What the map's file readers (camera track, object events and placements, record lists,
// geometry) share: INIT reads the resource name plus the reader's extension; MAIN polls
// the read once a frame, hands the bytes to the reader's Load, and reports the resource
// loaded one frame after that. A file that cannot be read, or that Load refuses, is traced
// with the reader's source and line and ends failed, never pending, so no load waits on it.
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRsc.h"

#include <cstddef>
#include <cstdint>

class MapFileRsc : public SRsc {
public:
    enum LoadStep : int32_t { kStepFailed = -1, kStepReading = 0, kStepParsed = 2, kStepDone = 3 };

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    int32_t GetLoadStep() const { return m_loadStep; }

    // Builds the reader's lists from a whole file; false for a damaged file, which is
    // traced and leaves the lists empty.
    virtual bool Load(const uint8_t* bytes, size_t size) = 0;
    // Frees the lists.
    virtual void ReleaseData() = 0;

protected:
    MapFileRsc(const char* ext, const char* source, int32_t readLine)
        : m_ext(ext), m_source(source), m_readLine(readLine) {}

    // Traces "<source>(<line>) : <what> : <file>" and frees what was read; false, for Load
    // to return.
    bool Reject(int32_t line, const char* what);
    // Runs once the resource reports loaded.
    virtual void OnLoaded() {}
    // Runs once the resource has failed, after its trace.
    virtual void OnFailed() {}

    SFile m_file;
    int32_t m_loadStep = kStepReading;

private:
    const char* m_ext;
    const char* m_source;
    int32_t m_readLine;
};

// Reads a file image field by field: every take is checked against the bytes left, and a
// count is accepted only when that many records of a least size still fit.
class MapBytes {
public:
    MapBytes(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    size_t Left() const { return m_size - m_at; }
    // The next n bytes, or null (and nothing taken) when fewer are left.
    const uint8_t* Take(size_t n);
    bool Skip(size_t n) { return Take(n) != nullptr; }
    bool U32(uint32_t* out);
    bool I32(int32_t* out);
    bool F32(float* out);
    // Whether count records of at least recordSize bytes each can still be there.
    bool Fits(uint64_t count, size_t recordSize) const {
        return recordSize == 0 || count <= Left() / recordSize;
    }

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_at = 0;
};
