/*
 * Gives tests a throwaway folder, a scoped change of the current directory, a font path and a way
 * to make a folder refuse writes. TempDir's File turns a relative name into the full path that
 * WriteFile and ReadFile both use. Folder removal and directory changes take an error_code, so a
 * failure there does not throw; it shows as an empty path or a false Ok.
 */
#include "tests/Host/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testhost {

TempDir::TempDir(const char* prefix) {
    std::string pattern = std::string("/tmp/") + (prefix ? prefix : "vrek") + "-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) m_path = buf.data();
}

TempDir::~TempDir() {
    if (m_path.empty()) return;
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string TempDir::File(const std::string& rel) const {
    std::string r = rel;
    for (char& c : r) {
        if (c == '\\') c = '/';
    }
    return m_path + "/" + r;
}

bool TempDir::WriteFile(const std::string& rel, const void* data, size_t size) const {
    // With no folder, File would give a path at the root of the file system, such as /x.bin.
    if (m_path.empty()) return false;
    fs::path p = File(rel);
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

std::string TempDir::ReadFile(const std::string& rel) const {
    std::ifstream in(File(rel), std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScopedCwd::ScopedCwd(const std::string& path) {
    std::error_code ec;
    m_previous = fs::current_path(ec).string();
    // If the current directory cannot be read there is nothing to go back to, so it is not
    // changed.
    if (ec) return;
    fs::current_path(path, ec);
    m_ok = !ec;
}

ScopedCwd::~ScopedCwd() {
    if (!m_ok) return;
    std::error_code ec;
    fs::current_path(m_previous, ec);
}

std::string TestFontPath() {
    for (const char* p : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (fs::exists(p)) return p;
    return {};
}

bool MakeReadOnly(const std::string& folder, bool readOnly) {
    // Give the folder back before its TempDir ends: in either form, read-only stops the entries
    // from being removed.
    if (geteuid() != 0) return chmod(folder.c_str(), readOnly ? 0555 : 0755) == 0;
    const std::string command =
        std::string("chattr ") + (readOnly ? "+i '" : "-i '") + folder + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

} // namespace testhost
