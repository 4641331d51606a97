// A whole sound list loaded as the game loads its banks: the resource manager reads the
// ".sr" list and then each WAV file it names, one per read, into the voice player's
// buffers; a loaded bank is played and mixed, and released again. The input holds the
// list and then the WAV files in list order (FuzzSplitFiles).
#include "Platform/Sound/PlatSound.h"
#include "Sound/SRsc_Sound_Ex.h"
#include "Sound/playsound.h"
#include "fuzz/FuzzRscHost.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

plat::SoundDevice* g_device = nullptr;

FuzzRscHost& Host() {
    static FuzzRscHost host([](SRscMan&) {
        // The detached device mixes only when asked, and the player without its thread
        // installs the 'SND' type the manager takes.
        plat::CreateDetachedSoundDevice(22050, &g_device);
        SSoundStartupManual(g_device);
    });
    return host;
}

// The names of the list's lines, as the loader reads them.
std::vector<std::string> ListedNames(const std::string& list) {
    std::vector<std::string> names;
    const char* text = list.data();
    const char* end = text + list.size();
    const char* p = !list.empty() && static_cast<signed char>(text[0]) >= 32
                        ? text
                        : SRsc_Sound_Ex::NextLine(text, end);
    for (; p && names.size() < 16; p = SRsc_Sound_Ex::NextLine(p, end))
        names.push_back(SRsc_Sound_Ex::ParseLine(p, end).name);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRscHost& host = Host();
    host.LoadList(kRscTagSound, "b", ".sr", data, size, ListedNames, [](SRsc* r) {
        if (r->GetState() != RSC_LOADED) return;
        for (int32_t v = 0; v < 4; ++v)
            SoundPlay(r, v, 0x10000, 0);
        float out[2 * 256];
        g_device->MixInto(out, 256);
        for (int32_t v = 0; v < 4; ++v)
            SoundStop(r, v, 0);
    });
    return 0;
}
