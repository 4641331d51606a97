#pragma once
// Stand-in pictures of the front-end screens' atlases, cut where the game's front-end
// layout (Game/Screen/FrontEndLayout.h) cuts its cells: each row's painter draws its cells
// as what they show (words, frames, badges, portraits, buttons), every glyph cell its
// character (digits, colon, letters, punctuation) in white, so captions, countdowns and
// names read; a caption cell its word in glowing letters; the face pictures the
// character's bust in its colours. Mirrored cells show the picture of the cell they
// mirror. A row without a painter shows its cells as framed boxes with their role and
// index, the labelled rendering the tests compare the drawn one with.
//
// The table of images below is the place to add a screen's pictures: a row names the
// list, the image, its size and where its cells come from.
#include "Platform/Image/PlatImage.h"
#include "tools/datakit/lib/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// One cell of a front-end picture.
struct FrontEndArtCell {
    KitRect rect;
    std::string label; // role and index for a box, the character for a glyph
    bool glyph;
    bool single;       // a glyph alone in its run: it fills its box (an arrow, the colon)
    bool word = false; // a caption: the label written across the cell, no box
};
// The cells a source has on an image of a list.
using FrontEndArtCells = std::vector<FrontEndArtCell> (*)(const std::string& list, uint32_t image);
// Draws a picture's boxes as what they stand for (glyph cells are drawn after it).
using FrontEndArtPainter = void (*)(Canvas& canvas, const std::vector<FrontEndArtCell>& cells);

struct FrontEndArtImage {
    const char* list; // '/' separated, without ".tr"
    uint32_t image;
    uint32_t width, height;
    FrontEndArtCells cells;
    // A face: the name it shows and the character's colour (boxes are then frames only).
    const char* portrait;
    uint32_t colour;
    // When set, draws the boxes in place of framed, labelled ones.
    FrontEndArtPainter paint = nullptr;
    uint32_t accent = 0; // a face's trim colour
};

const std::vector<FrontEndArtImage>& FrontEndArtImages();
// Each box of the cells, clipped to its rectangle, drawn by paint; glyphs are left out.
void PaintFrontEndBoxes(Canvas& canvas, const std::vector<FrontEndArtCell>& cells,
                        void (*paint)(Canvas&, const FrontEndArtCell&));
// The row of image `image` of the list, its name matched ignoring case as data names are
// (the talk scenes ask for the game result's faces as "face/..."); null when there is none.
const FrontEndArtImage* FindFrontEndArtImage(const std::string& list, uint32_t image);

// The cells of the game's front-end cell tables on that image.
std::vector<FrontEndArtCell> FrontEndLayoutCells(const std::string& list, uint32_t image);

// The picture of a row, at its size.
plat::Image FrontEndArtPicture(const FrontEndArtImage& row);
// The same row's cells as framed boxes labelled with their roles, as a row without a
// painter or portrait draws them.
plat::Image FrontEndLabelledPicture(const FrontEndArtImage& row);
// Whether the row draws any of its boxes as a labelled box.
bool FrontEndArtLabelled(const FrontEndArtImage& row);

// The colour of a box's frame, on its outermost texels.
inline constexpr uint32_t kFrontEndFrame = 0xFFFFFFFFu;

// Writes every list of the table that the stand-in texture table does not write itself
// (those lists' pictures come from StandInTexturePicture, which draws these rows). 0, or
// -1 when a file cannot be written.
int32_t WriteStandInFrontEndArt(const std::string& dataRoot);
