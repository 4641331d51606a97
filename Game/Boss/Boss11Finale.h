#pragma once
// The mid-boss's last seconds: it waits idle under the body until the destruction starts
// it with the body's position, then ends the body (its exit, then its finish). The charge,
// flash and blast between the two are still to come; until then both follow at once.
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Boss11;

class Boss11Finale : public SProc {
public:
    explicit Boss11Finale(Boss11* owner) : m_owner(owner) {}
    ~Boss11Finale() override = default;

    void HandleInit(int32_t arg) override;
    void Start(const SVec4& at);
    int32_t GetState() const { return m_state; }
    const SVec4& GetPos() const { return m_pos; }

private:
    Boss11* m_owner;
    SVec4 m_pos{0, 0, 0, 0};
    // 0 idle, 7 done.
    int32_t m_state = 0;
};
