// The stand-in stage map at the two loops the stage flies while a boss fights: the camera
// taken back from a loop's end to its start must see the same ground it would have seen
// flying on, one ground repeat further, so that the scroll shows no jump.
#include "tools/datakit/lib/StandInStageOne.h"

#include <gtest/gtest.h>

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

} // namespace
