#pragma once
// Puts a fuzzer's input where the save-file loaders read it: a file in a private working
// folder, so the whole path from the open to the record is exercised.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

inline bool FuzzWriteSave(const char* name, const uint8_t* data, size_t size) {
    static bool ready = [] {
        char folder[] = "/tmp/vrek_fuzz_XXXXXX";
        return mkdtemp(folder) && chdir(folder) == 0 && mkdir("Data", 0755) == 0;
    }();
    if (!ready) return false;
    FILE* fp = std::fopen((std::string("Data/") + name).c_str(), "wb");
    if (!fp) return false;
    const bool ok = std::fwrite(data, 1, size, fp) == size;
    return std::fclose(fp) == 0 && ok;
}
