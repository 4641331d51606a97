// The data kit: writes and reads the formats of the stand-in Data folder.
#include "tools/datakit/CmdArchive.h"
#include "tools/datakit/CmdData.h"
#include "tools/datakit/CmdLabelled.h"
#include "tools/datakit/CmdPack.h"
#include "tools/datakit/CmdSettings.h"

#include <cstdio>
#include <cstring>

namespace {

// One row per sub-command; run gets the arguments after the sub-command's name.
struct Command {
    const char* name;
    const char* args;
    const char* description;
    // Returns 0 on success; main turns every other value into exit code 1.
    int (*run)(int argc, char** argv);
};

// The usage list prints these rows in this order. "help" has no row, since main answers it before
// searching the table.
const Command kCommands[] = {
    {"pack", "IN OUT [--tag N] [--store]", "pack a file into a packed-file container", CmdPack},
    {"unpack", "IN OUT", "check a packed-file container and write its data", CmdUnpack},
    {"archive-list", "ARCHIVE", "list the entries of a cache archive", CmdArchiveList},
    {"archive-build", "DIR ARCHIVE [--level N] [--max-size N]",
     "build a cache archive of the files under DIR", CmdArchiveBuild},
    {"archive-extract", "ARCHIVE DIR", "write the entries of a cache archive under DIR",
     CmdArchiveExtract},
    {"data", "OUTDIR [--font FILE]", "write a complete stand-in Data folder into OUTDIR", CmdData},
    {"labelled", "", "list the stand-in images still drawn as labelled panels", CmdLabelled},
    {"settings", "OUT [--window-size N]", "write the default settings, with WINDOW SIZE N",
     CmdSettings},
};

void PrintUsage(std::FILE* to) {
    std::fprintf(to, "usage: datakit COMMAND [ARGS]\n\ncommands:\n");
    std::fprintf(to, "  %-44s %s\n", "help", "show this list");
    for (const Command& c : kCommands) {
        // Name and arguments are joined first so that they pad as one column. A head over 44
        // characters, such as archive-build's 52, is printed whole and pushes its description
        // right; one over 127 would be cut here.
        char head[128];
        std::snprintf(head, sizeof head, "%s %s", c.name, c.args);
        std::fprintf(to, "  %-44s %s\n", head, c.description);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "help") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc >= 2) {
        // The name must match exactly. For "datakit unpack a b" the handler gets argc 2 with
        // argv[0] as "a", not a program name.
        for (const Command& c : kCommands)
            if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 2, argv + 2) == 0 ? 0 : 1;
        std::fprintf(stderr, "datakit: unknown command: %s\n\n", argv[1]);
    }
    // Reached with no command or an unknown one; usage goes to stderr, leaving stdout empty.
    PrintUsage(stderr);
    return 1;
}
