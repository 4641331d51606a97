// The stand-in stage map at the two loops the stage flies while a boss fights: the camera
// taken back from a loop's end to its start must see the same ground it would have seen
// flying on, one ground repeat further, so that the scroll shows no jump. While the second
// half's first boats rise, nothing stands in their lake or between it and the camera.
#include "tools/datakit/lib/StandInStageOne.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace stageone;

// What the camera sees of the ground along z, from a little behind it to beyond the top of
// the field.
constexpr float kSeenBehind = 50.0f, kSeenAhead = 700.0f;

// Every ground cell by its column and the z of its near edge.
using Cells = std::map<std::pair<int32_t, int32_t>, const TnlFileGroup*>;

Cells CellsOf(const std::vector<TnlFileNode>& nodes) {
    Cells cells;
    for (const TnlFileNode& node : nodes)
        for (const TnlFileGroup& g : node.groups) {
            EXPECT_EQ(g.vertices.size(), 4u);
            const int32_t column = int32_t(std::lround((g.vertices[0].x + kNodeHalfWidth) / kCell));
            cells[{column, int32_t(std::lround(g.vertices[0].z))}] = &g;
        }
    return cells;
}

// The nodes shown at map time t after a restart there.
std::set<uint32_t> NodesShownAt(float t) {
    std::vector<uint32_t> words(GeometryNodes().size(), 0);
    uint32_t cursor = 0;
    SeekEvents(GeometryEvents(), cursor, t, [&](uint32_t i) {
        if (i < words.size()) ToggleVisible(words[i]);
    });
    std::set<uint32_t> shown;
    for (uint32_t i = 0; i < words.size(); ++i)
        if (words[i]) shown.insert(i);
    return shown;
}

// Whether the shown nodes lay ground under all of [from, to] along z.
bool Covered(const std::vector<TnlFileNode>& nodes, const std::set<uint32_t>& shown, float from,
             float to) {
    std::vector<std::pair<float, float>> spans;
    for (uint32_t i : shown)
        for (const TnlFileGroup& g : nodes[i].groups)
            spans.push_back({g.vertices[2].z, g.vertices[0].z});
    for (float z = from; z <= to; z += 10.0f) {
        bool under = false;
        for (const auto& [lo, hi] : spans)
            under = under || (z >= lo && z <= hi);
        if (!under) return false;
    }
    return true;
}

TEST(StandInStageOne, EachLoopReturnsTheCameraToTheGroundItSawOneRepeatBefore) {
    const std::vector<CamKey> keys = CameraKeys();
    const std::vector<TnlFileNode> nodes = GeometryNodes();
    const Cells cells = CellsOf(nodes);
    for (const auto& loop : kLoops) {
        SCOPED_TRACE(loop[0]);
        const int32_t start = int32_t(loop[0]), end = int32_t(loop[1]);
        // The pose at map time t is key t + 1.
        const float atStart = keys[size_t(start) + 1].z, atEnd = keys[size_t(end) + 1].z;
        const float flight = atStart - atEnd;
        ASSERT_GT(flight, 0.0f);
        EXPECT_NEAR(std::remainder(flight, kCell), 0.0f, 0.01f) << flight;
        // About the stage's scroll speed on the way.
        EXPECT_NEAR(flight / (loop[1] - loop[0]), kSpeed, 0.05f);

        // Every cell the end sees is the cell the start sees one flight nearer: its
        // picture, its shades and its picture's place.
        int32_t compared = 0;
        for (const auto& [at, cell] : cells) {
            const float z = float(at.second);
            if (z < atEnd - kSeenAhead || z - kCell > atEnd + kSeenBehind) continue;
            const auto same = cells.find({at.first, at.second + int32_t(std::lround(flight))});
            ASSERT_NE(same, cells.end()) << at.first << "," << at.second;
            EXPECT_EQ(cell->texture, same->second->texture) << at.first << "," << at.second;
            for (size_t v = 0; v < 4; ++v) {
                EXPECT_EQ(cell->vertices[v].r, same->second->vertices[v].r) << at.second;
                EXPECT_EQ(cell->vertices[v].u, same->second->vertices[v].u) << at.second;
                EXPECT_EQ(cell->vertices[v].v, same->second->vertices[v].v) << at.second;
            }
            ++compared;
        }
        EXPECT_GE(compared, 8 * 4);

        // The ground is there under the view at the restart and on the last frame before it.
        EXPECT_TRUE(
            Covered(nodes, NodesShownAt(loop[0]), atStart - kSeenAhead, atStart + kSeenBehind));
        EXPECT_TRUE(
            Covered(nodes, NodesShownAt(loop[1] - 1.0f), atEnd - kSeenAhead, atEnd + kSeenBehind));
    }
}

using Point = std::array<float, 3>;

// Whether the segment from a to b meets the box of a part of an object placed at `at`:
// both ends taken into the placement's frame (its turn about y, a unit quaternion
// (0, s, 0, c)), then clipped slab by slab.
bool SegmentMeets(const Part& p, const CamKey& at, const Point& a, const Point& b) {
    const float turn = 2.0f * std::atan2(at.qy, at.qw), ct = std::cos(turn), st = std::sin(turn);
    const auto local = [&](const Point& w) {
        const float dx = w[0] - at.x, dz = w[2] - at.z;
        return Point{dx * ct - dz * st, w[1] - at.y, dx * st + dz * ct};
    };
    const Point la = local(a), lb = local(b);
    const Point centre = {p.x, p.y, p.z}, half = {p.hx, p.hy, p.hz};
    float s0 = 0.0f, s1 = 1.0f;
    for (size_t i = 0; i < 3; ++i) {
        const float lo = centre[i] - half[i], hi = centre[i] + half[i], d = lb[i] - la[i];
        if (std::fabs(d) < 1e-6f) {
            if (la[i] < lo || la[i] > hi) return false;
            continue;
        }
        const float u = (lo - la[i]) / d, v = (hi - la[i]) / d;
        s0 = std::max(s0, std::min(u, v));
        s1 = std::min(s1, std::max(u, v));
        if (s0 > s1) return false;
    }
    return true;
}

// From the first boat's start to the second's full light, the camera's line of sight to
// every point of the water (sampled every 12 units) meets no placed part of any object: no
// house, tree, lamp or cloud stands in the lake or in front of it, whether the stage shows
// it then or not.
TEST(StandInStageOne, NothingStandsInOrBeforeTheLakeWhileTheBoatsRise) {
    std::vector<std::pair<float, float>> water;
    for (float x = kLake.x - kLake.rx; x <= kLake.x + kLake.rx; x += 12.0f)
        for (float z = kLake.z - kLake.rz; z <= kLake.z + kLake.rz; z += 12.0f)
            if (InLake(x, z)) water.push_back({x, z});
    ASSERT_GT(water.size(), 300u);
    const float firstEye = CameraZ(kLakeTimes[0]);
    int32_t nearby = 0;
    for (const Object& o : Objects())
        for (size_t k = 0; k < o.placements.size(); ++k) {
            const CamKey& at = o.placements[k];
            // Only what lies between the lake's far shore and the camera can stand in the way.
            float reach = 0.0f;
            for (const Part& p : o.parts)
                reach = std::max(reach, std::hypot(std::fabs(p.x) + p.hx, std::fabs(p.z) + p.hz));
            if (at.z + reach < kLake.z - kLake.rz || at.z - reach > firstEye) continue;
            ++nearby;
            for (float t = kLakeTimes[0]; t <= kLakeTimes[1]; t += 1.0f) {
                const Point eye = {0.0f, kHeight, CameraZ(t)};
                for (const auto& [x, z] : water) {
                    const Point ground = {x, 0.0f, z};
                    for (const Part& p : o.parts)
                        ASSERT_FALSE(SegmentMeets(p, at, ground, eye))
                            << o.name << " " << k << " at map time " << t << " over (" << x << ", "
                            << z << ")";
                }
            }
        }
    // Scenery stands close by all the same, so the check has things to look at.
    EXPECT_GT(nearby, 10);
}

} // namespace
