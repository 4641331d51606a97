#pragma once
// Small enemies on a running Game: the enemy and emitter pools, the item manager and the
// collision groups as the composition root builds them, field players made through the
// Game's player service, enemy files written by the data kit's writer, contacts delivered
// the way the collision pass delivers them, and logs of the effect sounds and popups.
#include "Game/Core/Game.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PlayerTable.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRsc.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Stage/FieldPlayer.h"
#include "tests/Game/Stage/ZakoProbe.h"
#include "tools/datakit/lib/ZrWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zakotest {

struct Popup {
    int32_t side, level;
};
inline std::vector<Popup>& Popups() {
    static std::vector<Popup> log;
    return log;
}

class ZakoScene : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        stagetest::RecordEffectSounds();
        Popups().clear();
        Seams<HudCalls>().spawnPopup = [](int32_t side, const SVec4*, int32_t level, uint8_t) {
            Popups().push_back({side, level});
        };
        ASSERT_TRUE(Resident<HitGroups>().Build());
        ASSERT_TRUE(Resident<ObjPool<Zako>>().Build());
        ASSERT_TRUE(Resident<ObjPool<EShotGen>>().Build());
        ASSERT_TRUE(Resident<ItemMan>().Build());
        SizeEmitterAndZakoPools();
        GpSpritePoolResize(1024);
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &stagetest::MakeFieldPlayer);
        StartGame();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, GetItemMan(), 0), 0);
        Frame();
        Srand(1);
    }
    void TearDown() override {
        host.Shutdown();
        Resident<ItemMan>().Drop();
        Resident<ObjPool<EShotGen>>().Drop();
        Resident<ObjPool<Zako>>().Drop();
        Resident<HitGroups>().Drop();
        m_shots.clear();
        GameFixture::TearDown();
    }

    // Writes and links a file; it stays loaded for the test.
    ZakoRsc& Link(const ZrFile& file) {
        m_images.push_back(std::make_unique<std::vector<uint8_t>>(WriteZr(file)));
        m_files.push_back(std::make_unique<ZakoRsc>());
        EXPECT_TRUE(m_files.back()->Load(m_images.back()->data(), m_images.back()->size()));
        return *m_files.back();
    }
    // A file of one definition with a movement command and a fire list.
    const ZakoDef* Def(ZrDef def, std::vector<int32_t> move = {0, 0, 0, 0},
                       ZrFireList fire = {{}, -1}) {
        ZrFile file;
        file.tama.push_back(ZrTama{});
        file.fire.push_back(std::move(fire));
        file.move.push_back(std::move(move));
        def.move = 0;
        def.fire = 0;
        file.zdef.push_back(def);
        return Link(file).Def(0);
    }
    // An enemy started in the Game's layer 2 at (x, y) pixels, running from the next frame.
    Zako* Spawn(const ZakoDef* def, int32_t x = 0, int32_t y = 0) {
        Zako* z = ZakoPool()->Alloc();
        z->SetSpawn(def, x * 256, y * 256, 0);
        game->CreateChild(GAME_LAYER_ZAKO, z, 0);
        return z;
    }
    stagetest::FieldPlayer* Join(int32_t side, float x, float y) {
        stagetest::FieldPlayer* p = stagetest::JoinFieldPlayer(*game, side, x, y);
        Frame();
        return p;
    }
    // A player shot of a power and type fired by a player.
    PlayerShotNode* Shot(Player* owner, uint32_t power, int32_t type = 0) {
        auto& shot = m_shots.emplace_back(std::make_unique<PlayerShotNode>());
        shot->Setup(1, m_origin, 4.0f, nullptr, power, 1);
        shot->SetShotType(type);
        shot->SetShooter(owner);
        return shot.get();
    }
    // A contact of the enemy's body with a node at a play-state frame, as the pass tells it.
    void Touch(Zako* z, HitCircle* other, int32_t frame = 0) {
        game->GetPlayState()->stageFrame = frame;
        ZakoProbe(*z).GetBody()->SetPartner(other);
        other->SetPartner(ZakoProbe(*z).GetBody());
        z->DispatchEvent(HitCircle::kEventContact, EventArg(ZakoProbe(*z).GetBody()));
    }
    int32_t LayerCount(SProc* p, int32_t layer) {
        SList* l = p->GetLayerList(layer);
        return l ? l->GetCount() : 0;
    }
    std::vector<EShotGen*> Emitters(SProc* p, int32_t layer) {
        std::vector<EShotGen*> out;
        SList* l = p->GetLayerList(layer);
        for (SNode* n = l ? l->GetHead() : nullptr; n; n = n->GetNext())
            if (auto* e = dynamic_cast<EShotGen*>(static_cast<SProc*>(n))) out.push_back(e);
        return out;
    }

private:
    std::vector<std::unique_ptr<std::vector<uint8_t>>> m_images;
    std::vector<std::unique_ptr<ZakoRsc>> m_files;
    std::vector<std::unique_ptr<PlayerShotNode>> m_shots;
    float m_origin[3] = {0, 0, 0};
};

} // namespace zakotest
