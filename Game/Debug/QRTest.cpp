/*
 * Runs a table-driven debug menu: HandleMain rebuilds the rows, ReadInput turns the pads' presses
 * into a command, and Execute carries it out. Encoding sends one string to two outputs, the QR
 * drawer, which is a process of its own, and the text that HandleDraw enters. Leave takes down
 * both the drawer and the test before it asks for the debug menu.
 */
#include "Game/Debug/QRTest.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Screen/QRDraw.h"
#include "Vrek/Kernel/SRand.h"

namespace {

// ReadInput counts rows until it meets menu -1, so that row has to stay last.
constexpr DebugMenuRow kQRTestRows[] = {{0, 0, "ENCODE", QRTest::kEncode, 1},
                                        {-1, 0, nullptr, -1, -1}};
constexpr char kCodeCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int32_t kPads = 2;

} // namespace

std::string QRTest::MakeCode() {
    std::string code;
    // sizeof counts the closing zero too: 37 - 1 = 36 characters, so the index runs from 0 to 35
    // and never picks the zero.
    for (int32_t i = 0; i < kCodeLength; ++i)
        code += kCodeCharacters[Rand() % (int32_t(sizeof kCodeCharacters) - 1)];
    if (Rand() % 2 == 0) code.pop_back();
    return code;
}

void QRTest::HandleInit(int32_t) {
    SetName("QRTest");
    m_blink = CursorBlink{};
    m_menu = m_cursor = 0;
    m_code.clear();
    m_text.Init("QR TEST", 0.25f, 0.25f, 0.6f);
    m_codeText.Init(&DebugFont16[1], 256);
    m_codeText.SetScale(1.0f, 1.0f);
    m_codeText.SetOrigin(-240.0f, 230.0f, 0.0f);
    m_codeText.Reset();
    m_codeText.Print("(NONE)");
    Game* game = Game::Instance();
    // The cast is unchecked and relies on the factory passed here making a QRDraw.
    m_drawer = static_cast<QRDraw*>(
        CreateProcOf(*game, GAME_LAYER_MANAGER, &CreateSceneOf<QRDraw>, "QRDraw", 0));
    if (GameInterface* hud = GetGameInterface()) hud->ResetSlots();
    SetResult(0);
}

int32_t QRTest::ReadInput() {
    int32_t count = 0;
    for (const DebugMenuRow* r = kQRTestRows; r->menu != -1; ++r)
        count += r->menu == m_menu ? 1 : 0;
    // The cursor moves only on a press, because && stops before the step otherwise. With a single
    // row, UP goes to -1 and wraps to 0, and DOWN goes to 1 and wraps to 0.
    if (AnyPadPressed(kPads, &SPad::GetUp) && --m_cursor < 0) m_cursor = count - 1;
    if (AnyPadPressed(kPads, &SPad::GetDown) && ++m_cursor >= count) m_cursor = 0;
    if (AnyPadPressed(kPads, &SPad::GetShot)) {
        const DebugMenuRow* row = FindDebugMenuRow(kQRTestRows, m_menu, m_cursor);
        return row ? row->command : kNothing;
    }
    return AnyPadPressed(kPads, &SPad::GetBomb) ? kCancel : kNothing;
}

void QRTest::Execute(int32_t command) {
    if (GameInterface* hud = GetGameInterface()) hud->ShowPanels();
    if (command != kEncode) return;
    m_code = MakeCode();
    // Without a drawer the code is still made and shown as text.
    if (m_drawer) {
        m_drawer->SetText(m_code.c_str());
        m_drawer->SetPosition(0.0f, 0.0f);
        m_drawer->SetAlpha(1.0f);
        m_drawer->SetModuleSize(2.0f);
        m_drawer->SetPriority(kPrioScreen);
        m_drawer->SetVisible(1);
    }
    m_codeText.Reset();
    m_codeText.Print(m_code.c_str());
}

void QRTest::Leave() {
    if (m_drawer) m_drawer->Kill(0);
    m_drawer = nullptr;
    Kill(0);
    Game::Instance()->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
}

void QRTest::HandleMain(int32_t arg) {
    m_blink.Step();
    m_text.BuildRows(kQRTestRows, m_menu);
    const int32_t command = ReadInput();
    if (command == kCancel) {
        // The test is already killed here, so its children get no further main event from this
        // call.
        Leave();
        return;
    }
    if (command != kNothing) Execute(command);
    SendToChildren(EVENT_MAIN, arg);
}

void QRTest::HandleDraw(int32_t arg) {
    m_text.Draw(m_cursor, m_blink.Alpha(), true);
    m_codeText.EntryPrio(kPrioScreen);
    SendToChildren(EVENT_DRAW, arg);
}
