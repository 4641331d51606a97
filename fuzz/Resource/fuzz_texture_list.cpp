// A whole texture list loaded as the game loads its images: the resource manager reads the
// ".tr" list and then each image it names, one a frame, into textures of a recording
// device. The input holds the list and then the image files in list order
// (FuzzSplitFiles).
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "fuzz/FuzzRscHost.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

FuzzRscHost& Host() {
    static plat::RecordingDevice device(640, 480, false);
    static FuzzRscHost host([](SRscMan& rsc) {
        InstallImageResource();
        rsc.RegisterType(kRscTagImage, GetEngineRscCreate(kRscTagImage));
        GpSetDevice(&device);
    });
    return host;
}

// The names a list gives, near enough to the loader's scan for the files to be found:
// runs of bytes 32..127, the first cut at its first space.
std::vector<std::string> ListedNames(const std::string& list) {
    std::vector<std::string> names;
    std::string name;
    for (size_t i = 0; i <= list.size() && names.size() < 16; ++i) {
        const signed char c = i < list.size() ? static_cast<signed char>(list[i]) : 0;
        if (c >= 32) {
            name.push_back(c);
            continue;
        }
        if (name.empty()) continue;
        if (names.empty()) name = name.substr(0, name.find(' '));
        names.push_back(name);
        name.clear();
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRscHost& host = Host();
    host.LoadList(kRscTagImage, "t", ".tr", data, size, ListedNames, [](SRsc* r) {
        auto* image = static_cast<SRsc_Image_Ex*>(r);
        if (r->GetState() != RSC_LOADED) return;
        for (int32_t i = 0; i < image->GetTextureCount(); ++i) {
            const plat::Texture* t = image->GetD3DTexture(i);
            if (t && (t->Width(0) == 0 || t->Height(0) == 0)) __builtin_trap();
        }
    });
    return 0;
}
