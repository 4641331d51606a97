/*
 * Wraps a file in a packed container and unwraps it again. Both commands load their whole input
 * into memory, convert it with PackFileBuild or PackFileUnpack, and write the result in one go.
 * The output is opened only after the conversion, so a bad argument, an unreadable input or a
 * refused container leaves an existing output file untouched.
 */
#include "tools/datakit/CmdPack.h"

#include "Platform/PlatDebug.h"
#include "Vrek/Io/PackFile.h"
#include "Vrek/Kernel/SDebug.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Replaces whatever *out held; an empty file succeeds with an empty vector.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWholeFile(const char* path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    // The stream buffers its writes, so flushing before the test brings out errors that would
    // otherwise appear only on closing. A file that did not open fails here as well.
    return bool(out.flush());
}

int Fail(const char* command, const std::string& message) {
    std::fprintf(stderr, "datakit %s: %s\n", command, message.c_str());
    return 1;
}

} // namespace

// Options and paths may come in any order; the first path is the input and the second the output.
int CmdPack(int argc, char** argv) {
    const char* paths[2] = {};
    int npaths = 0;
    uint16_t tag = kPackTagEngineData;
    bool store = false;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--store") {
            store = true;
        } else if (arg == "--tag") {
            if (++i >= argc) return Fail("pack", "--tag needs a value");
            char* end = nullptr;
            // strtoul sets errno on overflow but does not clear it on success, so an old value has
            // to be removed first.
            errno = 0;
            // Base 0 takes the base from the prefix: "0x0401" and "1025" give the same tag, while
            // "010" is octal and gives 8.
            unsigned long v = std::strtoul(argv[i], &end, 0);
            if (errno != 0 || end == argv[i] || *end != '\0' || v > 0xFFFF)
                return Fail("pack", std::string("bad tag: ") + argv[i]);
            tag = uint16_t(v);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to reach this branch and counts as a path.
            return Fail("pack", "unknown option: " + arg);
        } else if (npaths < 2) {
            paths[npaths++] = argv[i];
        } else {
            return Fail("pack", "too many arguments");
        }
    }
    if (npaths != 2) return Fail("pack", "usage: datakit pack IN OUT [--tag N] [--store]");

    std::vector<uint8_t> data;
    if (!ReadWholeFile(paths[0], &data))
        return Fail("pack", std::string("cannot read ") + paths[0]);
    // Must come before the narrowing to uint32_t below, which would cut off a larger size.
    if (data.size() > UINT32_MAX) return Fail("pack", std::string(paths[0]) + ": too large");
    std::vector<uint8_t> file = PackFileBuild(data.data(), uint32_t(data.size()), tag, store);
    if (!WriteWholeFile(paths[1], file))
        return Fail("pack", std::string("cannot write ") + paths[1]);
    return 0;
}

int CmdUnpack(int argc, char** argv) {
    if (argc != 2) return Fail("unpack", "usage: datakit unpack IN OUT");
    std::vector<uint8_t> file;
    if (!ReadWholeFile(argv[0], &file))
        return Fail("unpack", std::string("cannot read ") + argv[0]);

    // The reader traces why it refuses; keep the trace off stderr and report its text.
    plat::DebugSink previous = plat::SetDebugSink([](const char*) {});
    std::vector<uint8_t> data;
    int32_t rc = PackFileUnpack(file.data(), file.size(), -1, &data);
    // Restored before the result is looked at, so the success and failure paths both leave the
    // caller's sink in place.
    plat::SetDebugSink(previous);
    if (rc < 0) {
        std::string why = DebugTraceBuffer();
        // Drops everything up to the first " : " and the newlines at the end: "reader : bad
        // size\n" becomes "bad size". Without that separator the whole text is kept.
        size_t colon = why.find(" : ");
        if (colon != std::string::npos) why.erase(0, colon + 3);
        while (!why.empty() && why.back() == '\n')
            why.pop_back();
        return Fail("unpack", std::string(argv[0]) + ": " + why);
    }
    if (!WriteWholeFile(argv[1], data))
        return Fail("unpack", std::string("cannot write ") + argv[1]);
    return 0;
}
