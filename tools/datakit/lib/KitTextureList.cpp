/*
 * Encodes pictures one by one, writes each beside its list, and gathers their names into the
 * list's text, which is written last.
 */
#include "tools/datakit/lib/KitTextureList.h"

#include "tools/datakit/lib/KitFile.h"

#include <filesystem>

std::string StandInTextureFileName(const std::string& listName, uint32_t index, bool jpeg) {
    const size_t slash = listName.find_last_of('/');
    // Only the part after the last slash is kept: "sub/wall" with index 2 gives "wall_2.png",
    // while the file itself still lands in Root/sub.
    const std::string base = slash == std::string::npos ? listName : listName.substr(slash + 1);
    return base + "_" + std::to_string(index) + (jpeg ? ".jpg" : ".png");
}

int32_t WriteTextureListImages(const std::string& dataRoot, const std::string& name,
                               const std::vector<plat::Image>& images,
                               const std::vector<bool>& jpeg) {
    const std::filesystem::path list = std::filesystem::path(dataRoot) / "Root" / (name + ".tr");
    std::string text;
    for (uint32_t i = 0; i < images.size(); ++i) {
        // A jpeg vector shorter than images leaves the remaining pictures as PNG.
        const bool asJpeg = i < jpeg.size() && jpeg[i];
        const std::string file = StandInTextureFileName(name, i, asJpeg);
        std::vector<uint8_t> bytes;
        const bool encoded = asJpeg ? plat::EncodeJpeg(images[i], 90, &bytes)
                                    : plat::EncodePng(images[i], true, &bytes);
        // A failure returns before the list is written, but pictures already written stay on disk.
        if (!encoded || !WriteKitFile(list.parent_path() / file, bytes)) return -1;
        text += file + "\r\n";
    }
    return WriteKitFile(list, text) ? 0 : -1;
}
