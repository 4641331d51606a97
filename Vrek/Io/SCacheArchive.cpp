/*
 * Keeps named blobs, raw or LZ-packed, in one ordered list, with their memory copies in a heap
 * sized by Init. An entry may have a memory copy, a source file to read it from, or both; when the
 * heap runs short, copies are freed from the front of the list, and entries without a source
 * vanish with them. Add and Load bring bytes in, Mount registers only names, sizes and offsets,
 * and Read fetches the bytes of such entries on demand. Save writes the entries that have no
 * source. Archive streams opened for mounting and reading are kept in m_openFiles and shared
 * between calls.
 */
#include "Vrek/Io/SCacheArchive.h"

#include "Platform/PlatBytes.h"
#include "Platform/PlatFile.h"
#include "Vrek/Io/SLzPack.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SMemory.h"

#include <cstring>
#include <memory>

namespace {

const char* const kOpenError = "cache archive open error";
const char* const kFormatError = "cache archive format error";
const char* const kReadError = "cache archive read error";
const char* const kWriteError = "cache archive write error";
const char* const kMemoryError = "cache archive memory error";
const char* const kNameError = "cache archive name too long";

// The extension is added only here, so entry sources and open-file records hold the path without
// it and can be compared with a caller's path directly.
std::string FileName(const char* path) {
    return std::string(path) + ".sca";
}

// One row of the entry table, checked on its own.
struct Row {
    std::string name;
    int32_t stored;
    int32_t unpacked;
    uint8_t packed;
};

// Row layout: the name in the first kNameSize bytes, stored size at 128, unpacked size at 132,
// packed flag at 136. A name without a terminator is refused, and so are sizes above INT32_MAX,
// because the entries hold them as signed 32-bit values.
bool ParseRow(const uint8_t* p, Row* row) {
    const void* end = std::memchr(p, 0, SCacheArchive::kNameSize);
    if (!end) return false;
    row->name.assign(reinterpret_cast<const char*>(p), static_cast<const uint8_t*>(end) - p);
    uint32_t stored = plat::LoadLe32(p + 128), unpacked = plat::LoadLe32(p + 132);
    if (stored > INT32_MAX || unpacked > INT32_MAX) return false;
    row->stored = static_cast<int32_t>(stored);
    row->unpacked = static_cast<int32_t>(unpacked);
    row->packed = p[136] ? 1 : 0;
    return true;
}

// An entry's sizes must let every reader deliver exactly the unpacked size: raw data is as
// long as it says, an LZ block at least has its header.
bool SizesAgree(int32_t stored, int32_t unpacked, uint8_t packed) {
    return packed ? stored >= static_cast<int32_t>(kLzHeaderSize) : stored == unpacked;
}

// A packed blob is one whole LZ block that unpacks to the entry's size.
bool BlobAgrees(const void* blob, int32_t stored, int32_t unpacked) {
    LzHeader h;
    return LzReadHeader(blob, static_cast<size_t>(stored), &h) &&
           h.total == static_cast<uint32_t>(stored) &&
           h.unpacked == static_cast<uint32_t>(unpacked);
}

// An engine allocation that is given back when it leaves scope.
struct MemDeleter {
    void operator()(uint8_t* p) const { MemFree(p); }
};
using MemBuffer = std::unique_ptr<uint8_t, MemDeleter>;
MemBuffer MakeBuffer(int32_t n) {
    // Asks for at least one byte, so an empty blob still gets a buffer and a null result can be
    // taken as failure.
    return MemBuffer(static_cast<uint8_t*>(MemAlloc(n > 0 ? static_cast<size_t>(n) : 1)));
}

} // namespace

SCacheArchive::~SCacheArchive() {
    for (CacheOpenFile& f : m_openFiles)
        plat::FileClose(f.file);
}

// Linear search by exact name, end() when there is none. Add and AddEntry both look here before
// they insert, which keeps names unique in the list.
SCacheArchive::Iter SCacheArchive::Find(const char* name) {
    Iter it = m_entries.begin();
    while (it != m_entries.end() && it->name != name)
        ++it;
    return it;
}

// Compacts and allocates; while that fails, frees the memory copies from the front of the
// list, dropping entries that no file backs, and tries again after each one.
SCacheBlock* SCacheArchive::GetMemory(int32_t size) {
    m_heap.Compact();
    SCacheBlock* block = m_heap.Alloc(size);
    // The list order picks the victims, so SortBySize and the splice in Read decide what is lost
    // first. Null comes back only after the walk has freed every copy; Add and AddEntry therefore
    // turn away sizes above m_heapSize before asking.
    for (Iter it = m_entries.begin(); !block && it != m_entries.end();) {
        if (it->block) {
            m_heap.Free(it->block);
            it->block = nullptr;
            m_heap.Compact();
        }
        if (it->source.empty())
            it = m_entries.erase(it);
        else
            ++it;
        block = m_heap.Alloc(size);
    }
    return block;
}

// Entries with a source stay listed without a copy and are loaded again by the next Read; the
// others are gone for good.
void SCacheArchive::ReleaseCopies() {
    for (Iter it = m_entries.begin(); it != m_entries.end();) {
        if (it->block) {
            m_heap.Free(it->block);
            it->block = nullptr;
        }
        if (it->source.empty())
            it = m_entries.erase(it);
        else
            ++it;
    }
}

void SCacheArchive::SortBySize() {
    // Entries without a memory copy count as size 0.
    auto size = [](const CacheEntry& e) { return e.block ? e.block->GetRequestedSize() : 0; };
    // The front of the list is freed first, so ORDER_LARGEST gives up the biggest copies first and
    // ORDER_SMALLEST the smallest. The list sort is stable: entries of equal size keep their
    // relative order. Any other order leaves the list alone.
    if (m_order == ORDER_LARGEST)
        m_entries.sort([&](const CacheEntry& a, const CacheEntry& b) { return size(a) > size(b); });
    else if (m_order == ORDER_SMALLEST)
        m_entries.sort([&](const CacheEntry& a, const CacheEntry& b) { return size(a) < size(b); });
}

int32_t SCacheArchive::Init(int32_t heapSize, int32_t order) {
    if (heapSize < 0) return -1;
    // The blocks belong to the heap as it is now, so they go back before it is set up anew. With
    // m_heapSize at 0, a failed Init leaves an archive that refuses every non-empty copy.
    ReleaseCopies();
    m_heapSize = 0;
    if (m_heap.Init(heapSize) != 0) {
        VREK_TRACE(kMemoryError);
        return -1;
    }
    m_order = order;
    m_heapSize = heapSize;
    return 0;
}

// Affects later calls of Add only. A level of 0 or less turns packing off, a maxSize of 0 means no
// size limit, and ratio is the largest packed-to-raw quotient still worth keeping.
void SCacheArchive::SetCompression(int32_t level, int32_t maxSize, float ratio) {
    m_level = level;
    m_maxSize = maxSize;
    m_ratio = ratio;
}

int32_t SCacheArchive::Add(const char* name, const void* data, int32_t size) {
    if (!name || size < 0 || (size > 0 && !data)) return -1;
    // Empty data and a name already present both count as success: the first makes no entry, the
    // second keeps the old bytes.
    if (size == 0) return 0;
    if (size > m_heapSize) return -1;
    if (Find(name) != m_entries.end()) return 0;
    const void* blob = data;
    int64_t stored = size;
    uint8_t packed = 0;
    // Declared outside the branch because blob may point into its buffer until the copy below is
    // done.
    SLzPack lz;
    if (m_level > 0 && (m_maxSize == 0 || size <= m_maxSize)) {
        if (lz.Compress(data, size, m_level) != 0) return -1;
        // With a ratio of 0.75, 1000 bytes that pack to 750 are kept packed, while 751 would be
        // stored raw.
        if (static_cast<float>(lz.GetPackedSize()) / static_cast<float>(size) <= m_ratio) {
            blob = lz.GetData();
            stored = lz.GetPackedSize();
            packed = 1;
        }
    }
    // A ratio above 1 can keep a block larger than the raw data, so the limit is tested again on
    // the stored size.
    if (stored > m_heapSize) return -1;
    SCacheBlock* block = GetMemory(static_cast<int32_t>(stored));
    if (!block) {
        VREK_TRACE(kMemoryError);
        return -1;
    }
    std::memcpy(block->GetAddress(), blob, static_cast<size_t>(stored));
    // The empty source marks an entry that lives in memory only: Save writes it, and GetMemory may
    // drop it.
    m_entries.push_back(CacheEntry{name, block, static_cast<int32_t>(stored), size, packed, {}, 0});
    SortBySize();
    return 0;
}

// Registers a blob in its stored form, without compressing it. Load passes data and no source,
// Mount a source and offset but no data. A name already present returns 0 and leaves the earlier
// entry in force.
int32_t SCacheArchive::AddEntry(const char* name, const void* data, int32_t storedSize,
                                int32_t unpackedSize, uint8_t packed, const char* source,
                                int32_t offset) {
    packed = packed ? 1 : 0;
    if (!name || storedSize < 0 || unpackedSize < 0 || offset < 0 ||
        !SizesAgree(storedSize, unpackedSize, packed))
        return -1;
    bool fromFile = source && *source;
    // Without a copy the bytes must come from a file.
    if (!data && storedSize > 0 && !fromFile) return -1;
    if (data && storedSize > m_heapSize) return -1;
    // Without data there is nothing to inspect yet; Read makes the same check once the bytes are
    // loaded.
    if (data && packed && !BlobAgrees(data, storedSize, unpackedSize)) return -1;
    if (Find(name) != m_entries.end()) return 0;
    SCacheBlock* block = nullptr;
    if (data && storedSize > 0) {
        block = GetMemory(storedSize);
        if (!block) {
            VREK_TRACE(kMemoryError);
            return -1;
        }
        std::memcpy(block->GetAddress(), data, static_cast<size_t>(storedSize));
    }
    m_entries.push_back(
        CacheEntry{name, block, storedSize, unpackedSize, packed, fromFile ? source : "", offset});
    SortBySize();
    return 0;
}

// Delivers the unpacked bytes from the memory copy if there is one, else from the source file.
// File bytes go into a new heap copy if GetMemory finds room, otherwise through a temporary buffer
// when packed or straight into dst when raw.
int32_t SCacheArchive::Read(const char* name, void* dst) {
    if (!name) return -1;
    Iter it = Find(name);
    if (it == m_entries.end()) return -1;
    CacheEntry& e = *it;
    if (e.unpackedSize > 0 && !dst) return -1;
    const uint8_t* blob = nullptr;
    // Set only for a copy made by this call. The failure paths below must free it and clear
    // e.block, or the next Read would take half-read or bad bytes for a good copy.
    SCacheBlock* taken = nullptr;
    bool direct = false;
    MemBuffer temp;
    if (e.block) {
        blob = static_cast<const uint8_t*>(e.block->GetAddress());
    } else if (e.storedSize > 0) {
        if (e.source.empty()) return -1;
        uint8_t* into;
        // GetMemory may erase entries, but never this one: its source was just found to be
        // non-empty, so it and e stay valid.
        taken = GetMemory(e.storedSize);
        if (taken) {
            e.block = taken;
            into = static_cast<uint8_t*>(taken->GetAddress());
        } else if (e.packed) {
            // A packed block cannot be read into dst, which receives the expanded bytes. The
            // buffer is owned by temp, so it lasts until Expand has finished.
            temp = MakeBuffer(e.storedSize);
            if (!temp) {
                VREK_TRACE(kMemoryError);
                return -1;
            }
            into = temp.get();
        } else {
            // Raw data is exactly the unpacked size, so it can go straight to dst.
            into = static_cast<uint8_t*>(dst);
            direct = true;
        }
        FILE* fp = Open(e.source.c_str());
        if (!fp || plat::FileSeek(fp, e.offset) != e.offset ||
            plat::FileRead(fp, into, e.storedSize) != e.storedSize) {
            if (taken) {
                m_heap.Free(taken);
                e.block = nullptr;
            }
            VREK_TRACE_FILE(kReadError, e.source.c_str());
            return -1;
        }
        blob = into;
    }
    // A raw entry of 0 bytes and one already read into dst match neither branch.
    if (e.storedSize > 0 && !e.packed && !direct) {
        LzCopy(dst, blob, static_cast<size_t>(e.storedSize));
    } else if (e.packed) {
        SLzPack lz;
        // The unpacked size in the block must equal the entry's, because callers size dst by what
        // GetSize reported.
        if (!BlobAgrees(blob, e.storedSize, e.unpackedSize) ||
            lz.Assign(blob, static_cast<size_t>(e.storedSize)) != 0 ||
            lz.Expand(dst, static_cast<size_t>(e.unpackedSize)) != 0) {
            if (taken) {
                m_heap.Free(taken);
                e.block = nullptr;
            }
            VREK_TRACE_FILE(kFormatError, e.name.c_str());
            return -1;
        }
    }
    // Moves the entry to the back without copying it; as freeing starts at the front, the copies
    // unread for longest go first.
    if (m_order == ORDER_RECENT) m_entries.splice(m_entries.end(), m_entries, it);
    return 0;
}

// An unknown or null name gives -1 and also sets size to 0.
int32_t SCacheArchive::GetSize(const char* name, int32_t* size) {
    Iter it = name ? Find(name) : m_entries.end();
    int32_t n = it == m_entries.end() ? 0 : it->unpackedSize;
    if (size) *size = n;
    return it == m_entries.end() ? -1 : 0;
}

void SCacheArchive::Clear() {
    // Mounted archives stay mounted: their entries, which have a source, lose only their copies,
    // and the open streams are left alone.
    ReleaseCopies();
}

int32_t SCacheArchive::Exists(const char* path) {
    if (!path) return -1;
    // Only opening is tried. Signature and table are not looked at, so Load may still refuse a
    // file that exists.
    FILE* fp = plat::FileOpen(FileName(path).c_str(), false);
    if (!fp) return -1;
    plat::FileClose(fp);
    return 0;
}

int32_t SCacheArchive::Save(const char* path) {
    if (!path) return -1;
    std::vector<const CacheEntry*> saved;
    for (const CacheEntry& e : m_entries) {
        // Entries with a source already have their bytes in an archive file and are left out, even
        // when a copy is in memory.
        if (!e.source.empty()) continue;
        // A name that does not fit its row is refused before the file is touched.
        if (e.name.size() >= static_cast<size_t>(kNameSize)) {
            VREK_TRACE_FILE(kNameError, e.name.c_str());
            return -1;
        }
        saved.push_back(&e);
    }
    size_t tableSize = static_cast<size_t>(kHeaderSize) + saved.size() * kRowSize;
    if (tableSize > INT32_MAX) {
        VREK_TRACE(kMemoryError);
        return -1;
    }
    MemBuffer table = MakeBuffer(static_cast<int32_t>(tableSize));
    if (!table) {
        VREK_TRACE(kMemoryError);
        return -1;
    }
    // The zero fill also supplies the terminators that ReadTable and ParseRow look for, since the
    // signature and the names are copied without one.
    std::memset(table.get(), 0, tableSize);
    std::memcpy(table.get(), kSignature, sizeof kSignature - 1);
    std::memcpy(table.get() + 20, kVersion, sizeof kVersion);
    plat::StoreLe32(table.get() + 24, static_cast<uint32_t>(saved.size()));
    for (size_t i = 0; i < saved.size(); ++i) {
        const CacheEntry& e = *saved[i];
        uint8_t* row = table.get() + kHeaderSize + i * kRowSize;
        std::memcpy(row, e.name.data(), e.name.size());
        // An entry of 0 bytes has no block: it is written with size 0 and no blob.
        int32_t stored = e.block ? e.block->GetRequestedSize() : 0;
        // Raw data unpacks to its stored size. For a packed entry the blob's own header gives the
        // figure, and the entry's value stands in when there is no block or no readable header.
        uint32_t unpacked = static_cast<uint32_t>(stored);
        LzHeader h;
        if (e.packed)
            unpacked =
                e.block && LzReadHeader(e.block->GetAddress(), static_cast<size_t>(stored), &h)
                    ? h.unpacked
                    : static_cast<uint32_t>(e.unpackedSize);
        plat::StoreLe32(row + 128, static_cast<uint32_t>(stored));
        plat::StoreLe32(row + 132, unpacked);
        row[136] = e.packed;
    }
    FILE* fp = plat::FileOpen(FileName(path).c_str(), true);
    if (!fp) {
        VREK_TRACE_FILE(kOpenError, path);
        return -1;
    }
    bool ok = plat::FileWrite(fp, table.get(), static_cast<int32_t>(tableSize)) ==
              static_cast<int32_t>(tableSize);
    // Blobs follow in row order without gaps. The rows hold no offsets, so this order must match
    // the table.
    for (size_t i = 0; ok && i < saved.size(); ++i) {
        const SCacheBlock* b = saved[i]->block;
        int32_t n = b ? b->GetRequestedSize() : 0;
        ok = n == 0 || plat::FileWrite(fp, b->GetAddress(), n) == n;
    }
    // Closing may still flush buffered bytes, so its result counts as part of the write.
    if (plat::FileClose(fp) != 0) ok = false;
    if (!ok) {
        VREK_TRACE_FILE(kWriteError, path);
        return -1;
    }
    return 0;
}

// Reads and checks the header and the whole entry table: signature, version, every row on
// its own, and that the table and all blobs lie within the file. Leaves the stream at the
// first blob.
static int32_t ReadTable(const char* path, FILE* fp, std::vector<Row>* rows, int32_t* dataStart) {
    int32_t length = plat::FileLength(fp);
    uint8_t header[SCacheArchive::kHeaderSize];
    if (length < SCacheArchive::kHeaderSize || plat::FileSeek(fp, 0) != 0 ||
        plat::FileRead(fp, header, sizeof header) != static_cast<int32_t>(sizeof header)) {
        VREK_TRACE_FILE(kReadError, path);
        return -1;
    }
    // A terminator must lie within the first 20 bytes, or strcmp could run past the signature
    // field.
    const void* end = std::memchr(header, 0, 20);
    if (!end ||
        std::strcmp(reinterpret_cast<const char*>(header), SCacheArchive::kSignature) != 0 ||
        std::memcmp(header + 20, SCacheArchive::kVersion, sizeof SCacheArchive::kVersion) != 0) {
        VREK_TRACE_FILE(kFormatError, path);
        return -1;
    }
    uint64_t count = plat::LoadLe32(header + 24);
    // Computed in 64 bits, so a huge count cannot wrap. The test comes before the table is
    // allocated, which limits that allocation to the size of the file.
    uint64_t extent = SCacheArchive::kHeaderSize + count * SCacheArchive::kRowSize;
    if (extent > static_cast<uint64_t>(length)) {
        VREK_TRACE_FILE(kFormatError, path);
        return -1;
    }
    std::vector<uint8_t> table(static_cast<size_t>(count * SCacheArchive::kRowSize));
    if (plat::FileRead(fp, table.data(), static_cast<int32_t>(table.size())) !=
        static_cast<int32_t>(table.size())) {
        VREK_TRACE_FILE(kReadError, path);
        return -1;
    }
    rows->resize(static_cast<size_t>(count));
    for (size_t i = 0; i < rows->size(); ++i) {
        Row& row = (*rows)[i];
        if (!ParseRow(table.data() + i * SCacheArchive::kRowSize, &row) ||
            !SizesAgree(row.stored, row.unpacked, row.packed)) {
            VREK_TRACE_FILE(kFormatError, path);
            return -1;
        }
        // Runs from the end of the table over the blobs in turn. With a table ending at 500 in a
        // file of 1000 bytes, blobs of 300 and 200 just fit; 300 and 201 are refused.
        extent += static_cast<uint64_t>(row.stored);
        if (extent > static_cast<uint64_t>(length)) {
            VREK_TRACE_FILE(kFormatError, path);
            return -1;
        }
    }
    *dataStart = static_cast<int32_t>(SCacheArchive::kHeaderSize + count * SCacheArchive::kRowSize);
    return 0;
}

// Copies every blob into the heap as an entry without a source, so the file is not needed
// afterwards. Blobs are read in sequence from where ReadTable left the stream. Errors set result
// instead of returning, so the stream is closed on each path, and rows added before an error stay
// listed.
int32_t SCacheArchive::Load(const char* path) {
    if (!path) return -1;
    FILE* fp = plat::FileOpen(FileName(path).c_str(), false);
    if (!fp) {
        VREK_TRACE_FILE(kOpenError, path);
        return -1;
    }
    std::vector<Row> rows;
    int32_t dataStart = 0;
    int32_t result = ReadTable(path, fp, &rows, &dataStart);
    for (size_t i = 0; result == 0 && i < rows.size(); ++i) {
        const Row& row = rows[i];
        MemBuffer buffer = MakeBuffer(row.stored);
        if (!buffer) {
            VREK_TRACE(kMemoryError);
            result = -1;
        } else if (plat::FileRead(fp, buffer.get(), row.stored) != row.stored) {
            VREK_TRACE_FILE(kReadError, path);
            result = -1;
        } else if (AddEntry(row.name.c_str(), buffer.get(), row.stored, row.unpacked, row.packed,
                            nullptr, 0) != 0) {
            VREK_TRACE_FILE(kFormatError, path);
            result = -1;
        }
    }
    plat::FileClose(fp);
    return result;
}

int32_t SCacheArchive::Mount(const char* path) {
    if (!path) return -1;
    // A record whose stream was closed to stay within the limit still counts as mounted, so the
    // table is not read twice.
    for (const CacheOpenFile& f : m_openFiles) {
        if (f.path == path) return 0;
    }
    FILE* fp = Open(path);
    if (!fp) {
        VREK_TRACE_FILE(kOpenError, path);
        return -1;
    }
    // The whole table is checked before any entry is registered, and a refused file leaves
    // no record, so a later attempt is not taken for a mounted archive.
    std::vector<Row> rows;
    int32_t offset = 0;
    if (ReadTable(path, fp, &rows, &offset) != 0) {
        CloseRecord(path);
        return -1;
    }
    // The offset advances even when a name was already present and its row is skipped. With data
    // starting at 1000 and stored sizes 300 and 50, the entries get offsets 1000 and 1300.
    // ReadTable has kept the whole sum within the file length, so it fits in 32 bits.
    for (const Row& row : rows) {
        if (AddEntry(row.name.c_str(), nullptr, row.stored, row.unpacked, row.packed, path,
                     offset) != 0)
            return -1;
        offset += row.stored;
    }
    return 0;
}

// The stream is shared and stands wherever its last user left it, so callers seek before they
// read. The record keeps ownership; callers do not close it.
FILE* SCacheArchive::Open(const char* path) {
    if (!path) return nullptr;
    for (auto it = m_openFiles.begin(); it != m_openFiles.end(); ++it) {
        if (it->path != path) continue;
        if (it->file) return it->file;
        // The record without a stream is replaced by a new one at the front, which keeps a single
        // record per path. If reopening fails, the path is no longer recorded.
        m_openFiles.erase(it);
        break;
    }
    FILE* fp = plat::FileOpen(FileName(path).c_str(), false);
    if (!fp) return nullptr;
    // Inserting at the front moves at most one open stream to index kMaxOpenFiles, so closing that
    // one is enough to hold the limit.
    m_openFiles.insert(m_openFiles.begin(), CacheOpenFile{path, fp});
    // At most eight archive files stay open; the least recently opened one is closed but
    // keeps its record, so it still counts as mounted and reopens on a read.
    if (m_openFiles.size() > kMaxOpenFiles && m_openFiles[kMaxOpenFiles].file) {
        plat::FileClose(m_openFiles[kMaxOpenFiles].file);
        m_openFiles[kMaxOpenFiles].file = nullptr;
    }
    return fp;
}

// Mount calls this right after Open succeeded, while the record still holds its stream. Erasing
// invalidates the iterator, so the loop must end there.
void SCacheArchive::CloseRecord(const std::string& path) {
    for (auto it = m_openFiles.begin(); it != m_openFiles.end(); ++it) {
        if (it->path == path) {
            plat::FileClose(it->file);
            m_openFiles.erase(it);
            return;
        }
    }
}
