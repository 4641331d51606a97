// The QR Code drawer drawn by the OpenGL device as the QR test screen shows it: two units a
// module with the top-left module at the centre of a dark-blue screen. The frame is read
// back, probed module by module and decoded by zbar to the whole page address; it is kept
// as QRDraw.png beside the test program.
#include "Game/Screen/QRDraw.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Kernel/SKernel.h"
#include "tests/Game/Screen/QRDrawProbe.h"
#include "tests/Game/Screen/QrReader.h"
#include "tests/Host/GlScreen.h"
#include "tests/Host/KernelHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testhost::NearRgb;
using testhost::Picture;

namespace {

constexpr uint32_t kScreenW = 480, kScreenH = 640;
constexpr uint32_t kDarkBlue = 0xFF000040u, kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

TEST(QRDrawPicture, DrawnSymbolDecodesToThePageAddress) {
    std::string error;
    plat::Device* device = testhost::SharedGlDevice(kScreenW, kScreenH, &error);
    if (!device) GTEST_SKIP() << "no GL device: " << error;
    testhost::UseScreenUnits(device);
    SGpPacketList list;
    ASSERT_EQ(list.Init(6), 0);
    list.Clear();
    SGpDrawTarget target = {&list, &list, 0};
    GpSetDrawTarget(&target);

    Picture picture;
    std::string address;
    static QrEncoder symbol;
    {
        testhost::KernelHost host;
        ASSERT_EQ(host.StartRoot(), 0);
        auto* qr = new QRDraw;
        ASSERT_EQ(host.Add(KERNEL_LAYER_GAME, qr), 0);
        ASSERT_EQ(qr->SetText("7GQ2M9XK4TB8RZ1WD"), 1);
        qr->SetVisible(1);
        qr->SetModuleSize(2.0f);
        host.RunFrames(2);
        char buffer[QRDraw::kAddressSize];
        qr->GetText(buffer);
        address = buffer;
        symbol = QRDrawProbe(*qr).GetEncoder();
        ASSERT_TRUE(testhost::RenderList(device, list, kDarkBlue, &picture));
        host.Shutdown();
    }
    GpSetDrawTarget(nullptr);
    GpSetDevice(nullptr);
    GpResetDeviceCache();
    EXPECT_TRUE(picture.Keep("QRDraw.png"));
    ASSERT_EQ(address, "http://example.com/k3/p.cgi?p=7GQ2M9XK4TB8RZ1WD");

    // Every module's centre in its colour, the quiet zone white, the screen around it blue.
    for (int32_t y = 0; y < 33; ++y)
        for (int32_t x = 0; x < 33; ++x) {
            const uint32_t want = symbol.Module(x, y) ? kBlack : kWhite;
            ASSERT_TRUE(NearRgb(picture.At(float(2 * x) + 1, float(2 * y) + 1), want, 8))
                << "module " << x << ", " << y;
        }
    for (float d : {-7.5f, -0.5f})
        for (float t : {-7.5f, 33.0f, 73.5f}) {
            EXPECT_TRUE(NearRgb(picture.At(d, t), kWhite, 8)) << d << ", " << t;
            EXPECT_TRUE(NearRgb(picture.At(t, d), kWhite, 8)) << t << ", " << d;
            EXPECT_TRUE(NearRgb(picture.At(66.0f - d, t), kWhite, 8)) << 66 - d << ", " << t;
            EXPECT_TRUE(NearRgb(picture.At(t, 66.0f - d), kWhite, 8)) << t << ", " << 66 - d;
        }
    for (float p : {-8.5f, 74.5f}) {
        EXPECT_TRUE(NearRgb(picture.At(p, 30), kDarkBlue, 8)) << p;
        EXPECT_TRUE(NearRgb(picture.At(30, p), kDarkBlue, 8)) << p;
    }

    // Grey, doubled to 4 pixels a module for the decoder.
    const int32_t w = int32_t(picture.width) * 2, h = int32_t(picture.height) * 2;
    std::vector<uint8_t> grey(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t c = picture.pixels[size_t(y / 2) * picture.width + size_t(x / 2)];
            grey[size_t(y) * size_t(w) + size_t(x)] = uint8_t(
                (testhost::Red(c) * 299 + testhost::Green(c) * 587 + testhost::Blue(c) * 114) /
                1000);
        }
    const std::vector<std::string> read = qrtest::ReadGrey(grey, w, h, false);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], address);
}

} // namespace
