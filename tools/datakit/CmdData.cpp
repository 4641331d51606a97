/*
 * Fills a Data folder by running a fixed table of writers, each given the folder's path. Options
 * are parsed first, because the font step reads its source from g_font rather than from an
 * argument. The folders are then created and the steps run in table order, stopping at the first
 * one that returns a negative value. What earlier steps wrote is left in place.
 */
#include "tools/datakit/CmdData.h"

#include "tools/datakit/lib/StandInAnimations.h"
#include "tools/datakit/lib/StandInEnemies.h"
#include "tools/datakit/lib/StandInFontSheets.h"
#include "tools/datakit/lib/StandInFrontEndArt.h"
#include "tools/datakit/lib/StandInGameData.h"
#include "tools/datakit/lib/StandInModels.h"
#include "tools/datakit/lib/StandInMusic.h"
#include "tools/datakit/lib/StandInSounds.h"
#include "tools/datakit/lib/StandInStageOne.h"
#include "tools/datakit/lib/StandInTalk.h"
#include "tools/datakit/lib/StandInTextures.h"
#include "tools/datakit/lib/StandInTitleArt.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Free faces with Japanese coverage, tried in order when no font is named.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Font named with --font; empty means that CopyFont searches the candidates. It is a global
// because a step receives nothing but the Data folder.
std::string g_font;

int32_t CopyFont(const std::string& data) {
    std::string from = g_font;
    if (from.empty())
        for (const char* c : kFontCandidates)
            if (fs::exists(c)) {
                // The first candidate that exists wins, so the order of the list is the order of
                // preference.
                from = c;
                break;
            }
    if (from.empty()) {
        std::fprintf(stderr, "datakit: no TrueType font found; pass --font FILE\n");
        return -1;
    }
    std::error_code ec;
    // The target name is fixed whatever the source is called, and overwriting lets the command run
    // again on the same folder.
    fs::copy_file(from, fs::path(data) / "Zivarav4.TTF", fs::copy_options::overwrite_existing, ec);
    return ec ? -1 : 0;
}

// One writer a row; each gets the Data folder. New writers add a row here.
struct DataStep {
    // Completes the failure message "writing the ... failed", so it reads as a noun phrase.
    const char* what;
    // A negative result stops the command; zero and above count as success.
    int32_t (*write)(const std::string& data);
};

// Rows run from top to bottom, so a step that replaces another's output has to stand below it.
const DataStep kDataSteps[] = {
    {"font", CopyFont},
    {"game parameters", WriteStandInGameParams},
    {"attract demos", WriteStandInDemos},
    {"textures", WriteStandInTextures},
    {"front-end art", WriteStandInFrontEndArt},
    {"models", WriteStandInModels},
    {"animations", WriteStandInAnimations},
    {"talk scenes", WriteStandInTalkScripts},
    {"enemy files", WriteStandInEnemies},
    {"stage 1 map", WriteStandInStageOne},
    {"font sheets", WriteStandInFontSheets}, // over the placeholder textures
    {"title art", WriteStandInTitleArt},
    {"sounds",
     [](const std::string& data) -> int32_t {
         // This writer takes the Root folder and returns a bool, so the lambda adapts both to the
         // table's convention.
         return datakit::WriteStandInSounds((fs::path(data) / "Root").string()) ? 0 : -1;
     }},
    {"music",
     [](const std::string& data) -> int32_t {
         return datakit::WriteStandInMusic((fs::path(data) / "Root").string()) ? 0 : -1;
     }},
};

} // namespace

int CmdData(int argc, char** argv) {
    if (argc < 1) {
        std::fprintf(stderr, "datakit data: OUTDIR expected\n");
        return 1;
    }
    const std::string data = argv[0];
    for (int i = 1; i < argc; ++i) {
        // A trailing --font without a file is reported as an unknown option; when the option is
        // repeated, the last one counts.
        if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc) {
            g_font = argv[++i];
        } else {
            std::fprintf(stderr, "datakit data: unknown option %s\n", argv[i]);
            return 1;
        }
    }
    std::error_code ec;
    // Creates the Data folder, Root and cache in one call, before the first writer needs them.
    fs::create_directories(fs::path(data) / "Root" / "cache", ec);
    for (const DataStep& s : kDataSteps)
        if (s.write(data) < 0) {
            std::fprintf(stderr, "datakit data: writing the %s failed\n", s.what);
            return 1;
        }
    return 0;
}
