/*
 * Hashes the game state into a 32-bit word and builds a readable tally beside it. Compute restarts
 * both, folds the core's values, then runs the registered sources, which call back into Add and
 * Tally on the same object. The hash depends on order, so two runs compare only if they register
 * the same sources in the same order.
 */
#include "Game/Core/StateDigest.h"

#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerTable.h"
#include "Vrek/Kernel/SRand.h"

#include <cstdio>
#include <cstring>

namespace {

// FNV-1a over the bytes of each folded word: cheap, and every bit of the state counts.
constexpr uint32_t kFnvBasis = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

StateDigest g_stateDigest;

std::string Hex(uint32_t value, int32_t digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

} // namespace

StateDigest& GetStateDigest() {
    return g_stateDigest;
}

// Words 0 and 5 held give 0x80 | 0x04 = 0x84; any nonzero word counts as held.
uint8_t PadFrameByte(int32_t* inputWords) {
    uint8_t byte = 0;
    for (int32_t i = 0; i < 8; ++i)
        if (inputWords[i] != 0) byte |= uint8_t(0x80u >> i);
    return byte;
}

void StateDigest::AddSource(std::string name, Source source) {
    for (Entry& e : m_sources)
        if (e.name == name) {
            // Replacing in place keeps the source's turn in the folding order.
            e.source = std::move(source);
            return;
        }
    m_sources.push_back({std::move(name), std::move(source)});
}

void StateDigest::Add(uint32_t value) {
    // Low byte first by shifting, so the word does not depend on the machine's byte order.
    for (int32_t i = 0; i < 4; ++i) {
        m_word ^= (value >> (8 * i)) & 0xFFu;
        m_word *= kFnvPrime;
    }
}

void StateDigest::Add(float value) {
    uint32_t bits;
    // The exact bits are folded, so even 0.0 and -0.0 give different words.
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
}

void StateDigest::Tally(const char* name, int32_t value) {
    Add(value);
    TallyText(name, std::to_string(value));
}

void StateDigest::TallyText(const char* name, const std::string& text) {
    if (!m_tally.empty()) m_tally += ' ';
    m_tally += name;
    m_tally += '=';
    m_tally += text;
}

// Needs a live Game, since the instance is used unchecked. A missing pad folds 0 and a missing
// player folds -1 twice, so every frame folds the same number of core values.
void StateDigest::AddCore() {
    Game* game = Game::Instance();
    Tally("game", int32_t(game->GetFrameCount()));
    const uint32_t rand = RandState();
    Add(rand);
    TallyText("rand", Hex(rand, 8));
    Tally("scene", game->GetSceneId());

    std::string pads, scores, lives;
    for (int32_t side = 0; side < 2; ++side) {
        SPad* pad = game->GetPad(side);
        const uint8_t held = pad ? PadFrameByte(pad->InputWords()) : 0;
        const uint32_t score = game->GetPlayRecord(side)->score;
        const Player* player = PlayerTableGet(side);
        const int32_t life = player ? player->GetStatus()->lives : -1;
        const int32_t stock = player ? player->GetStatus()->stock : -1;
        Add(uint32_t(held));
        Add(score);
        Add(life);
        Add(stock);
        const char* comma = side ? "," : "";
        pads += comma + Hex(held, 2);
        scores += comma + std::to_string(score);
        // With only side 0 present this reads like "2/3,-".
        lives += comma + (player ? std::to_string(life) + "/" + std::to_string(stock) : "-");
    }
    TallyText("pads", pads);
    TallyText("score", scores);
    TallyText("lives", lives);
}

uint32_t StateDigest::Compute() {
    m_word = kFnvBasis;
    m_tally.clear();
    AddCore();
    // A source must not add or clear sources here, as that would change the vector being walked.
    for (Entry& e : m_sources)
        e.source(*this);
    return m_word;
}
