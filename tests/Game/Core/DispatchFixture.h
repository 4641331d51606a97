#pragma once
// The Game started on stand-ins for every scene class, the loading screen its first request
// creates already taken; Take posts one more request and gives what the dispatcher made.
#include "tests/Game/Core/GameFixture.h"

#include <vector>

namespace gametest {

class DispatchFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Install();
        UseStandIns();
        StartGame();
        Drain(); // the first request (3, 3) creates the loading screen
        Made().clear();
    }
    // The installs whose classes and rows the test needs, before the stand-ins take over
    // every class's factory.
    virtual void Install() {}
    // The dispatcher's work for one request: what it created.
    std::vector<Created> Take(SceneRequest r) {
        Made().clear();
        game->PostRequest(r.id, r.p1, r.p2, r.p3, r.p4);
        Frame();
        return Made();
    }
};

} // namespace gametest
