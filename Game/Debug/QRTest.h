#pragma once
// The QR drawer's test screen: a one-row menu, ENCODE, which makes a random code of 16 or
// 17 upper-case letters and digits, shows it and hands it to a drawer on the Game's layer
// 7. Bomb leaves: the test and its drawer go and the debug menu comes back.
#include "Game/Debug/DebugTextMenu.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

class QRDraw;

class QRTest : public SProc {
public:
    static constexpr int32_t kEncode = 0;
    static constexpr int32_t kCancel = 100001;
    static constexpr int32_t kNothing = 100002;
    static constexpr int32_t kCodeLength = 17;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t) override {}

    // A code: 17 draws from A-Z0-9, then a draw whose parity keeps 16 or all 17.
    static std::string MakeCode();

private:
    friend class QRTestProbe;

    int32_t ReadInput();
    void Execute(int32_t command);
    void Leave();

    CursorBlink m_blink;
    int32_t m_menu = 0;
    int32_t m_cursor = 0;
    DebugTextMenu m_text;
    SGpText m_codeText;
    std::string m_code;
    // Belongs to the Game's layer 7; the test kills it when it leaves.
    QRDraw* m_drawer = nullptr;
};
