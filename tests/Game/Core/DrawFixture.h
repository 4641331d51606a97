#pragma once
// The Game on the headless kernel with a device and a draw list of the test's own that
// records what is entered where; the list is emptied before each frame, as the graphic
// manager's DRAW does.
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpObj.h"
#include "tests/Game/Core/GameFixture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace gametest {

// A draw list that also keeps every entry in the order it was appended.
class LoggedList : public SGpPacketList {
public:
    SGpPacketEntry* Append(int32_t prio, SGpObj* obj) override {
        entries.emplace_back(prio, obj);
        return SGpPacketList::Append(prio, obj);
    }
    void Clear() override {
        entries.clear();
        SGpPacketList::Clear();
    }
    // The objects of one bucket in the order they run.
    std::vector<SGpObj*> Bucket(int32_t prio) const {
        std::vector<SGpObj*> out;
        for (const auto& [p, obj] : entries)
            if (p == prio) out.push_back(obj);
        return out;
    }
    // Every entry in draw order: the highest bucket first, each in insertion order.
    std::vector<std::pair<int32_t, SGpObj*>> DrawOrder() const {
        std::vector<std::pair<int32_t, SGpObj*>> out = entries;
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        return out;
    }
    std::vector<std::pair<int32_t, SGpObj*>> entries;
};

class DrawFixture : public GameFixture {
protected:
    // The device must exist before the Game's INIT, which builds its quads on it.
    void UseDevice(plat::Device* device) {
        GpResetDeviceCache();
        GpSetDevice(device);
    }
    void SetUp() override {
        GameFixture::SetUp();
        list.Init(6);
        list.Clear();
        target = {&list, &list, 0};
        GpSetDrawTarget(&target);
    }
    void TearDown() override {
        GameFixture::TearDown();
        GpSetDrawTarget(nullptr);
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }
    // One kernel frame with a fresh list; the Game's DRAW comes first in it.
    void DrawFrame() {
        list.Clear();
        Frame();
    }

    LoggedList list;
    SGpDrawTarget target{};
};

} // namespace gametest
