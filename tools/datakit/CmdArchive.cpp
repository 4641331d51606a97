/*
 * Lists, builds and unpacks cache archives through SCacheArchive. Building collects and sorts the
 * files under a folder, loads them all into memory, sizes the archive's heap from their total,
 * then adds them one by one and saves. Extracting goes the other way: it mounts the archive, turns
 * each entry name into a relative path and writes the unpacked bytes there. Every refusal goes
 * through Fail, and a QuietTrace is alive while an archive is in use so that only that line is
 * printed.
 */
#include "tools/datakit/CmdArchive.h"

#include "Platform/PlatDebug.h"
#include "Vrek/Io/SCacheArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Returns 1 so that a command can report and set its exit status in one return statement.
int Fail(const char* command, const std::string& what, const std::string& why) {
    std::fprintf(stderr, "datakit %s: %s: %s\n", command, what.c_str(), why.c_str());
    return 1;
}

// The archive takes its path without the extension.
std::string ArchivePath(std::string path) {
    // The match is case-sensitive and needs at least one character before the extension: "a.sca"
    // becomes "a", while ".sca" alone stays as it is.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".sca") == 0)
        path.resize(path.size() - 4);
    return path;
}

// The engine traces refused files itself; the tool reports them in its one line instead.
struct QuietTrace {
    // Setting the silent sink hands back the one in place before, and the destructor restores it,
    // so each early return of a command puts it back too.
    QuietTrace() : previous(plat::SetDebugSink([](const char*) {})) {}
    ~QuietTrace() { plat::SetDebugSink(previous); }
    plat::DebugSink previous;
};

// Accepts a whole decimal number from lo to hi, both included. Empty text and trailing characters,
// as in "12x", are refused, and *out is written only on success, so a caller's default survives a
// failure.
bool ParseNumber(const char* text, int32_t lo, int32_t hi, int32_t* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < lo || v > hi) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

// The folder-relative path of an entry name, or empty when the name could leave the folder.
fs::path SafeRelative(const std::string& name) {
    fs::path rel;
    size_t pos = 0;
    // One leading separator is dropped, since build writes names that start with one: "\sub\a.txt"
    // gives sub/a.txt.
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) pos = 1;
    // The test is <= so that a name ending in a separator yields one last empty part and is
    // refused; an empty name is refused the same way.
    while (pos <= name.size()) {
        size_t end = name.find_first_of("\\/", pos);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(pos, end - pos);
        if (part.empty() || part == "." || part == "..") return {};
        rel /= part;
        pos = end + 1;
    }
    return rel;
}

} // namespace

int CmdArchiveList(int argc, char** argv) {
    if (argc != 1) return Fail("archive-list", "usage", "archive-list ARCHIVE");
    QuietTrace quiet;
    std::string path = ArchivePath(argv[0]);
    SCacheArchive archive;
    if (archive.Mount(path.c_str()) != 0)
        return Fail("archive-list", argv[0], "not a readable cache archive");
    for (const CacheEntry& e : archive.Entries())
        std::printf("%10d %10d %s %s\n", e.storedSize, e.unpackedSize, e.packed ? "lz" : "--",
                    e.name.c_str());
    return 0;
}

int CmdArchiveBuild(int argc, char** argv) {
    const char* usage = "archive-build DIR ARCHIVE [--level N] [--max-size N]";
    int32_t level = 1, maxSize = 0;
    std::vector<const char*> rest;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        // An option without a value after it falls through to the plain arguments, so "DIR ARCHIVE
        // --level" counts three of them and ends in the usage message.
        if ((arg == "--level" || arg == "--max-size") && i + 1 < argc) {
            bool ok = arg == "--level" ? ParseNumber(argv[++i], 0, 5, &level)
                                       : ParseNumber(argv[++i], 0, INT32_MAX, &maxSize);
            if (!ok) return Fail("archive-build", arg, "bad value");
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (rest.size() != 2) return Fail("archive-build", "usage", usage);
    fs::path folder = rest[0];
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Fail("archive-build", rest[0], "not a folder");

    std::vector<fs::path> files;
    // The error_code overloads make a failed walk end the loop instead of throwing; the check
    // after the loop reports it.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec));
    }
    if (ec) return Fail("archive-build", rest[0], ec.message());
    // Directory iteration has no fixed order, so sorting keeps the order of the entries
    // independent of the file system.
    std::sort(files.begin(), files.end());

    // Room for every file unpacked, so nothing is evicted while the archive is built.
    int64_t heap = 0;
    std::vector<std::vector<char>> contents;
    for (const fs::path& rel : files) {
        std::ifstream in(folder / rel, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        // The buffer iterators do not touch the stream's state, so this catches a file that could
        // not be opened.
        if (!in.good() && !in.eof())
            return Fail("archive-build", (folder / rel).string(), "cannot be read");
        // Each file takes a multiple of 32 bytes: 1 becomes 32, 32 stays 32 and 33 becomes 64.
        heap += (static_cast<int64_t>(bytes.size()) + 31) / 32 * 32;
        // Tested after each file, before the total is narrowed for Init. It also bounds each
        // single size, which makes the int32_t cast in the add loop fit.
        if (heap > INT32_MAX) return Fail("archive-build", rest[0], "more than 2 GiB of files");
        contents.push_back(std::move(bytes));
    }
    QuietTrace quiet;
    SCacheArchive archive;
    if (archive.Init(static_cast<int32_t>(heap), SCacheArchive::ORDER_ADDED) != 0)
        return Fail("archive-build", rest[1], "out of memory");
    archive.SetCompression(level, maxSize, 1.0f);
    for (size_t i = 0; i < files.size(); ++i) {
        // generic_string separates with '/' on every platform, so one replace is enough: sub/a.txt
        // becomes "\sub\a.txt". The leading backslash counts towards the name limit.
        std::string name = "\\" + files[i].generic_string();
        std::replace(name.begin(), name.end(), '/', '\\');
        if (name.size() >= static_cast<size_t>(SCacheArchive::kNameSize))
            return Fail("archive-build", name, "name longer than 127 characters");
        const std::vector<char>& bytes = contents[i];
        int32_t size = static_cast<int32_t>(bytes.size());
        // An empty file is kept as an entry of 0 bytes.
        int32_t rc = size ? archive.Add(name.c_str(), bytes.data(), size)
                          : archive.AddEntry(name.c_str(), "", 0, 0, 0, nullptr, 0);
        if (rc != 0) return Fail("archive-build", name, "cannot be added");
    }
    if (archive.Save(ArchivePath(rest[1]).c_str()) != 0)
        return Fail("archive-build", rest[1], "cannot be written");
    return 0;
}

int CmdArchiveExtract(int argc, char** argv) {
    if (argc != 2) return Fail("archive-extract", "usage", "archive-extract ARCHIVE DIR");
    QuietTrace quiet;
    SCacheArchive archive;
    // No arena: every entry is read from the file straight into its buffer.
    if (archive.Init(0, SCacheArchive::ORDER_ADDED) != 0 ||
        archive.Mount(ArchivePath(argv[0]).c_str()) != 0)
        return Fail("archive-extract", argv[0], "not a readable cache archive");
    // The names are copied out first, so the loop below does not walk the archive's own entry list
    // while it reads.
    std::vector<std::string> names;
    for (const CacheEntry& e : archive.Entries())
        names.push_back(e.name);
    fs::path folder = argv[1];
    for (const std::string& name : names) {
        fs::path rel = SafeRelative(name);
        if (rel.empty())
            return Fail("archive-extract", name, "name does not stay inside the folder");
        int32_t size = 0;
        archive.GetSize(name.c_str(), &size);
        std::vector<char> bytes(static_cast<size_t>(size));
        if (archive.Read(name.c_str(), bytes.data()) != 0)
            return Fail("archive-extract", name, "damaged entry");
        fs::path out = folder / rel;
        std::error_code ec;
        // An error here is not reported by itself: the stream below then fails to open and the
        // write check returns. Files extracted before a failure stay on disk.
        fs::create_directories(out.parent_path(), ec);
        std::ofstream file(out, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) return Fail("archive-extract", out.string(), "cannot be written");
    }
    return 0;
}
