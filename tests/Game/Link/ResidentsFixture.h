#pragma once
// The Game on a headless kernel with every subsystem installed, the residents built and
// hung into the Game's layers by request 2, as in play; on the plain Game fixture or on
// one that draws.
#include "Game/Core/GameCache.h"
#include "Game/Core/GameLinks.h"
#include "Game/Link/GameRoot.h"
#include "Game/Link/Residents.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

namespace linktest {

template <class Base> class ResidentsOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        ResetGameLinks();
        InstallSubsystems();
        SetCacheSwitch(kCacheDefault); // as the program: the common load is cached
        BeforeStart();
        GpSpritePoolResize(1024);
        ASSERT_TRUE(ResidentsCreate());
        this->StartGame();
        this->Drain();
        this->game->PostRequest(kRequestResidents, 0, 0, 0, 0);
        this->Frame();
    }
    void TearDown() override {
        this->host.Shutdown();
        ResidentsDestroy();
        ResetGameLinks();
        Base::TearDown();
    }
    // Between the installs and the Game's start: a test's own links and factories.
    virtual void BeforeStart() {}
};

using ResidentsFixture = ResidentsOn<gametest::GameFixture>;

} // namespace linktest
