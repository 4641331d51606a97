#pragma once
// The cache archive: copies of data files in one arena, saved to and read back from ".sca"
// files, or served lazily from mounted ".sca" files kept open.
#include "Vrek/Io/SCacheHeap.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

struct CacheEntry {
    std::string name;             // request name, compared exactly
    SCacheBlock* block = nullptr; // memory copy in the arena, or null
    int32_t storedSize = 0;       // blob bytes: the LZ block when packed, else the data
    int32_t unpackedSize = 0;
    uint8_t packed = 0;
    std::string source; // mounted archive path (no extension); empty when added from memory
    int32_t offset = 0; // blob offset in the source file
};

struct CacheOpenFile {
    std::string path; // without extension
    FILE* file = nullptr;
};

class SCacheArchive {
public:
    enum Order : int32_t {
        ORDER_ADDED = 0,
        ORDER_RECENT = 1,
        ORDER_LARGEST = 2,
        ORDER_SMALLEST = 3
    };
    // File layout.
    static constexpr char kSignature[] = "VREK CACHE ARCHIVE";
    static constexpr char kVersion[4] = {'3', '0', '0', '1'};
    static constexpr int32_t kHeaderSize = 28;
    static constexpr int32_t kRowSize = 140;
    static constexpr int32_t kNameSize = 128;
    static constexpr size_t kMaxOpenFiles = 8;

    SCacheArchive() = default;
    virtual ~SCacheArchive();
    SCacheArchive(const SCacheArchive&) = delete;
    SCacheArchive& operator=(const SCacheArchive&) = delete;

    // Sets up the arena; a second call first drops every memory copy and every entry that
    // is not backed by a mounted file.
    virtual int32_t Init(int32_t heapSize, int32_t order);
    virtual int32_t Add(const char* name, const void* data, int32_t size);
    // dst must hold the entry's unpacked size (GetSize).
    virtual int32_t Read(const char* name, void* dst);
    virtual int32_t GetSize(const char* name, int32_t* size);
    virtual void Clear();
    virtual void SetCompression(int32_t level, int32_t maxSize, float ratio);
    // Paths are archive files without their ".sca" extension.
    virtual int32_t Exists(const char* path);
    virtual int32_t Save(const char* path);
    virtual int32_t Load(const char* path);
    virtual int32_t Mount(const char* path);
    virtual int32_t AddEntry(const char* name, const void* data, int32_t storedSize,
                             int32_t unpackedSize, uint8_t packed, const char* source,
                             int32_t offset);
    virtual FILE* Open(const char* path);

    const std::list<CacheEntry>& Entries() const { return m_entries; }

private:
    friend class SCacheArchiveProbe;

    using Iter = std::list<CacheEntry>::iterator;
    Iter Find(const char* name);
    SCacheBlock* GetMemory(int32_t size);
    void ReleaseCopies();
    void SortBySize();
    void CloseRecord(const std::string& path);

    std::list<CacheEntry> m_entries;
    std::vector<CacheOpenFile> m_openFiles;
    SCacheHeap m_heap;
    int32_t m_order = 0;
    int32_t m_heapSize = 0;
    int32_t m_level = 0;
    int32_t m_maxSize = 0;
    float m_ratio = 0.0f;
};
