/*
 * Holds the script of the talk scenes as one constant table and answers two lookups over it. A
 * caller gives the cast and the scene kind and gets a pointer to the matching row's lines, or
 * null; separately it turns a face code into the name for the plate. The two lookups number
 * characters differently: the scene table counts from 0, with -1 for an empty second place, while
 * face codes count from 1. Nothing is built or changed at run time, so the returned lines stay
 * valid for the whole run and calls can come in any order.
 */
#include "tools/datakit/lib/StandInTalkLines.h"

#include "Game/Core/EventFaces.h"
#include "Game/Core/EventScript.h"

namespace {

// Indexed by character number, which is the face code less one: ZALINE is character 2 and face
// code 3. The order must therefore follow the character numbers. If kTalkCharacters grew without a
// new name here, the extra entries would be null pointers, and building a std::string from one is
// undefined.
const char* const kNames[kTalkCharacters] = {"VARO",  "TEMO", "ZALINE", "GORSEN", "PLINT",
                                             "WESSA", "DOV",  "TERUVI", "OSPEL",  "LORKAV"};

// The story: iron flowers have taken root across the valley overnight, choking its roads
// and fields, and the spirits that fly with its pilots fade near them. Someone sows them
// from the air. VARO, loud and sure of himself, flies for his home's orchard with his
// familiar keeping him in line; ZALINE, exact and cool, has measured the harm and means to
// find its source; OSPEL, steady and kind, keeps the valley's roads open. The stage's boss
// is the sower, sweet-voiced and spiteful, who loves the garden more than the people under
// it. The trial ends with the valley clear and the seeds' trail leading on over the hills.
struct SceneRow {
    // The order counts: first is the one whose opening page is shown, and a row for 0 then 2 does
    // not answer a request for 2 then 0.
    int32_t first, second; // the characters, -1 for none
    // Compared for plain equality with the caller's kind, so these values and the numbers callers
    // pass must stay the same.
    int32_t kind;          // a TalkKind
    // Members a row does not name keep their null default, which is how a scene says it has no
    // such page; a reader must test each pointer before using it. The designated initialisers have
    // to follow the order in which StandInSceneLines declares its members.
    StandInSceneLines lines;
};

// Character numbers counted from 0, not face codes. kNone fills the second place of a scene with
// one speaker, and the lookup uses the same value for a cast of one, so the two always compare
// equal.
constexpr int32_t kVaro = 0, kZaline = 2, kOspel = 8, kNone = -1;

// Six casts (three alone, three pairs) with five kinds each make 30 rows. The search takes the
// first match, so a second row with the same cast and kind would never be reached. The familiar
// speaks only in rows where VARO is first, the boss only in the two boss kinds, and pair, two and
// last appear only in the prestart rows. OSPEL's own prestart row has no pair line, so even within
// one kind the set of pages differs between casts.
const SceneRow kScenes[] = {
    // VARO alone.
    {kVaro,
     kNone,
     kTalkOpening,
     {.opening = {"Iron flowers all over our orchard,", "and my familiar's gone dim. Enough!"},
      .familiar = "Fly straight for once. I'll do the rest."}},
    {kVaro,
     kNone,
     kTalkBossOpening,
     {.opening = {"So you're the one seeding our fields!", "Pull them up, or I'll do it for you!"},
      .familiar = "Careful. Those petals cut like knives.",
      .boss = "Such a noisy weed. I'll plant you too."}},
    {kVaro,
     kNone,
     kTalkBossClosing,
     {.opening = {"Ha! That's your garden finished.", "Now, where do the seeds come from?"},
      .familiar = "The blooms are wilting. I feel better.",
      .boss = "Prune me if you like. Roots run deep."}},
    {kVaro,
     kNone,
     kTalkEnding,
     {.opening = {"The orchard's clear, but the seeds", "blew in from over the hills."},
      .familiar = "Then over the hills we go. Together."}},
    {kVaro,
     kNone,
     kTalkPrestart,
     {.opening = {"A flower broke through the well today.", "Tomorrow I'm going after them."},
      .familiar = "Sleep first. Even heroes need it.",
      .pair = "VARO and OSPEL look over the valley.",
      .two = "His familiar keeps watch by the window.",
      .last = "Right. Wheels up at first light!"}},

    // ZALINE alone.
    {kZaline,
     kNone,
     kTalkOpening,
     {.opening = {"Each bloom drains the spirits near it.",
                  "I will find the hand that sows them."}}},
    {kZaline,
     kNone,
     kTalkBossOpening,
     {.opening = {"Your flowers are killing the spirits.", "I have measured it. Stop. Now."},
      .boss = "Measure this, little scholar!"}},
    {kZaline,
     kNone,
     kTalkBossClosing,
     {.opening = {"Your garden is finished. Now tell me", "where the seeds come from."},
      .boss = "Over the hills, dear. Do visit."}},
    {kZaline,
     kNone,
     kTalkEnding,
     {.opening = {"The readings all point over the hills.", "The source lies there. I go on."}}},
    {kZaline,
     kNone,
     kTalkPrestart,
     {.opening = {"Three villages overgrown in a week.", "The figures leave me no choice."},
      .pair = "GORSEN hands ZALINE his old charts.",
      .two = "Far off, OSPEL already faces the sower.",
      .last = "I leave at dawn. Note the time."}},

    // OSPEL alone.
    {kOspel,
     kNone,
     kTalkOpening,
     {.opening = {"The flowers have cut the valley roads.",
                  "I'll open them, village by village."}}},
    {kOspel,
     kNone,
     kTalkBossOpening,
     {.opening = {"You there! These fields feed people.", "Stop sowing, or I will stop you."},
      .boss = "People? My flowers are far prettier."}},
    {kOspel,
     kNone,
     kTalkBossClosing,
     {.opening = {"It's over. The roads are open again.", "Leave this valley in peace."},
      .boss = "A valley is such a small garden..."}},
    {kOspel,
     kNone,
     kTalkEnding,
     {.opening = {"The villages can reach each other.", "Now the roads beyond need me."}}},
    {kOspel,
     kNone,
     kTalkPrestart,
     {.opening = {"The mail cart never came back today.", "I'll ride out and look for it."},
      .two = "Above the fields, someone is sowing.",
      .last = "Stay indoors, everyone. I'll go."}},

    // VARO and ZALINE.
    {kVaro,
     kZaline,
     kTalkOpening,
     {.opening = {"ZALINE! You're after the flowers too?", "Race you to whoever plants them!"},
      .partner = "It is not a race. But do keep up.",
      .familiar = "She's right, you know. Stay close."}},
    {kVaro,
     kZaline,
     kTalkBossOpening,
     {.opening = {"There! That's who's sowing it all.", "ZALINE, take the left. I've got right."},
      .partner = "Agreed. Its chain swings wide. Mind it.",
      .familiar = "And I'll mind the pair of you.",
      .boss = "Two weeds at once? How generous."}},
    {kVaro,
     kZaline,
     kTalkBossClosing,
     {.opening = {"Ha! Told you we'd make a team.", "So, where did the seeds come from?"},
      .partner = "Its trail leads over the hills.",
      .familiar = "The spirits here can breathe again.",
      .boss = "Pull one bed, and ten more will bloom."}},
    {kVaro,
     kZaline,
     kTalkEnding,
     {.opening = {"The valley's clear! Not bad, partner.", "Next stop: over the hills."},
      .partner = "I will bring the charts. You, lunch.",
      .familiar = "And I'll bring the common sense."}},
    {kVaro,
     kZaline,
     kTalkPrestart,
     {.opening = {"ZALINE says the blooms grow at night.", "So we hit them by day. Simple!"},
      .partner = "Simple for you. I drew the map.",
      .familiar = "Both of you, sleep. It's late.",
      .pair = "VARO and ZALINE pore over the map.",
      .two = "VARO's familiar hums beside him.",
      .last = "First light. Let's get them!"}},

    // VARO and OSPEL.
    {kVaro,
     kOspel,
     kTalkOpening,
     {.opening = {"OSPEL! You're flying too? Great!", "With you along, this'll be quick."},
      .partner = "Quick, and careful. Follow my lead.",
      .familiar = "Listen to her. She's the sensible one."}},
    {kVaro,
     kOspel,
     kTalkBossOpening,
     {.opening = {"Found it! The one sowing our fields!", "OSPEL, let's bring it down together."},
      .partner = "Together, then. Mind the chain.",
      .familiar = "Its hearts are bullets. Dodge them.",
      .boss = "How sweet. You'll make a fine bouquet."}},
    {kVaro,
     kOspel,
     kTalkBossClosing,
     {.opening = {"We did it! The flowers are wilting!", "Hey, where are the seeds from?"},
      .partner = "Answer him. Who sent you here?",
      .familiar = "The spirits are waking. Feel it?",
      .boss = "Ask the hills, if you dare."}},
    {kVaro,
     kOspel,
     kTalkEnding,
     {.opening = {"Home's safe! But the seeds blew in", "from over the hills. Going on?"},
      .partner = "We go on. The roads need us there too.",
      .familiar = "Then I'm coming. Someone must."}},
    {kVaro,
     kOspel,
     kTalkPrestart,
     {.opening = {"OSPEL, the flowers reached our well.", "I'm going tomorrow. Coming along?"},
      .partner = "Someone has to keep you on the road.",
      .familiar = "Finally, a grown-up joins us.",
      .pair = "VARO and OSPEL grew up on one road.",
      .two = "VARO's familiar curls up by the fire.",
      .last = "First light, then. Don't be late!"}},

    // ZALINE and OSPEL.
    {kZaline,
     kOspel,
     kTalkOpening,
     {.opening = {"OSPEL. The roads you guard are dying.", "My readings say the cause lies ahead."},
      .partner = "Then we fly ahead. Lead the way."}},
    {kZaline,
     kOspel,
     kTalkBossOpening,
     {.opening = {"That craft sows the blooms. Confirmed.", "OSPEL, keep it busy. I will aim."},
      .partner = "Understood. I'll draw its chain.",
      .boss = "Such grim faces! Smile for my garden."}},
    {kZaline,
     kOspel,
     kTalkBossClosing,
     {.opening = {"The blooms fade. The spirits recover.", "Now, the source. Where is it?"},
      .partner = "Tell us, and we'll let you fly off.",
      .boss = "Over the hills. You'll never get there."}},
    {kZaline,
     kOspel,
     kTalkEnding,
     {.opening = {"The valley is clean. The trail goes on.", "I mean to follow it to its end."},
      .partner = "Then I'll keep the road behind us open."}},
    {kZaline,
     kOspel,
     kTalkPrestart,
     {.opening = {"OSPEL, look. Three more fields lost.", "I need a pilot who knows the roads."},
      .partner = "You have one. When do we leave?",
      .pair = "GORSEN marks the map for ZALINE.",
      .two = "Above the fields, the sower waits.",
      .last = "At dawn. Precisely at dawn."}},
};

} // namespace

// Finds a row by a linear search on the exact triple of first, second and kind. The pointer leads
// into the constant table, so the caller must not free it and may keep it.
const StandInSceneLines* StandInSceneLinesFor(const std::vector<int32_t>& characters,
                                              int32_t kind) {
    // This has to come before characters[0] and characters[1] are read, since indexing past the
    // end of a vector is undefined. An empty cast or one of three or more gets null.
    if (characters.empty() || characters.size() > 2) return nullptr;
    // A lone character is searched with -1 as its second, so {0} matches only VARO's own rows and
    // never those he shares with ZALINE or OSPEL. {0, 8} finds the rows of VARO and OSPEL.
    const int32_t second = characters.size() == 2 ? characters[1] : kNone;
    // Iterating by reference matters: the address of row.lines is returned, and with a copy it
    // would dangle once the loop ended.
    for (const SceneRow& row : kScenes)
        if (row.first == characters[0] && row.second == second && row.kind == kind)
            return &row.lines;
    // Reached for a cast in the other order, such as {2, 0}, for a character without scenes and
    // for an unknown kind. Callers have to handle null as an ordinary answer.
    return nullptr;
}

// Takes a face code and tests its ranges in turn: characters, familiars, then bosses. The result
// is a fresh string that the caller owns.
std::string StandInTalkSpeakerName(int32_t code) {
    // Both ends are checked before the subtraction, so code 0 or a negative code cannot index in
    // front of the table. Code 1 gives VARO, code 9 gives OSPEL.
    if (code >= 1 && code <= kTalkCharacters) return kNames[code - 1];
    // The two familiars' plates are one rectangle of the talk texture, so the plate says
    // what both are.
    if (code == kFaceFirstFamiliar || code == kFaceSecondFamiliar) return "FAMILIAR";
    // Five consecutive codes, the upper end excluded. The number shown counts from 1: the first
    // boss code gives "BOSS 1" and the code four above it "BOSS 5".
    if (code >= kFaceFirstBoss && code < kFaceFirstBoss + 5)
        return "BOSS " + std::to_string(code - kFaceFirstBoss + 1);
    // An empty string is the answer for a code without a name, zero and negative codes included.
    return {};
}
