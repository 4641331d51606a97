/*
 * Turns paths written with either slash and in any case into names a case-sensitive file system
 * can open. ResolvePath rebuilds the path one component at a time and reads a folder's listing
 * only where the exact name is absent. IsDirectory resolves its argument the same way, and
 * FindDataBase builds on both.
 */
#include "Platform/PlatPath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace plat {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of folder dir whose name equals name ignoring case; empty when there is none.
std::string MatchInFolder(const std::string& dir, const std::string& name) {
    // An empty dir means the first component of a relative path, which is looked up in the current
    // folder.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string best;
    while (const dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) != 0) continue;
        if (best.empty() || best.compare(e->d_name) > 0) best = e->d_name;
    }
    ::closedir(d);
    return best;
}

} // namespace

std::string ResolvePath(const char* path) {
    std::string in = path ? path : "";
    for (char& c : in) {
        if (c == '\\') c = '/';
    }
    std::string out;
    size_t pos = 0;
    if (!in.empty() && in[0] == '/') {
        out = "/";
        pos = 1;
    }
    bool resolving = true;
    // The last component sets pos to size + 1, which ends the loop.
    while (pos <= in.size()) {
        size_t end = in.find('/', pos);
        if (end == std::string::npos) end = in.size();
        std::string comp = in.substr(pos, end - pos);
        pos = end + 1;
        if (comp.empty()) {
            // A doubled or trailing separator adds nothing to the path.
            continue;
        }
        std::string candidate = out + comp;
        if (resolving && comp != "." && comp != ".." && !Exists(candidate)) {
            std::string dir = out;
            if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
            std::string match = MatchInFolder(dir, comp);
            if (match.empty())
                resolving = false;
            else
                candidate = out + match;
        }
        out = candidate;
        // The separator is added only where the input had one, so "a\\b\" gives "a/b/": the
        // doubled one is dropped and the trailing one stays.
        if (end < in.size()) out += '/';
    }
    return out;
}

bool IsDirectory(const char* path) {
    struct stat st;
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FindDataBase(const char* programDir) {
    std::string dir = ResolvePath(programDir);
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (dir.empty()) dir = ".";
    if (IsDirectory((dir + "/Data").c_str())) return dir;
    // Going up by "/.." also works when dir is ".".
    std::string parent = dir + "/..";
    if (IsDirectory((parent + "/Data").c_str())) return parent;
    return {};
}

} // namespace plat
