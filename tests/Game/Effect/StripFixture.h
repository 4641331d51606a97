/*
 * Gives strip tests a recording device with two empty primitives, one textured and one coloured,
 * and a way to copy back what was written. The device is set before the primitives allocate their
 * vertices, and it is unset again before the fixture's members are destroyed.
 */
#pragma once
// A loose primitive on the recording device, and its closed strips read back.
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace striptest {

// A closed strip's vertices in the order written.
template <class Prim> auto Strips(const Prim& prim) {
    using V =
        typename std::decay_t<decltype(SGpObj_PrimIndexedProbe(prim).GetVertices())>::value_type;
    std::vector<std::vector<V>> out;
    const std::vector<uint16_t>& starts = SGpObj_PrimProbe(prim).GetStripStarts();
    // A strip runs from its own start up to the next one, so starts 0, 6, 8 give strips of 6 and 2
    // vertices. Vertices after the last closed strip are not returned.
    for (int32_t s = 0; s < prim.GetDrawCount(); ++s)
        out.emplace_back(SGpObj_PrimIndexedProbe(prim).GetVertices().begin() + starts[size_t(s)],
                         SGpObj_PrimIndexedProbe(prim).GetVertices().begin() +
                             starts[size_t(s) + 1]);
    return out;
}

inline uint32_t Alpha(uint32_t colour) {
    return colour >> 24;
}

class StripFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GpResetDeviceCache();
        GpSetDevice(&dev);
        ASSERT_EQ(textured.AllocVertices(512), 0);
        ASSERT_EQ(coloured.AllocVertices(512), 0);
    }
    void TearDown() override {
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }

    // Declared before the primitives, so it is destroyed after them.
    plat::RecordingDevice dev{640, 480, true};
    SGpObj_PrimDT textured;
    SGpObj_PrimD coloured;
};

} // namespace striptest
