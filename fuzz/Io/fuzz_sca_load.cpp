// Loads and mounts arbitrary bytes as a ".sca" file and reads every entry it accepts.
#include "Vrek/Io/SCacheArchive.h"

#include "Platform/PlatDebug.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string g_dir;

void Setup() {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/fuzz_sca_XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    g_dir = tmpl;
    plat::SetDebugSink([](const char*) {});
    // g_dir was constructed before this registration, so it is still alive when the handler runs.
    // The files go first because rmdir only removes an empty directory.
    std::atexit([] {
        std::remove((g_dir + "/in.sca").c_str());
        std::remove((g_dir + "/out.sca").c_str());
        rmdir(g_dir.c_str());
    });
}

void ReadAll(SCacheArchive& a) {
    // The names are copied first, so the loop below holds no reference into the entry list while
    // the archive is being read.
    std::vector<std::string> names;
    for (const CacheEntry& e : a.Entries())
        names.push_back(e.name);
    for (const std::string& name : names) {
        int32_t n = 0;
        if (a.GetSize(name.c_str(), &n) != 0 || n > (1 << 20)) continue;
        std::vector<uint8_t> out(static_cast<size_t>(n));
        a.Read(name.c_str(), out.data());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_dir.empty()) Setup();
    // These paths carry no extension: the archive calls get them bare, while the file itself is
    // written with ".sca" added.
    const std::string in = g_dir + "/in", out = g_dir + "/out";
    FILE* f = std::fopen((in + ".sca").c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    SCacheArchive loaded;
    loaded.Init(1 << 16, 1);
    loaded.Load(in.c_str());
    ReadAll(loaded);
    // What was accepted saves and loads again.
    if (loaded.Save(out.c_str()) == 0) {
        SCacheArchive again;
        again.Init(1 << 16, 1);
        if (again.Load(out.c_str()) != 0) std::abort();
    }

    SCacheArchive mounted;
    mounted.Init(1 << 12, 0);
    // This mounts the original input, not the saved copy.
    if (mounted.Mount(in.c_str()) == 0) ReadAll(mounted);
    return 0;
}
