#pragma once
// The title drawn by the OpenGL device with the menu font the program adds at start-up,
// for the pictures of its menus.
#include "Platform/PlatFont.h"
#include "tests/Game/Screen/ScreenPictureFixture.h"
#include "tests/Game/Screen/TitleFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace screentest {

// A face for the menu font.
inline const char* MenuFontFile() {
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"})
        if (std::filesystem::exists(p)) return p;
    return nullptr;
}

class MenuPicture : public PictureOn<TitleFixture> {
protected:
    void SetUp() override {
        PictureOn::SetUp();
        if (IsSkipped()) return;
        const char* font = MenuFontFile();
        if (!font) GTEST_SKIP() << "no font";
        std::filesystem::copy_file(font, dir.Path() + "/Data/Zivarav4.TTF");
        ASSERT_TRUE(plat::AddFontResource("Data\\Zivarav4.TTF"));
    }
    void TearDown() override {
        plat::RemoveFontResource("Data\\Zivarav4.TTF");
        PictureOn::TearDown();
    }
};

} // namespace screentest
