#pragma once
// OSPEL in a running Game: her class and familiars from the factory rows, the shot and
// effect managers and the collision groups, every sound and the music calls recorded.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Player/OspelOption.h"
#include "Game/Player/POspel.h"
#include "Game/Player/VelnoOspel.h"
#include "tests/Game/Player/PlayerFixture.h"
#include "tests/Game/Player/ShotFixture.h"

namespace ospeltest {

using playertest::Count;
using playertest::Log;
using playertest::Note;

class OspelFixture : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        m_savedModel = MdlOspel;
        MdlOspel = &m_model;
        SetPlayerFactory(16, &CreatePOspel);
        SetPlayerFactory(17, &CreatePOspel);
        SetVelnoFactory(16, &CreateVelnoOspel0);
        SetVelnoFactory(17, &CreateVelnoOspel1);
        SoundCalls& sound = Seams<SoundCalls>();
        sound.pauseAllMusic = [] { Note("music pause"); };
        sound.resumeAllMusic = [] { Note("music resume"); };
        sound.setEffectVolumeTemp = [](int32_t v, int32_t vol) {
            Note("temp " + std::to_string(v) + " " + std::to_string(vol));
        };
        sound.setEffectVolume = [](int32_t v, int32_t) { Note("volume " + std::to_string(v)); };
        scene.Init(game);
        PlayerParam& p = game->GetParamBlock()->player[8];
        p = game->GetParamBlock()->player[0];
        p.words[kVelno1Damage01] = 7;
        p.words[kVelno2Damage01] = 9;
        game->GetPlayState()->shotMargin = 32.0f;
    }
    void TearDown() override {
        host.Shutdown();
        scene.Teardown();
        MdlOspel = m_savedModel;
        SoundCalls& sound = Seams<SoundCalls>();
        sound.pauseAllMusic = &PauseAllMusic;
        sound.resumeAllMusic = &ResumeAllMusic;
        sound.setEffectVolumeTemp = &SetEffectVoiceVolumeTemp;
        sound.setEffectVolume = &SetEffectVoiceVolume;
        PlayerFixture::TearDown();
    }

    // OSPEL of a variant on side 0, in play from the next frame at (0, 100).
    POspel* Ospel(int32_t variant = 0) {
        game->CreatePlayer(0, 16, 16 + variant, 8);
        auto* p = dynamic_cast<POspel*>(game->GetPlayer(0));
        host.RunFrames(1);
        if (!p) return nullptr;
        p->SetState(PlayerStatus::kInPlay, 0);
        p->SetInvincible(0);
        p->SetVisible(1);
        Pos(p)[0] = 0.0f;
        Pos(p)[1] = 100.0f;
        return p;
    }
    VelnoOspel* Familiar(POspel* p) { return dynamic_cast<VelnoOspel*>(p->GetVelno()); }
    // Presses a pad input for one frame, then lets it go.
    void Tap(int32_t input) {
        Set(0, input, true);
        Step();
        Set(0, input, false);
    }

    shottest::ShotScene scene;

private:
    SRsc* m_savedModel = nullptr;
};

} // namespace ospeltest
