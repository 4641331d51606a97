#pragma once
// A small state machine: a requested change takes effect at the next Update, which tells
// the derived class of leaving the old state and entering the new one before the event.
// Nothing in the game instantiates one.
#include <cstdint>

class StateMachine {
public:
    enum Event : int32_t { kUpdate = 0, kEnter = 1, kLeave = 2, kFinish = 3 };

    StateMachine() = default;
    virtual ~StateMachine() = default;

    void ChangeState(int32_t state);
    // The pending changes (at most ten in one call, as an entry may request another),
    // then the event in the current state.
    void Update(int32_t event = kUpdate);
    void Finish() { OnEvent(kFinish, m_current); }

protected:
    virtual void OnEvent(int32_t event, int32_t state) = 0;

private:
    int32_t m_requested = 0;
    int32_t m_previous = 0;
    int32_t m_current = 0;
    uint8_t m_pending = 0;
};
