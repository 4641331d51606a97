#pragma once
// What the Game's player service needs of a player object: its status block and the calls
// made when it is created and removed. The character classes derive from it and bring the
// behaviour (movement, shots, states, sounds).
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

struct PlayerStatus {
    // State numbers the game core looks at.
    enum State : int32_t {
        kInPlay = 3,
        kHeld = 4,
        kLosingLife = 6,
        kGameOver = 7,
        kOut = 8,
    };

    int32_t side;            // 0 or 1
    int32_t factoryIndex;    // 2 x character + side
    int32_t characterId;     // 2 x character + variant
    int32_t character;       // 0..9
    int32_t state;           // 0..10
    int32_t lives;           // at most 3
    int32_t multiplier;      // 1..8
    int32_t multiplierGauge; // 24.8 fixed: 256 is level 1
    float gaugeValue;        // read only through Game::GetPlayerStatusFloat
    uint8_t tension;         // set while the tension state runs
    int32_t tensionTimer;    // frames; 600 when entered
    int32_t stock;           // bomb stock 0..5

    static constexpr int32_t kStockMax = 5;
    int32_t GetStock() const { return stock; }
    void AddStock(int32_t n) {
        stock += n;
        if (stock > kStockMax) stock = kStockMax;
    }
};

class Player : public SProc {
public:
    Player();
    // Leaves the player table, so the Game sees a player that ended by itself as gone.
    ~Player() override;

    // The side is the low bit of the factory index.
    void SetFactoryIndex(int32_t f) {
        m_status.factoryIndex = f;
        m_status.side = f & 1;
    }
    void SetCharacterId(int32_t c) { m_status.characterId = c; }
    void SetCharacter(int32_t n) { m_status.character = n; }
    PlayerStatus* GetStatus() { return &m_status; }
    const PlayerStatus* GetStatus() const { return &m_status; }
    // Play-field coordinates, y growing downwards.
    SVec4* GetPosition() { return &m_position; }

    // Stops the character's looping sound effects and the shared loops.
    virtual void StopLoopSounds() = 0;

    // While non-zero the collision pass ignores enemy bodies and shots touching the player.
    virtual uint8_t IsInvincible() const { return 0; }
    // 0 shooting, 1 familiar attack, 2 bomb.
    virtual int32_t GetAttackMode() const { return 0; }

    // Moves the multiplier gauge toward the target (24.8 fixed): a higher target at once, a
    // lower one by 32 a frame (6.4 in the tension state), then sets the level.
    void UpdateMultiplier(int32_t target);

protected:
    PlayerStatus m_status;
    SVec4 m_position;
};
