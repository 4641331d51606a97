#pragma once
// The Game on a headless kernel with every subsystem installed, the residents built and
// hung into the Game's layers by request 2, as in play.
#include "Game/Core/GameLinks.h"
#include "Game/Link/GameRoot.h"
#include "Game/Link/Residents.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

namespace linktest {

class ResidentsFixture : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetGameLinks();
        InstallSubsystems();
        GpSpritePoolResize(1024);
        ASSERT_TRUE(ResidentsCreate());
        StartGame();
        Drain();
        game->PostRequest(2, 0, 0, 0, 0);
        Frame();
    }
    void TearDown() override {
        host.Shutdown();
        ResidentsDestroy();
        ResetGameLinks();
        GameFixture::TearDown();
    }
};

} // namespace linktest
