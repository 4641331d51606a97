#pragma once
// A screen fixture whose test drives the raw pads frame by frame: held inputs count on
// after every frame, as the controller manager would have them.
#include "Game/Core/Game.h"
#include "Vrek/Input/SPad.h"

#include <cstdint>
#include <functional>

namespace screentest {

template <class Base> class PadDriven : public Base {
protected:
    void Hold(int32_t pad, int32_t word, bool down) {
        SPad* p = Game::GetPadRaw(pad);
        p->InputWords()[word] = down ? 1 : 0;
        p->Update();
    }
    // One frame; the pads count their held inputs on after it.
    void Frame1() {
        this->DrawFrame();
        for (int32_t pad = 0; pad < 2; ++pad)
            Game::GetPadRaw(pad)->Update();
    }
    // One frame with the word pressed on it, released after.
    void Press(int32_t pad, int32_t word) {
        Hold(pad, word, true);
        Frame1();
        Hold(pad, word, false);
    }
    // Frames until done() holds (at most limit); whether it did.
    bool Step(const std::function<bool()>& done, int32_t limit) {
        for (int32_t i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame1();
        }
        return done();
    }
};

} // namespace screentest
