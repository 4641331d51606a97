/*
 * Plays one of three sound banks by name from a debug text screen. The mode fixed in HandleInit
 * decides whether HandleMain runs RunMusic, which drives the background music manager, or RunBank,
 * which serves effects and voices through the sound calls. Both move an index kept per mode, let
 * StepVolume edit the Game's own settings in place and finish with PrintScreen. HandleEnd watches
 * for the way out, and HandleDispose silences the music that may still be running.
 */
#include "Game/Debug/SoundTest.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Core/SoundCalls.h"
#include "Sound/BgmMan.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr const char* kMusicNames[SoundTest::kMusicCount] = {
    "START",    "START2",   "ST1_1",    "ST1_2",    "ST1BOSS",  "ST2_1",    "ST2_2",    "ST2BOSS",
    "ST3_1",    "ST3_2",    "ST3BOSS",  "ST4_1",    "ST4_2",    "ST4BOSS",  "ST5",      "ST5BOSS1",
    "ST5BOSS2", "MIDBOSS",  "GAMEOVER", "NAME",     "ENDING",   "STAFF",    "DEMO",     "MIXST1_1",
    "MIXST1_2", "MIXST2_1", "MIXST2_2", "MIXST3_1", "MIXST3_2", "MIXST4_1", "MIXST4_2", "MIXST5"};

constexpr const char* kVoiceNames[SoundTest::kVoiceCount] = {
    "VSE_VA01", "VSE_VA02",  "VSE_VA03", "VSE_VA04", "VSE_VA05", "VSE_VA06", "VSE_ZA01",
    "VSE_ZA02", "VSE_ZA03",  "VSE_ZA04", "VSE_ZA05", "VSE_ZA06", "VSE_OS01", "VSE_OS01A",
    "VSE_OS02", "VSE_OS02A", "VSE_OS03", "VSE_OS04", "VSE_OS05", "VSE_OS06", "VSE_PE01",
    "VSE_PE02", "VSE_PE03",  "VSE_PE04", "VSE_PE05", "VSE_PE06", "VSE_PE07", "VSE_PE08"};

// The effect bank's names: a group and its numbers in id order; the H group's last three
// are spelt with the letter O and one digit.
struct EffectGroup {
    // Takes one integer, the number inside the group; how many digits are padded is up to the
    // group.
    const char* format;
    int32_t first, count;
};
// The order of the groups is the id order, and the counts add up to 188. Inserting a group or
// changing a count shifts the names of all ids after it.
constexpr EffectGroup kEffectGroups[] = {{"SYS%02d", 1, 11}, {"A%02d", 1, 20}, {"B%02d", 1, 31},
                                         {"C%02d", 1, 21},   {"D%02d", 1, 9},  {"E%02d", 1, 17},
                                         {"F%02d", 1, 30},   {"G%02d", 1, 40}, {"H%02d", 1, 4},
                                         {"HO%d", 5, 3},     {"X%02d", 1, 2}};

// A step on the press frame and then every n frames of holding.
bool Every(int32_t counter, int32_t n) {
    // With n = 7 this is true at counts 0, 7, 14 and so on. The sign test is needed because a
    // negative multiple of n also leaves remainder 0.
    return counter >= 0 && counter % n == 0;
}

void Print(int32_t x, int32_t y, const char* text, float r, float g, float b) {
    GetDebugString()->Print(x, y, text, r, g, b, 1.0f);
}

} // namespace

const char* SoundTest::MusicName(int32_t id) {
    return id >= 0 && id < kMusicCount ? kMusicNames[id] : "";
}

const char* SoundTest::VoiceName(int32_t id) {
    return id >= 0 && id < kVoiceCount ? kVoiceNames[id] : "";
}

std::string SoundTest::EffectName(int32_t id) {
    if (id < 0) return "";
    for (const EffectGroup& g : kEffectGroups) {
        // Walks the groups, taking off each count until the id falls inside one. Id 35 loses 11
        // for SYS and 20 for A, leaving 4 in the B group, so the name is "B05"; id 184 ends in the
        // HO group with 1 left, as "HO6".
        if (id >= g.count) {
            id -= g.count;
            continue;
        }
        char name[16];
        std::snprintf(name, sizeof name, g.format, g.first + id);
        return name;
    }
    return "";
}

void SoundTest::HandleInit(int32_t arg) {
    SetName("SoundTest");
    // Any argument other than the two bank modes falls back to music, which also keeps m_mode a
    // valid position in m_index.
    m_mode = arg == kEffects || arg == kVoices ? arg : kMusic;
    std::fill(std::begin(m_index), std::end(m_index), 0);
    m_playing = 0;
    SetResult(0);
}

// Writes straight into the setting it is given, one unit on the press and one more every 5 frames
// of holding, held within 0 to 100. The pad is not tested here: HandleMain calls the screens only
// when pad 0 exists.
void SoundTest::StepVolume(int32_t* volume) {
    const SPad* pad = Game::GetPadRaw(0);
    if (Every(pad->GetRight(), kVolumeStep)) *volume = std::min(*volume + 1, 100);
    if (Every(pad->GetLeft(), kVolumeStep)) *volume = std::max(*volume - 1, 0);
}

// volumeLine is itself a format and must take exactly one integer. Lines longer than the 64-byte
// buffer are cut off by snprintf.
void SoundTest::PrintScreen(const char* title, const std::string& name, const char* volumeLine,
                            int32_t volume, const char* selectLine) {
    char line[64];
    Print(-210, -250, title, 1.0f, 1.0f, 1.0f);
    std::snprintf(line, sizeof line, "->:%s\n", name.c_str());
    Print(-210, -210, line, 1.0f, 0.0f, 0.0f);
    std::snprintf(line, sizeof line, volumeLine, volume);
    Print(-210, 100, line, 1.0f, 0.0f, 0.0f);
    Print(-210, 120, selectLine, 1.0f, 1.0f, 1.0f);
    Print(-210, 140, "START : SHOT BUTTON", 1.0f, 1.0f, 1.0f);
    Print(-210, 160, "STOP : BOMB BUTTON", 1.0f, 1.0f, 1.0f);
    Print(-210, 180, "EXIT : C BUTTON", 1.0f, 1.0f, 1.0f);
}

void SoundTest::RunMusic() {
    Game& game = *Game::Instance();
    const SPad* pad = Game::GetPadRaw(0);
    int32_t& index = m_index[kMusic];
    // Adding kMusicCount - 1 instead of subtracting 1 keeps the value from going negative: from 0
    // it gives 31 % 32 = 31, the last piece.
    if (pad->GetUp() == 0) index = (index + kMusicCount - 1) % kMusicCount;
    if (pad->GetDown() == 0) index = (index + 1) % kMusicCount;
    GameSettings& settings = *game.GetSettings();
    StepVolume(&settings.bgmVolume);
    BgmMan* bgm = GetBgmMan();
    if (pad->GetShot() == 0) {
        if (bgm) {
            // Moving the index does not touch the running piece; only the next shot stops it and
            // opens the selected track.
            if (m_playing == 1) bgm->Stop(0);
            bgm->OpenTrack(0, index, 1);
            bgm->Play(0, bgm->GetTrackVolume(index), 0);
        }
        // Set even when there is no music manager; a later bomb then just resets the flag.
        m_playing = 1;
    }
    if (pad->GetBomb() == 0 && m_playing == 1) {
        if (bgm) bgm->Stop(0);
        m_playing = 0;
    }
    PrintScreen("BGM TEST", MusicName(index), "BGM VOLUME=%03d\n", settings.bgmVolume,
                "SELECT BGM : UP OR DOWN KEY");
}

void SoundTest::RunBank() {
    Game& game = *Game::Instance();
    const SPad* pad = Game::GetPadRaw(0);
    const bool voices = m_mode == kVoices;
    const int32_t count = voices ? kVoiceCount : kEffectCount;
    // A reference into the slot of the current mode, so the steps below are kept from one frame to
    // the next.
    int32_t& index = m_index[m_mode];
    if (Every(pad->GetUp(), kEffectStep)) index = (index + count - 1) % count;
    if (Every(pad->GetDown(), kEffectStep)) index = (index + 1) % count;
    GameSettings& settings = *game.GetSettings();
    StepVolume(&settings.seVolume);
    SoundCalls& sound = Seams<SoundCalls>();
    if (pad->GetShot() == 0) {
        // The volume is read from the settings at the moment of the shot, after this frame's
        // volume step.
        const int32_t volume = SeVolume16(settings);
        voices ? sound.playVoice(index, volume, 0) : sound.playSe(index, volume, 0);
        m_playing = 1;
    }
    // Unlike the music screen, the stop is sent whether or not m_playing is set.
    if (pad->GetBomb() == 0) {
        voices ? sound.stopVoice(index, 0) : sound.stopSe(index, 0);
        m_playing = 0;
    }
    PrintScreen(voices ? "VOICE SE TEST" : "SE TEST", voices ? VoiceName(index) : EffectName(index),
                "SE VOLUME=%03d\n", settings.seVolume, "SELECT SE : UP OR DOWN KEY");
}

void SoundTest::HandleMain(int32_t arg) {
    if (Game::GetPadRaw(0)) m_mode == kMusic ? RunMusic() : RunBank();
    SendToChildren(EVENT_MAIN, arg);
}

void SoundTest::HandleEnd(int32_t arg) {
    for (int32_t slot = 0; slot < 2; ++slot) {
        const SPad* pad = Game::GetPadRaw(slot);
        if (!pad || pad->GetButtonC() != 0) continue;
        Kill(0);
        Game::Instance()->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
        // One request is enough: without the break, C pressed on both pads in the same frame would
        // post it twice.
        break;
    }
    SendToChildren(EVENT_END, arg);
}

void SoundTest::HandleDispose(int32_t) {
    if (BgmMan* bgm = GetBgmMan()) bgm->SilenceAndStopAll();
}
