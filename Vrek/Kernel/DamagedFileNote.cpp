#include "Vrek/Kernel/DamagedFileNote.h"

#include "Platform/PlatDebug.h"

#include <cctype>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace {

std::mutex g_noteMutex;

std::set<std::string>& NamedFiles() {
    static std::set<std::string> named;
    return named;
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
    std::lock_guard<std::mutex> lock(g_noteMutex);
    if (!NamedFiles().insert(FileKey(file)).second) return false;
    const std::string line =
        std::string("damaged data, played on : ") + file + ": " + (what ? what : "") + "\n";
    plat::OutputDebugStringA(line.c_str());
    return true;
}
