#pragma once
// Stand-in texture lists: every ".tr" list the road to the title screen loads (and the trial
// notice after a stage), each with its images at the sizes the drawing code expects of
// them. An image of the front-end art (StandInFrontEndArt.h) shows the front-end cells cut
// from it; one the style table (StandInStyles.h) has a row for is drawn as what it stands
// for, as are the barrier (StandInCellArt.h), the talk pictures (StandInTalkArt.h) and the
// still screens (StandInStillArt.h); any other is a labelled panel (StandInLabelledPanel.h).
#include "Platform/Image/PlatImage.h"

#include <cstdint>
#include <string>
#include <vector>

struct StandInTextureSize {
    uint32_t width, height;
    bool jpeg; // written as JPEG instead of PNG
};

// One list: its resource name relative to Data/Root, '/' separated, without ".tr", and
// its textures in list order as "WxH[j],WxH[j]...".
struct StandInTextureList {
    const char* name;
    const char* sizes;
};

const std::vector<StandInTextureList>& StandInTextureLists();
// The sizes of a row; an unreadable entry is skipped.
std::vector<StandInTextureSize> ParseStandInTextureSizes(const char* sizes);

// The picture of texture index of a list: its style row's, or a labelled panel.
plat::Image StandInTexturePicture(const std::string& listName, uint32_t index, uint32_t width,
                                  uint32_t height);
// Whether the image is still a labelled panel, or framed boxes labelled with their roles.
bool StandInTextureLabelled(const std::string& listName, uint32_t index);
// An image of the kit's texture lists, front-end atlases or talk pictures.
struct StandInLabelledImage {
    std::string list;
    uint32_t index, width, height;
};
// Every image of those that is still labelled, each once, in the tables' order.
std::vector<StandInLabelledImage> StandInLabelledImages();

// Writes "<dataRoot>/Root/<name>.tr" and its images (dataRoot is the Data folder),
// making folders as needed. 0, or -1 when a file cannot be written.
int32_t WriteStandInTextureList(const std::string& dataRoot, const std::string& name,
                                const std::vector<StandInTextureSize>& textures);
// Every list of the stand-in table.
int32_t WriteStandInTextures(const std::string& dataRoot);
