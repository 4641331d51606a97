#pragma once
// The labelled panel: the picture of an image that no table or painter draws (a gradient,
// a grid, an outline and the image's name and size in small letters).
#include "Platform/Image/PlatImage.h"

#include <cstdint>
#include <string>

plat::Image StandInLabelledPanel(const std::string& listName, uint32_t index, uint32_t width,
                                 uint32_t height);
