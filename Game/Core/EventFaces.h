#pragma once
// Who plays whom in a talk scene, and the rules that turn that into pictures: the face
// picture of a face code and expression and the side it enters from, the pictures of two
// characters together, the familiar shown for VARO and the background of a one-player
// scene. The rules read nothing but this snapshot, so the talk player and the data kit
// name the same files.
#include "Game/Core/EventScript.h"

#include <cstdint>
#include <string>

// Face codes of SC_FACEOPEN.
enum TalkFaceCode : int32_t {
    kFaceNobody = 0,
    kFaceVaro = 1, // 1..10: character number + 1
    kFaceFirstFamiliar = 11,
    kFaceSecondFamiliar = 12,
    kFaceFirstBoss = 13, // 13..17: bosses 1..5
    kFacePair = 18,      // a picture of two characters, from the pair table
    kFaceNone = 19,
    kFaceTwo = 20, // two faces at once, from the two-face table
};
inline constexpr int32_t kTalkPairRows = 39;
inline constexpr int32_t kTalkTwoFaceRows = 7;

struct TalkTwoFaceRow {
    int32_t firstCode, firstExpres, secondCode, secondExpres;
    uint8_t pairOrder; // 0: the second picture behind the first, 1: in front
};

// Picture name stem of face codes 0..17; null outside.
const char* TalkFaceStem(int32_t code);
// The pair table's picture of row 0..38; null outside.
const char* TalkPairImageName(int32_t row);
// Row 0..6 of the two-face table; null outside.
const TalkTwoFaceRow* TalkTwoFaceRowAt(int32_t row);
// The portrait variant of the character numbers + 1 of player 1 and player 2 (0 = no such
// player); 0 for two equal numbers, which the table does not hold.
int32_t TalkPortraitVariantOf(int32_t a, int32_t b);

struct TalkSide {
    bool takesPart = false;    // active, and the player is neither out nor game over
    int32_t factoryIndex = -1; // character x 2 + side, as the play state holds it
    int32_t characterId = 0;   // character x 2 + variant, from the player's status
};

// The pictures one SC_FACEOPEN asks for.
struct TalkFacePictures {
    int32_t chara = 0; // the face code after MapFaceCharacter
    uint8_t side = 0;
    uint8_t paired = 0;
    uint8_t pairOrder = 0;
    std::string first;  // resource names ("\face\..."); empty: no picture
    std::string second; // the second picture of a two-face entry
};

struct TalkCast {
    TalkSide sides[2];
    int32_t kind = kTalkOpening; // a TalkKind

    // A player taking part with a factory index and a character id.
    static TalkSide Playing(int32_t factoryIndex, int32_t characterId) {
        return TalkSide{true, factoryIndex, characterId};
    }

    bool BothTakePart() const { return sides[0].takesPart && sides[1].takesPart; }
    // The mask of the characters taking part (bit factory index / 2 of each side).
    uint32_t CharacterMask() const;

    // Face code 11 becomes 12 when the VARO player (player 2 wins over player 1) has
    // character id 0; other codes are returned unchanged.
    int32_t MapFaceCharacter(int32_t chara) const;
    // 0 (player 1), 1 (player 2) or 3 (nobody) playing the character of a face code
    // (11 and 12 are VARO). sideSel 0 or 1 wants that factory side, 4 any; sub 0 or 1
    // wants that variant, 3 any (only with a side).
    int32_t FindPlayerOf(int32_t chara, int32_t sideSel, int32_t sub) const;
    bool PairConditionHolds(int32_t code, int32_t cond) const;
    // The first pair row at or after start whose two conditions hold; -1 when none.
    int32_t FindPairRow(int32_t start) const;
    // Factory index / 2 + 1 of a side taking part, else 0.
    int32_t PlayerCharacterNumber(int32_t side) const;
    int32_t PortraitVariant() const;
    // 11 or 12: the familiar face shown for VARO.
    int32_t FamiliarFace() const;
    // 1 for the "_a" background of VARO, PLINT and DOV, 0 for "_b".
    int32_t BackgroundVariant() const;
    // Mid-boss, boss and how-to-play scenes bring every face in from the left.
    bool SideForcedKind() const {
        return kind != kTalkOpening && kind != kTalkEnding && kind != kTalkPrestart;
    }
    // The picture name of a face below 18 (no folder) and the side it enters from: 1 from
    // the left as stored, 0 from the right mirrored.
    int32_t BuildFaceName(int32_t chara, int32_t expres, std::string* out) const;
    // The face entry of an SC_FACEOPEN: a face below 18, a pair picture (18; none when no
    // pair row holds from the expression on), or the two faces of a two-face row (20).
    TalkFacePictures FacePictures(int32_t chara, int32_t expres) const;
    // The background picture of a one-player scene ("\face\ed_..."); empty when both
    // players take part.
    std::string BackgroundName() const;
};
