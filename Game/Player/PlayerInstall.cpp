#include "Game/Player/PlayerInstall.h"

#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameRscTypes.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerLinks.h"
#include "Game/Core/StateDigest.h"
#include "Game/Player/BVaro.h"
#include "Game/Player/BZaline.h"
#include "Game/Player/POspel.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PVaro.h"
#include "Game/Player/PZaline.h"
#include "Game/Player/PlayerFactories.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Player/VelnoOspel.h"
#include "Game/Player/VelnoVaro.h"
#include "Game/Player/VelnoZaline.h"

#include <string>

namespace {

// The shots in flight, then each side's player: position, state, lives, stock and
// hi-tension.
void DigestPlayers(StateDigest& d) {
    PShotMan* shots = GetPShotMan();
    d.TallyLive("pshots", &shots->ShotPool());
    Game* game = Game::Instance();
    std::string states;
    for (int32_t side = 0; side < 2; ++side) {
        Player* p = game->GetPlayer(side);
        if (side) states += ",";
        if (!p) {
            d.Add(int32_t(-1));
            states += "-";
            continue;
        }
        const PlayerStatus& s = *p->GetStatus();
        const float* pos = p->GetPosition();
        d.Add(pos[0]);
        d.Add(pos[1]);
        d.Add(s.state);
        d.Add(s.lives);
        d.Add(s.stock);
        d.Add(s.tensionTimer);
        states += std::to_string(s.state) + "/" + std::to_string(s.tensionTimer);
    }
    d.TallyText("player", states);
}

} // namespace

void InstallPlayer() {
    // VARO's class on both sides, his familiar by variant and his bomb.
    SetPlayerFactory(FactoryIndexOf(kCharacterVaro, 0), &MakePVaro);
    SetPlayerFactory(FactoryIndexOf(kCharacterVaro, 1), &MakePVaro);
    SetVelnoFactory(CharacterIdOf(kCharacterVaro, 0), &CreateVelnoVaro0);
    SetVelnoFactory(CharacterIdOf(kCharacterVaro, 1), &CreateVelnoVaro1);
    SetBombFactory(kCharacterVaro, &MakeBVaro);
    // OSPEL's class on both sides; her familiar by colour variant. She has no bomb process.
    SetPlayerFactory(FactoryIndexOf(kCharacterOspel, 0), &CreatePOspel);
    SetPlayerFactory(FactoryIndexOf(kCharacterOspel, 1), &CreatePOspel);
    SetVelnoFactory(CharacterIdOf(kCharacterOspel, 0), &CreateVelnoOspel0);
    SetVelnoFactory(CharacterIdOf(kCharacterOspel, 1), &CreateVelnoOspel1);
    // ZALINE's class on both sides, her familiar by colour variant, and her bomb.
    SetPlayerFactory(FactoryIndexOf(kCharacterZaline, 0), &MakePZaline);
    SetPlayerFactory(FactoryIndexOf(kCharacterZaline, 1), &MakePZaline);
    SetVelnoFactory(CharacterIdOf(kCharacterZaline, 0), &CreateVelnoZaline0);
    SetVelnoFactory(CharacterIdOf(kCharacterZaline, 1), &CreateVelnoZaline1);
    SetBombFactory(kCharacterZaline, &MakeBZaline);
    GetStateDigest().AddSource("players", &DigestPlayers);
    Links<PlayerLinks>().killPlayerShots = [](int32_t side) { GetPShotMan()->KillShots(side); };
}
