#include "Platform/PlatFile.h"

#include "Platform/PlatPath.h"

#include <climits>

namespace plat {

FILE* FileOpen(const char* path, bool write) {
    if (!path || !*path) return nullptr;
    return std::fopen(ResolvePath(path).c_str(), write ? "wb" : "rb");
}

int32_t FileRead(FILE* fp, void* buffer, int32_t size) {
    if (!fp || !buffer || size <= 0) return 0;
    return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(size), fp));
}

int32_t FileWrite(FILE* fp, const void* buffer, int32_t size) {
    if (!fp || !buffer || size <= 0) return 0;
    return static_cast<int32_t>(std::fwrite(buffer, 1, static_cast<size_t>(size), fp));
}

int32_t FileSeek(FILE* fp, int32_t offset) {
    if (!fp || offset < 0 || std::fseek(fp, offset, SEEK_SET) != 0) return -1;
    long pos = std::ftell(fp);
    return pos < 0 || pos > INT32_MAX ? -1 : static_cast<int32_t>(pos);
}

int32_t FileLength(FILE* fp) {
    if (!fp) return -1;
    long here = std::ftell(fp);
    if (here < 0 || std::fseek(fp, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(fp);
    if (std::fseek(fp, here, SEEK_SET) != 0) return -1;
    return end < 0 || end > INT32_MAX ? -1 : static_cast<int32_t>(end);
}

int32_t FileClose(FILE* fp) {
    if (!fp) return -1;
    return std::fclose(fp) == 0 ? 0 : -1;
}

} // namespace plat
