#pragma once
// Where the fuzzers put their inputs as files: a private working folder made once per
// process, so a reader's whole path from the open onwards is exercised.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

inline bool FuzzEnterFolder() {
    static const bool ready = [] {
        char folder[] = "/tmp/vrek_fuzz_XXXXXX";
        return mkdtemp(folder) && chdir(folder) == 0;
    }();
    return ready;
}

// Writes a file under the working folder ('/' separated), making its folders.
inline bool FuzzWriteFile(const std::string& rel, const uint8_t* data, size_t size) {
    if (!FuzzEnterFolder()) return false;
    for (size_t slash = rel.find('/'); slash != std::string::npos; slash = rel.find('/', slash + 1))
        mkdir(rel.substr(0, slash).c_str(), 0755);
    FILE* fp = std::fopen(rel.c_str(), "wb");
    if (!fp) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, fp) == size;
    return std::fclose(fp) == 0 && ok;
}

// An input holding several files: the pieces between the marker lines "\n@@file@@\n".
// The seeds are built the same way from the data kit's files.
inline std::vector<std::string> FuzzSplitFiles(const uint8_t* data, size_t size) {
    static const std::string kMarker = "\n@@file@@\n";
    const std::string all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = all.find(kMarker); at != std::string::npos; at = all.find(kMarker, start)) {
        pieces.push_back(all.substr(start, at - start));
        start = at + kMarker.size();
    }
    pieces.push_back(all.substr(start));
    return pieces;
}

// A name from a list that is safe to write under the list's folder: no folder part, no
// parent, not empty and short.
inline bool FuzzSafeName(const std::string& name) {
    return !name.empty() && name.size() < 100 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}
