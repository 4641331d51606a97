#pragma once
// Stand-in talk scenes: the 31 scripts the three playable characters reach (each one
// character and each pair of them, by the suffix of their scene: setting out, before and
// after the stage boss, the ending and the evening before; and the how-to-play lesson),
// with faces, pair pictures, pages (their words from StandInTalkLines.h) and backgrounds
// (drawn by StandInTalkArt.h) under the names the talk player derives for every cast that
// can play them, and their narration voices. Together the scripts use every opcode.
#include "Game/Core/EventFaces.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct StandInTalkScript {
    std::string name;            // "s_vaxx11"
    int32_t kind = kTalkOpening; // a TalkKind
    // Character numbers of the script's base (empty for the lesson, which any cast plays).
    std::vector<int32_t> characters;
    std::vector<uint8_t> bytes;
    std::vector<std::pair<int32_t, int32_t>> faces; // SC_FACEOPEN operands in order
    int32_t pages = 0;
    std::vector<std::vector<std::string>> pageLines; // each page's lines, in order
    bool background = false;                         // SC_BG_ON or SC_BG_FADEIN
    std::vector<std::string> voices;
};

// The playable characters' numbers: VARO, ZALINE, OSPEL.
inline constexpr int32_t kStandInTalkCharacters[3] = {0, 2, 8};

const std::vector<StandInTalkScript>& StandInTalkScripts();
// Every cast of playable characters, one or two players of either variant, that the talk
// player gives this script to.
std::vector<TalkCast> StandInTalkCasts(const StandInTalkScript& script);
// The pictures a script asks for in one cast, as resource names ("\face\...", "\dialog\...").
std::vector<std::string> StandInTalkPicturesFor(const StandInTalkScript& script,
                                                const TalkCast& cast);
// Every picture of every script in every cast, each once, with its texture size.
struct StandInTalkPicture {
    std::string name;
    uint32_t width, height;
};
std::vector<StandInTalkPicture> StandInTalkPictures();

// The lines of page picture `name` ("\dialog\" or "dialog/" + script name + page number);
// false when no script has that page.
bool StandInTalkPageLines(const std::string& name, std::vector<std::string>* lines);

// Writes "<dataRoot>/Root/mes/<name>.mes" for every script, the pictures' texture lists
// and images, and "<dataRoot>/Root/voice/<voice>.ogg" (dataRoot is the Data folder).
// 0, or -1 when a file cannot be written.
int32_t WriteStandInTalkScripts(const std::string& dataRoot);
