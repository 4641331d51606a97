#pragma once
// What tests read of the title beyond what the game asks of it: its states and cursor, the
// windows and lists shown, the picture, band, caption and backdrop quads, the volume
// slider and the key setting.
#include "Game/Screen/Title.h"

class TitleProbe {
public:
    explicit TitleProbe(const Title& c) : m_c(c) {}
    int32_t GetMainState() const { return m_c.m_state; }
    int32_t GetMenuState() const { return m_c.m_menuState; }
    int32_t GetMenuFade() const { return m_c.m_menuFade; }
    const TitleCursor& GetCursor() const { return m_c.m_cursor; }
    const TextWindow* GetMainWindow() const { return m_c.m_mainWindow.get(); }
    const TextWindow* GetHelpWindow() const { return m_c.m_helpWindow.get(); }
    const TextWindow* GetValueWindow() const { return m_c.m_valueWindow.get(); }
    const CursorFrame* GetMainCursor() const { return m_c.m_mainCursor.get(); }
    const SGpObj_PrimDTQuad& GetPictureQuad() const { return m_c.m_pictureQuad; }
    const SGpObj_PrimDTQuad& GetBandQuad() const { return m_c.m_bandQuad; }
    const SGpObj_PrimDTQuad& GetCaptionQuads() const { return m_c.m_captionQuads; }
    const SGpObj_PrimDQuadV& GetBackdrop() const { return m_c.m_backdrop; }
    // The help lines shown (the last list rendered into the help window) and the main
    // list as last rendered.
    const TextRecord* GetHelpRows() const { return m_c.m_helpRows; }
    const TextRecord* GetMainRows() const { return m_c.m_mainRows; }
    // The option list and the value list as last rendered.
    const TextRecord* GetOptionRows() const { return m_c.m_optionRows; }
    const TextRecord* GetValueRows() const { return m_c.m_valueRows; }
    const VolumeSlider& GetSlider() const { return m_c.m_slider; }
    const KeySetting& GetKeySetting() const { return m_c.m_keys; }

private:
    const Title& m_c;
};
