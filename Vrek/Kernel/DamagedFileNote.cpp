#include "Vrek/Kernel/DamagedFileNote.h"

#include "Platform/PlatDebug.h"

#include <cctype>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace {

struct NamedFiles {
    std::mutex mutex;
    std::set<std::string> keys;
};

// Made on first use and never destroyed, so no exit-time destructor frees it under a
// thread that still notes a file.
NamedFiles& Named() {
    static NamedFiles* named = new NamedFiles;
    return *named;
}

// Data paths match in any case and with either separator.
std::string FileKey(const char* file) {
    std::string key;
    for (const char* p = file; *p; ++p)
        key.push_back(*p == '/' ? '\\' : static_cast<char>(std::tolower(uint8_t(*p))));
    return key;
}

} // namespace

bool NoteDamagedFile(const char* file, const char* what) {
    if (!file) file = "";
    NamedFiles& named = Named();
    std::lock_guard<std::mutex> lock(named.mutex);
    if (!named.keys.insert(FileKey(file)).second) return false;
    const std::string line =
        std::string("damaged data, played on : ") + file + ": " + (what ? what : "") + "\n";
    plat::OutputDebugStringA(line.c_str());
    return true;
}

void DamagedFileNote::ForgetAll() {
    NamedFiles& named = Named();
    std::lock_guard<std::mutex> lock(named.mutex);
    named.keys.clear();
}
