/*
 * Starts from DefaultSettings, applies the window size if one is given, and saves the result to
 * the single path argument. Nothing is saved until all arguments have been accepted.
 */
#include "tools/datakit/CmdSettings.h"

#include "Game/Core/GameSettings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int CmdSettings(int argc, char** argv) {
    const char* out = nullptr;
    GameSettings settings = DefaultSettings();
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window-size" && i + 1 < argc) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            // Refuses text without digits, trailing characters and values outside 0 to 4.
            if (end == argv[i] || *end != '\0' || v < 0 || v > 4) {
                std::fprintf(stderr, "datakit settings: bad window size: %s\n", argv[i]);
                return 1;
            }
            settings.windowSize = int32_t(v);
        } else if (!out && arg[0] != '-') {
            // Only the first plain argument is taken; a second one, or a --window-size without its
            // value, ends in the error below.
            out = argv[i];
        } else {
            std::fprintf(stderr, "datakit settings: unexpected argument: %s\n", argv[i]);
            return 1;
        }
    }
    if (!out) {
        std::fprintf(stderr, "datakit settings: no output file\n");
        return 1;
    }
    if (SaveSettings(settings, out) != 0) {
        std::fprintf(stderr, "datakit settings: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
