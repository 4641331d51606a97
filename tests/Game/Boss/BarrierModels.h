/*
 * Generates each barrier model in memory, loads it and publishes a raw pointer to it in a global
 * handle, while the set keeps ownership. The handles are shared, so with two sets alive at once
 * the later one replaces the pointers and the first to go clears them for both.
 */
#pragma once
// The kit's stand-in models of the stage boss's barrier built into their play-screen
// handles for as long as the set lives.
#include "Game/Core/PlayScreenRsc.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace bosstest {

class BarrierModels {
public:
    BarrierModels() {
        for (int32_t i = 0; i < kBossBarrierModels; ++i) {
            char name[32];
            // Zero-padded to two digits: index 3 gives Common/k3_bx203.
            std::snprintf(name, sizeof name, "Common/k3_bx2%02d", i);
            BossBarrierModel[i] = Model(name);
        }
        MdlBarrierDamage = Model("Common/barrier_damage");
        MdlRingA = Model("Common/ring_a");
        MdlRingB = Model("Common/ring_b");
        MdlShockwaveA = Model("common/shockwave_a");
        MdlShockwaveC3 = Model("common/shockwave_c3");
    }
    ~BarrierModels() {
        // Cleared before m_models is destroyed, which happens after this body, so no handle is
        // left dangling.
        for (SRsc*& m : BossBarrierModel)
            m = nullptr;
        MdlBarrierDamage = MdlRingA = MdlRingB = MdlShockwaveA = MdlShockwaveC3 = nullptr;
    }
    BarrierModels(const BarrierModels&) = delete;
    BarrierModels& operator=(const BarrierModels&) = delete;

private:
    SRsc* Model(const std::string& name) {
        SModelFile file;
        SModelCompanion companion;
        // ASSERT needs a void function; with EXPECT a failure is reported by name and loading
        // continues.
        EXPECT_TRUE(BuildStandInModel("Root/" + name + ".bma", &file, &companion)) << name;
        const std::string bma = WriteModelFile(file);
        const std::string tca =
            companion.present ? WriteModelCompanion(companion, file.motionVersion) : "";
        m_models.push_back(std::make_unique<SRsc_Model_Ex>());
        // Without a companion the loader gets null and size 0.
        const auto* tcaBytes = tca.empty() ? nullptr : reinterpret_cast<const uint8_t*>(tca.data());
        EXPECT_EQ(m_models.back()->BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()),
                                                 bma.size(), tcaBytes, tca.size(), false,
                                                 SRsc_Model_Ex::LoadMatrix(0, 0, 0, 0)),
                  0)
            << name;
        return m_models.back().get();
    }

    // Held by pointer, so growing the vector leaves published addresses valid.
    std::vector<std::unique_ptr<SRsc_Model_Ex>> m_models;
};

} // namespace bosstest
