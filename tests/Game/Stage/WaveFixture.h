#pragma once
// The wave generator on a headless kernel: the spawner and small-enemy pools built as the
// composition root builds them and sized as the Game's INIT sizes them, a stand-in host process
// whose layer 2 takes the enemies in the Game's place, and enemy files written by the data kit's
// writer and linked in memory.
#include "Game/Stage/EnemyGen.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRsc.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Host/KernelHost.h"
#include "tools/datakit/lib/ZrWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wavetest {

// Holds the Game's nine layers.
class WaveHost : public SProc {
public:
    void HandleInit(int32_t) override {
        ReserveLayers(9);
        SetResult(0);
    }
};

// The enemies in the host's layer 2, in order.
inline std::vector<Zako*> LayerTwo(SProc* host) {
    std::vector<Zako*> out;
    SList* layer = host->GetLayerList(2);
    for (SNode* n = layer ? layer->GetHead() : nullptr; n; n = n->GetNext())
        if (auto* z = dynamic_cast<Zako*>(static_cast<SProc*>(n))) out.push_back(z);
    return out;
}

class WaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_kernel.StartRoot(), 0);
        ASSERT_TRUE(Resident<ObjPool<EnemySpawner>>().Build());
        ASSERT_TRUE(Resident<ObjPool<Zako>>().Build());
        ASSERT_TRUE(Resident<ObjPool<EShotGen>>().Build());
        SizeEmitterAndZakoPools();
        EnemyGen::ReservePools();
        m_host = new WaveHost;
        ASSERT_EQ(m_kernel.Add(0, m_host), 0);
        m_gen.SetHost(m_host);
        Srand(0);
    }
    void TearDown() override {
        m_gen.Init();
        m_kernel.Shutdown();
        Resident<ObjPool<EShotGen>>().Drop();
        Resident<ObjPool<Zako>>().Drop();
        Resident<ObjPool<EnemySpawner>>().Drop();
        SetDebugPrintfSink(nullptr);
    }

    // Writes and links a file; it stays loaded for the test.
    ZakoRsc& Link(const ZrFile& file) {
        m_images.push_back(std::make_unique<std::vector<uint8_t>>(WriteZr(file)));
        m_files.push_back(std::make_unique<ZakoRsc>());
        EXPECT_TRUE(m_files.back()->Load(m_images.back()->data(), m_images.back()->size()));
        return *m_files.back();
    }
    std::vector<Zako*> Spawned() { return LayerTwo(m_host); }
    // Empties layer 2 at once, as enemies dying or leaving would.
    void ClearLayerTwo() {
        for (Zako* z : Spawned())
            z->Dispose();
    }

    testhost::KernelHost m_kernel;
    WaveHost* m_host = nullptr;
    EnemyGen m_gen;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> m_images;
    std::vector<std::unique_ptr<ZakoRsc>> m_files;
};

} // namespace wavetest
