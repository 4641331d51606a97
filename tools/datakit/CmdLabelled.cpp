/*
 * Prints one line for each entry that StandInLabelledImages returns, and refuses any argument.
 */
#include "tools/datakit/CmdLabelled.h"

#include "tools/datakit/lib/StandInTextures.h"

#include <cstdio>

int CmdLabelled(int argc, char**) {
    if (argc != 0) {
        std::fprintf(stderr, "datakit labelled: takes no arguments\n");
        return 1;
    }
    for (const StandInLabelledImage& image : StandInLabelledImages())
        std::printf("%s %u %ux%u\n", image.list.c_str(), image.index, image.width, image.height);
    return 0;
}
