/*
 * Turns the face codes of a talk, together with the characters the two sides play, into the names
 * of the pictures to show. FacePictures settles which familiar is meant, then names one portrait,
 * one picture of a pair, or two portraits shown together; BackgroundName picks the backdrop. The
 * methods only read the cast, so its sides must be filled in before any name is asked for.
 */
#include "Game/Core/EventFaces.h"

#include "Game/Core/Characters.h"

#include <cstdio>

namespace {

// Indexed by face code: a player character's code is its character number plus one, so the order
// is fixed.
const char* const kStems[18] = {"null", "varo",  "temo",  "zal",   "gors",  "pli",
                                "wesa", "dov",   "teru",  "ospe",  "lork",  "nefa",
                                "kelo", "boss1", "boss2", "boss3", "boss4", "boss5"};

// A condition: 3 always; for codes 1..10 the factory side of the character's player; for
// 11 and 12 the side of a VARO player with character id 1 or 0.
struct PairRow {
    int32_t first, firstCond, second, secondCond;
    const char* picture;
};

// Order matters, as FindPairRow takes the first row that holds. Some conditions repeat with
// another picture, such as {4, 0, 5, 1}, and the later row is reached only by a search starting
// beyond the earlier one.
const PairRow kPairRows[kTalkPairRows] = {
    {0, 3, 0, 3, "NULL"},
    {3, 0, 16, 3, "zalgo01-1"},
    {3, 1, 16, 3, "zalgo01-2"},
    {7, 0, 10, 1, "dolo52-1"},
    {7, 1, 10, 0, "dolo52-2"},
    {4, 0, 11, 1, "vago3401-3"},
    {4, 1, 11, 0, "vago3401-4"},
    {4, 0, 12, 1, "vago3401-1"},
    {4, 1, 12, 0, "vago3401-2"},
    {4, 0, 5, 1, "gopl22-1"},
    {4, 1, 5, 0, "gopl22-2"},
    {4, 0, 5, 1, "gopl51-1"},
    {4, 1, 5, 0, "gopl51-2"},
    {4, 0, 8, 1, "gotr52-1"},
    {4, 1, 8, 0, "gotr52-2"},
    {9, 0, 5, 1, "plosed-2"},
    {9, 1, 5, 0, "plosed-1"},
    {9, 0, 5, 1, "plos32-2"},
    {9, 1, 5, 0, "plos32-1"},
    {1, 0, 11, 0, "vaos32-3"},
    {1, 1, 11, 1, "vaos32-4"},
    {1, 0, 12, 0, "vaos32-1"},
    {1, 1, 12, 1, "vaos32-2"},
    {1, 0, 11, 0, "vawe12-vado12-3"},
    {1, 1, 11, 1, "vawe12-vado12-4"},
    {1, 0, 12, 0, "vawe12-vado12-1"},
    {1, 1, 12, 1, "vawe12-vado12-2"},
    {1, 0, 11, 0, "vago-32-3"},
    {1, 1, 11, 1, "vago-32-4"},
    {1, 0, 12, 0, "vago-32-1"},
    {1, 1, 12, 1, "vago-32-2"},
    {1, 0, 3, 1, "vaza32-1"},
    {1, 1, 3, 0, "vaza32-2"},
    {1, 0, 11, 0, "vago32-3"},
    {1, 1, 11, 1, "vago32-4"},
    {1, 0, 12, 0, "vago32-1"},
    {1, 1, 12, 1, "vago32-2"},
    {6, 0, 9, 1, "weos42-1"},
    {6, 1, 9, 0, "weos42-2"},
};

const TalkTwoFaceRow kTwoFaceRows[kTalkTwoFaceRows] = {
    {0, 0, 0, 0, 0},  {6, 2, 9, 2, 0},  {9, 2, 13, 4, 0}, {1, 6, 11, 10, 1},
    {4, 3, 15, 1, 0}, {6, 2, 16, 1, 0}, {2, 4, 7, 5, 1},
};

const char* const kBackgrounds[kCharacterCount] = {"ed_varo",  "ed_temo",  "ed_zaline", "ed_gorsen",
                                                   "ed_plint", "ed_wessa", "ed_dov",    "ed_teruvi",
                                                   "ed_ospel", "ed_lorkis"};

} // namespace

const char* TalkFaceStem(int32_t code) {
    return code >= 0 && code < 18 ? kStems[code] : nullptr;
}

const char* TalkPairImageName(int32_t row) {
    return row >= 0 && row < kTalkPairRows ? kPairRows[row].picture : nullptr;
}

const TalkTwoFaceRow* TalkTwoFaceRowAt(int32_t row) {
    return row >= 0 && row < kTalkTwoFaceRows ? &kTwoFaceRows[row] : nullptr;
}

// Takes character numbers counted from 1, with 0 for an absent side. The tests for 4 must precede
// those for 0, so that (4, 0) gives 0 and (0, 4) gives 1. Two other present characters compare by
// number: (2, 5) gives 1 and (5, 2) gives 0.
int32_t TalkPortraitVariantOf(int32_t a, int32_t b) {
    if (a == b) return 0;
    if (a == 4) return 0;
    if (b == 4) return 1;
    if (b == 0) return a == 8 ? 0 : 1;
    if (a == 0) return 0;
    return a < b ? 1 : 0;
}

uint32_t TalkCast::CharacterMask() const {
    uint32_t mask = 0;
    for (const TalkSide& s : sides)
        if (s.takesPart && s.factoryIndex >= 0) mask |= 1u << CharacterOf(s.factoryIndex);
    return mask;
}

// Only the first familiar's code is remapped. A VARO player counts when the factory side equals
// the side played, and side 1 overrides side 0; without one the code stays as it is.
int32_t TalkCast::MapFaceCharacter(int32_t chara) const {
    if (chara != kFaceFirstFamiliar) return chara;
    int32_t r = 2;
    for (int32_t s = 0; s < 2; ++s)
        if (sides[s].takesPart && sides[s].factoryIndex == FactoryIndexOf(kCharacterVaro, s))
            r = sides[s].characterId == CharacterIdOf(kCharacterVaro, 0) ? 0 : 1;
    return r == 0 ? kFaceSecondFamiliar : kFaceFirstFamiliar;
}

// Returns the side, 0 or 1, or 3 when nobody matches. A sideSel of 4 accepts either factory side
// and ignores sub; a sub of 3 accepts either colour variant. For code 8 and sideSel 1, c is 7 and
// the factory index wanted is 15.
int32_t TalkCast::FindPlayerOf(int32_t chara, int32_t sideSel, int32_t sub) const {
    if (chara == kFaceFirstFamiliar || chara == kFaceSecondFamiliar) chara = kFaceVaro;
    const int32_t c = chara - 1;
    const int32_t wanted = FactoryIndexOf(c, sideSel == 1 ? 1 : 0);
    for (int32_t s = 0; s < 2; ++s) {
        const TalkSide& p = sides[s];
        if (!p.takesPart || p.factoryIndex < 0 || CharacterOf(p.factoryIndex) != c) continue;
        if (sideSel == 4) return s;
        if (p.factoryIndex == wanted && (sub == 3 || p.characterId == CharacterIdOf(c, sub)))
            return s;
    }
    return 3;
}

bool TalkCast::PairConditionHolds(int32_t code, int32_t cond) const {
    if (code >= kFaceFirstBoss && code <= 17) return true;
    if (code >= 1 && code <= 10) return cond == 3 || FindPlayerOf(code, cond, 3) != 3;
    // One player can meet both halves of a row: {1, 0, 11, 0} holds for a lone VARO with factory
    // index 0 and character id 1.
    if (code == kFaceFirstFamiliar) return cond == 3 || FindPlayerOf(kFaceVaro, cond, 1) != 3;
    if (code == kFaceSecondFamiliar) return cond == 3 || FindPlayerOf(kFaceVaro, cond, 0) != 3;
    return false;
}

// The start row selects the scene and the search finds its side arrangement: from 9, characters 4
// and 5 with the sides swapped fail row 9 and match row 10.
int32_t TalkCast::FindPairRow(int32_t start) const {
    for (int32_t row = start < 0 ? 0 : start; row < kTalkPairRows; ++row) {
        const PairRow& r = kPairRows[row];
        if (PairConditionHolds(r.first, r.firstCond) && PairConditionHolds(r.second, r.secondCond))
            return row;
    }
    return -1;
}

int32_t TalkCast::PlayerCharacterNumber(int32_t side) const {
    const TalkSide& s = sides[side & 1];
    return s.takesPart && s.factoryIndex >= 0 ? CharacterOf(s.factoryIndex) + 1 : 0;
}

int32_t TalkCast::PortraitVariant() const {
    return TalkPortraitVariantOf(PlayerCharacterNumber(0), PlayerCharacterNumber(1));
}

int32_t TalkCast::FamiliarFace() const {
    const int32_t a = PlayerCharacterNumber(0), b = PlayerCharacterNumber(1);
    // PLINT alone chooses the familiar by colour variant; every other cast goes by the portrait
    // variant.
    constexpr int32_t kPlint = int32_t{kFaceVaro} + kCharacterPlint,
                      kPlintFirst = CharacterIdOf(kCharacterPlint, 0);
    if (a == kPlint && b == kFaceNobody)
        return sides[0].characterId == kPlintFirst ? kFaceSecondFamiliar : kFaceFirstFamiliar;
    if (a == kFaceNobody && b == kPlint)
        return sides[1].characterId == kPlintFirst ? kFaceSecondFamiliar : kFaceFirstFamiliar;
    return PortraitVariant() == 1 ? kFaceSecondFamiliar : kFaceFirstFamiliar;
}

int32_t TalkCast::BackgroundVariant() const {
    // Character id 1 is tried first, so it decides when two VARO players have different variants.
    if (FindPlayerOf(kFaceVaro, 0, 1) != 3 || FindPlayerOf(kFaceVaro, 1, 1) != 3) return 0;
    if (FindPlayerOf(kFaceVaro, 0, 0) != 3 || FindPlayerOf(kFaceVaro, 1, 0) != 3) return 1;
    return FamiliarFace() == 12 ? 1 : 0;
}

// Returns the side the face enters from and writes the name to out. Expressions count from 1 but
// names from 0: code 5 with expression 3, played with factory index 9, gives "pli2p2".
int32_t TalkCast::BuildFaceName(int32_t chara, int32_t expres, std::string* out) const {
    const char* stem = TalkFaceStem(chara);
    if (!stem) stem = "";
    char name[64];
    if (chara >= kFaceFirstBoss) {
        std::snprintf(name, sizeof name, "%s%d", stem, expres - 1);
        *out = name;
        return 0; // bosses come in from the right
    }
    const int32_t p = FindPlayerOf(chara, 4, 3);
    // A character nobody plays has no factory side of its own, so the cast's portrait variant
    // supplies the number.
    const int32_t variant = p == 0 || p == 1 ? sides[p].factoryIndex % 2 : PortraitVariant();
    std::snprintf(name, sizeof name, "%s%dp%d", stem, variant + 1, expres - 1);
    *out = name;
    int32_t side;
    // With two players, side 0's character gets 1 and everyone else 0; with one, the player's own
    // character gets 1.
    if (BothTakePart())
        side = p == 0 ? 1 : 0;
    else
        side = p == 0 || p == 1 ? 1 : 0;
    return SideForcedKind() ? 1 : side;
}

// The meaning of expres depends on the code: an expression for one face, the row to search from
// for a pair, the exact row for two faces. When no row fits, the result returns with only chara
// set.
TalkFacePictures TalkCast::FacePictures(int32_t rawChara, int32_t expres) const {
    TalkFacePictures f;
    f.chara = MapFaceCharacter(rawChara);
    std::string name;
    if (f.chara < kFacePair) {
        f.side = static_cast<uint8_t>(BuildFaceName(f.chara, expres, &name));
        f.first = "\\face\\" + name;
    } else if (f.chara == kFacePair) {
        const int32_t row = FindPairRow(expres);
        if (row < 0) return f;
        f.side = 1;
        f.first = std::string("\\face\\") + TalkPairImageName(row);
    } else if (f.chara == kFaceTwo) {
        const TalkTwoFaceRow* row = TalkTwoFaceRowAt(expres);
        if (!row) return f;
        // Row codes are mapped too, so a familiar in the table still follows the cast. The
        // returned side is dropped because the pair's side is fixed at 1.
        BuildFaceName(MapFaceCharacter(row->firstCode), row->firstExpres, &name);
        f.first = "\\face\\" + name;
        f.side = 1;
        BuildFaceName(MapFaceCharacter(row->secondCode), row->secondExpres, &name);
        f.second = "\\face\\" + name;
        f.paired = 1;
        f.pairOrder = row->pairOrder;
    }
    return f;
}

// Empty when both sides play. A lone PLINT with factory index 9 and character id 8 gets variant 1,
// hence "ed_plint_a_2p" in the face folder. With nobody playing, index 0 stands in.
std::string TalkCast::BackgroundName() const {
    if (BothTakePart()) return {};
    int32_t f = 0;
    if (sides[0].takesPart)
        f = sides[0].factoryIndex;
    else if (sides[1].takesPart)
        f = sides[1].factoryIndex;
    if (f < 0) f = 0;
    const int32_t c = CharacterOf(f) % kCharacterCount;
    std::string name = std::string("\\face\\") + kBackgrounds[c];
    if (c == kCharacterVaro || c == kCharacterPlint || c == kCharacterDov)
        name += BackgroundVariant() == 1 ? "_a" : "_b";
    name += f % 2 ? "_2p" : "_1p";
    return name;
}
