#pragma once
// The writer of ".tr" texture lists: a list's text names one image a line, each written
// beside it as PNG or JPEG under the name its index gives.
#include "Platform/Image/PlatImage.h"

#include <cstdint>
#include <string>
#include <vector>

// The file name a list gives its texture index: "<list base name>_<index>.png" (or .jpg).
std::string StandInTextureFileName(const std::string& listName, uint32_t index, bool jpeg);

// Writes "<dataRoot>/Root/<name>.tr" (dataRoot is the Data folder) and one file per
// picture, in order, making folders as needed; picture i is written as JPEG where jpeg[i]
// says so. 0, or -1 when a file cannot be written.
int32_t WriteTextureListImages(const std::string& dataRoot, const std::string& name,
                               const std::vector<plat::Image>& images,
                               const std::vector<bool>& jpeg);
// The same with every picture as JPEG, or every one as PNG.
inline int32_t WriteTextureListImages(const std::string& dataRoot, const std::string& name,
                                      const std::vector<plat::Image>& images, bool jpeg = false) {
    return WriteTextureListImages(dataRoot, name, images, std::vector<bool>(images.size(), jpeg));
}
