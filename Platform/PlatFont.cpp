#include "Platform/PlatFont.h"

#include "Platform/PlatFile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace plat {
namespace {
// One entry per addition, as the system counts them, keyed by the path as given (a
// removal names the file as its addition did, whatever the current folder).
std::vector<std::string>& FontTable() {
    static std::vector<std::string> table;
    return table;
}

bool IsFontFile(const char* path) {
    FILE* fp = FileOpen(path, false);
    if (!fp) return false;
    unsigned char tag[4] = {};
    int32_t got = FileRead(fp, tag, 4);
    FileClose(fp);
    if (got != 4) return false;
    static const unsigned char kTags[][4] = {
        {0x00, 0x01, 0x00, 0x00}, {'t', 'r', 'u', 'e'}, {'O', 'T', 'T', 'O'}, {'t', 't', 'c', 'f'}};
    for (const auto& t : kTags) {
        if (std::memcmp(tag, t, 4) == 0) return true;
    }
    return false;
}
} // namespace

bool AddFontResource(const char* path) {
    if (!path || !*path || !IsFontFile(path)) return false;
    FontTable().push_back(path);
    return true;
}

bool RemoveFontResource(const char* path) {
    if (!path) return false;
    auto& table = FontTable();
    auto it = std::find(table.begin(), table.end(), std::string(path));
    if (it == table.end()) return false;
    table.erase(it);
    return true;
}

} // namespace plat
