#include "tools/datakit/lib/KitFile.h"

#include "Platform/PlatPath.h"

#include <cstdio>

bool WriteKitFile(const std::filesystem::path& path, const void* data, size_t size) {
    // The data names one folder in several spellings ("Common", "common"); the game's file
    // system ignores case, so every spelling must land in the folder that already exists.
    const std::filesystem::path real = plat::ResolvePath(path.string().c_str());
    std::error_code ec;
    std::filesystem::create_directories(real.parent_path(), ec);
    std::FILE* fp = std::fopen(real.c_str(), "wb");
    if (!fp) return false;
    const bool ok = std::fwrite(data, 1, size, fp) == size;
    return std::fclose(fp) == 0 && ok;
}
