// The QR Code drawer as a process on the headless kernel with a recording device: its
// defaults, the page address it encodes, the 1090 quads it writes (quiet zone, then the
// modules row by row, with one alpha), when it enters them, and the texts it refuses.
#include "Game/Screen/QRDraw.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Kernel/SKernel.h"
#include "tests/Game/Screen/QRDrawProbe.h"
#include "tests/Game/Screen/QrEncoderProbe.h"
#include "tests/Host/KernelHost.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kPrefix[] = "http://example.com/k3/p.cgi?p=";
constexpr char kCode[] = "K3Q7ZX0PLM4RT8VWA";

// A draw list that also keeps what was entered, and at which priority.
class EntryLog : public SGpPacketList {
public:
    SGpPacketEntry* Append(int32_t prio, SGpObj* obj) override {
        entries.emplace_back(prio, obj);
        return SGpPacketList::Append(prio, obj);
    }
    void Clear() override {
        entries.clear();
        SGpPacketList::Clear();
    }
    std::vector<std::pair<int32_t, SGpObj*>> entries;
};

class QRDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        GpResetDeviceCache();
        GpSetDevice(&m_device);
        ASSERT_EQ(m_list.Init(6), 0);
        m_list.Clear();
        m_target = {&m_list, &m_list, 0};
        GpSetDrawTarget(&m_target);
        ASSERT_EQ(m_host.StartRoot(), 0);
    }
    void TearDown() override {
        m_host.Shutdown();
        GpSetDrawTarget(nullptr);
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }
    // A drawer on the kernel's game layer, its INIT run and its first frame passed, so that
    // DRAW reaches it from now on; the tree owns it.
    QRDraw* Create() {
        auto* qr = new QRDraw;
        EXPECT_EQ(m_host.Add(KERNEL_LAYER_GAME, qr), 0);
        DrawFrame();
        return qr;
    }
    void DrawFrame() {
        m_list.Clear();
        m_host.RunFrames(1);
    }
    static std::string Text(const QRDraw& qr) {
        char buffer[QRDraw::kAddressSize];
        qr.GetText(buffer);
        return buffer;
    }

    plat::RecordingDevice m_device;
    EntryLog m_list;
    SGpDrawTarget m_target{};
    testhost::KernelHost m_host;
};

TEST_F(QRDrawTest, StartsEmptyAndEntersItsQuadsOnlyWhenValidAndVisible) {
    QRDraw* qr = Create();
    EXPECT_STREQ(qr->GetName(), "QRDraw");
    EXPECT_EQ(qr->GetResult(), 0);
    EXPECT_EQ(QRDrawProbe(*qr).GetQuads().GetPrimCount(), QRDraw::kQuadCount);
    EXPECT_EQ(QRDraw::kQuadCount, 1090);
    EXPECT_EQ(QRDrawProbe(*qr).IsValid(), 0);
    EXPECT_EQ(Text(*qr), "");
    DrawFrame();
    qr->SetVisible(1);
    DrawFrame();
    EXPECT_TRUE(m_list.entries.empty()) << "visible without a text";
    qr->SetVisible(0);
    EXPECT_EQ(qr->SetText(kCode), 1);
    DrawFrame();
    EXPECT_TRUE(m_list.entries.empty()) << "a text, not visible";
    qr->SetVisible(1);
    DrawFrame();
    ASSERT_EQ(m_list.entries.size(), 1u);
    EXPECT_EQ(m_list.entries[0].first, 2);
    EXPECT_EQ(m_list.entries[0].second, &QRDrawProbe(*qr).GetQuads());
}

TEST_F(QRDrawTest, EncodesThePageAddressAtVersion4LevelM) {
    QRDraw* qr = Create();
    ASSERT_EQ(qr->SetText(kCode), 1);
    EXPECT_EQ(Text(*qr), std::string(kPrefix) + kCode);
    const QrEncoder& enc = QRDrawProbe(*qr).GetEncoder();
    EXPECT_EQ(QrEncoderProbe(enc).GetVersion(), 4);
    EXPECT_EQ(QrEncoderProbe(enc).GetLevel(), 1);
    EXPECT_EQ(enc.GetSize(), 33);
    // The same symbol as the address encoded directly.
    static QrEncoder direct;
    const std::string address = std::string(kPrefix) + kCode;
    ASSERT_EQ(direct.Encode(1, 4, false, -1, address.c_str(), 0), 1);
    EXPECT_EQ(QrEncoderProbe(enc).GetMask(), QrEncoderProbe(direct).GetMask());
    for (int32_t x = 0; x < 33; ++x)
        for (int32_t y = 0; y < 33; ++y)
            ASSERT_EQ(enc.Module(x, y), direct.Module(x, y)) << x << ", " << y;
}

// The quads as drawn: the background from (X - 4s, Y - 4s), 41 modules wide, then module
// (x, y) at (X + x s, Y + y s) row by row, black for dark and white for light, in the
// vertex order left-top, right-top, left-bottom, right-bottom.
void ExpectLayout(QRDraw& qr, float X, float Y, float s, uint32_t alphaByte) {
    const auto& v = SGpObj_PrimIndexedProbe(QRDrawProbe(qr).GetQuads()).GetVertices();
    ASSERT_EQ(v.size(), size_t(4 * QRDraw::kQuadCount));
    const uint32_t a = alphaByte << 24;
    auto expectQuad = [&](int32_t q, float left, float top, float side, uint32_t colour) {
        const float xs[4] = {left, left + side, left, left + side};
        const float ys[4] = {top, top, top + side, top + side};
        for (int32_t k = 0; k < 4; ++k) {
            const auto& p = v[size_t(4 * q + k)];
            ASSERT_FLOAT_EQ(p.x, xs[k]) << "quad " << q << " vertex " << k;
            ASSERT_FLOAT_EQ(p.y, ys[k]) << "quad " << q << " vertex " << k;
            ASSERT_EQ(p.z, 0.0f);
            ASSERT_EQ(p.colour, colour) << "quad " << q;
        }
    };
    expectQuad(0, X - 4 * s, Y - 4 * s, 41 * s, a | 0xFFFFFF);
    for (int32_t y = 0; y < 33; ++y)
        for (int32_t x = 0; x < 33; ++x)
            expectQuad(1 + y * 33 + x, X + float(x) * s, Y + float(y) * s, s,
                       a | (QRDrawProbe(qr).GetEncoder().Module(x, y) ? 0x000000 : 0xFFFFFF));
}

TEST_F(QRDrawTest, WritesTheQuietZoneThenEveryModule) {
    const struct {
        float x, y, s;
        int32_t priority;
    } kCases[] = {{0, 0, 2, 2}, {10, -20, 3, 7}, {-66.5f, 30.25f, 1.5f, 0}};
    QRDraw* qr = Create();
    ASSERT_EQ(qr->SetText(kCode), 1);
    qr->SetVisible(1);
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y << " size " << c.s);
        qr->SetPosition(c.x, c.y);
        qr->SetModuleSize(c.s);
        qr->SetPriority(c.priority);
        DrawFrame();
        ASSERT_EQ(m_list.entries.size(), 1u);
        EXPECT_EQ(m_list.entries[0].first, c.priority);
        ExpectLayout(*qr, c.x, c.y, c.s, 0xFF);
    }
    // At size 2 from the origin: the quiet zone spans (-8, -8) to (74, 74), the modules
    // (0, 0) to (66, 66).
    qr->SetPosition(0, 0);
    qr->SetModuleSize(2);
    DrawFrame();
    const auto& v = SGpObj_PrimIndexedProbe(QRDrawProbe(*qr).GetQuads()).GetVertices();
    EXPECT_EQ(v[0].x, -8.0f);
    EXPECT_EQ(v[0].y, -8.0f);
    EXPECT_EQ(v[3].x, 74.0f);
    EXPECT_EQ(v[3].y, 74.0f);
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 4; i < v.size(); ++i) {
        lo = std::min({lo, v[i].x, v[i].y});
        hi = std::max({hi, v[i].x, v[i].y});
    }
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 66.0f);
}

TEST_F(QRDrawTest, AlphaFadesModulesAndQuietZoneAlike) {
    QRDraw* qr = Create();
    ASSERT_EQ(qr->SetText(kCode), 1);
    qr->SetVisible(1);
    qr->SetModuleSize(2);
    qr->SetAlpha(0.5f);
    DrawFrame();
    ExpectLayout(*qr, 0, 0, 2, 0x80);
}

TEST_F(QRDrawTest, ASecondTextReplacesTheFirst) {
    QRDraw* qr = Create();
    qr->SetVisible(1);
    ASSERT_EQ(qr->SetText("AAAAAAAAAAAAAAAAA"), 1);
    DrawFrame();
    const auto first = SGpObj_PrimIndexedProbe(QRDrawProbe(*qr).GetQuads()).GetVertices();
    ASSERT_EQ(qr->SetText("ZZZZZZZZZZZZZZZZ"), 1);
    EXPECT_EQ(Text(*qr), std::string(kPrefix) + "ZZZZZZZZZZZZZZZZ");
    DrawFrame();
    static QrEncoder second;
    ASSERT_EQ(second.Encode(1, 4, false, -1, Text(*qr).c_str(), 0), 1);
    const auto& v = SGpObj_PrimIndexedProbe(QRDrawProbe(*qr).GetQuads()).GetVertices();
    bool changed = false;
    for (int32_t y = 0; y < 33; ++y)
        for (int32_t x = 0; x < 33; ++x) {
            const size_t at = size_t(4 * (1 + y * 33 + x));
            ASSERT_EQ(v[at].colour, second.Module(x, y) ? 0xFF000000u : 0xFFFFFFFFu);
            changed |= v[at].colour != first[at].colour;
        }
    EXPECT_TRUE(changed);
}

// Addresses longer than the 127 bytes the buffer holds are refused without a copy;
// shorter ones that do not fit the symbol fail in the encoder. Either hides the symbol.
TEST_F(QRDrawTest, TextsThatDoNotFitHideTheSymbol) {
    const size_t prefix = sizeof kPrefix - 1;
    const struct {
        size_t length;
        bool stored;
    } kCases[] = {
        {127 - prefix, true},  // fills the buffer, too long for version 4-M
        {128 - prefix, false}, // one over
        {4000, false},
        {60, true}, // fits the buffer, not the symbol
    };
    QRDraw* qr = Create();
    qr->SetVisible(1);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.length);
        ASSERT_EQ(qr->SetText(kCode), 1);
        const std::string text(c.length, 'Q');
        EXPECT_EQ(qr->SetText(text.c_str()), 0);
        EXPECT_EQ(QRDrawProbe(*qr).IsValid(), 0);
        EXPECT_EQ(Text(*qr), c.stored ? std::string(kPrefix) + text : std::string());
        DrawFrame();
        EXPECT_TRUE(m_list.entries.empty());
    }
}

TEST_F(QRDrawTest, QuadsThatCouldNotBeReservedDrawNothing) {
    GpSetDevice(nullptr);
    QRDraw* qr = Create();
    EXPECT_EQ(QRDrawProbe(*qr).GetQuads().GetPrimCount(), 0);
    EXPECT_EQ(qr->SetText(kCode), 0);
    qr->SetVisible(1);
    DrawFrame();
    EXPECT_TRUE(m_list.entries.empty());
}

} // namespace
