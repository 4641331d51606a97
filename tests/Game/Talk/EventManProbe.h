/*
 * Gives tests read access to the private state of a talk player they already hold. The probe keeps
 * a reference and no state of its own, so each call reads the value of that moment, and a probe
 * can be made on the spot for a single question. It must not outlive the player. Flags kept as
 * integers come back as bool, while the quads are handed out as live, changeable objects.
 */
#pragma once
// What tests read of the talk player beyond what the game asks of it: the lesson's
// controls, the script, faces, pages, window, key, voice, background and music states,
// and the quads it builds.
#include "Game/Core/EventMan.h"

class EventManProbe {
public:
    explicit EventManProbe(EventMan& talk) : m_talk(talk) {}
    bool IsSkipRequested() const { return m_talk.m_skipRequest != 0; }
    bool IsAdvanceSignalled() const { return m_talk.m_advanceSignal != 0; }
    const std::string& GetScriptName() const { return m_talk.m_scriptName; }
    bool IsHidden() const { return m_talk.m_hidden != 0; }
    int32_t GetPendingWaits() const { return m_talk.m_pendingWaits; }
    int32_t GetFaceCount() const { return m_talk.m_faceCount; }
    int32_t GetCurrentFace() const { return m_talk.m_currentFace; }
    const TalkFaceEntry& GetFace(int32_t i) const {
        // The mask brings an index into the array as long as kMaxFaces is a power of two: -1 reads
        // the last entry and kMaxFaces reads the first.
        return m_talk.m_faces[i & (EventMan::kMaxFaces - 1)];
    }
    int32_t GetPage() const { return m_talk.m_page; }
    // Only the lowest bit counts, so slot 2 reads slot 0 again instead of running past the pair.
    int32_t GetFaceState(int32_t slot) const { return m_talk.m_faceState[slot & 1]; }
    int32_t GetWindowState() const { return m_talk.m_windowState; }
    int32_t GetWindowStyle() const { return m_talk.m_windowStyle; }
    int32_t GetKeyState() const { return m_talk.m_keyState; }
    int32_t GetKeyCounter() const { return m_talk.m_keyCounter; }
    int32_t GetVoiceState() const { return m_talk.m_voiceState; }
    int32_t GetTalkChara() const { return m_talk.m_talkChara; }
    int32_t GetBgState() const { return m_talk.m_bgState; }
    bool IsBgVisible() const { return m_talk.m_bgVisible != 0; }
    SRsc_Image_Ex* GetBgImage() const { return m_talk.m_bgImage; }
    bool IsBgmStarted() const { return m_talk.m_bgmStarted != 0; }
    EventRsc* GetScript() const { return m_talk.m_script; }
    SRsc_Image_Ex* GetTalkImage() const { return m_talk.m_talkImage; }
    SGpObj_PrimDTQuad& FaceQuad(int32_t slot) { return m_talk.m_faceQuads[slot & 1]; }
    SGpObj_PrimDTQuad& WindowQuad() { return m_talk.m_windowQuad; }
    SGpObj_PrimDTQuad& NamePlateQuad() { return m_talk.m_namePlateQuad; }
    SGpObj_PrimDTQuad& BackgroundQuad() { return m_talk.m_bgQuad; }

private:
    EventMan& m_talk;
};
