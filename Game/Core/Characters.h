#pragma once
// The ten characters by number, and the two numbers made from one: the factory index
// (2 x character + side) that picks a player class and parameter record, and the character
// id (2 x character + colour variant) that picks the familiar.
#include <cstdint>

enum CharacterNumber : int32_t {
    kCharacterVaro = 0,
    kCharacterTemo = 1,
    kCharacterZaline = 2,
    kCharacterGorsen = 3,
    kCharacterPlint = 4,
    kCharacterWessa = 5,
    kCharacterDov = 6,
    kCharacterTeruvi = 7,
    kCharacterOspel = 8,
    kCharacterLorkav = 9,
    kCharacterCount = 10,
};

constexpr int32_t FactoryIndexOf(int32_t character, int32_t side) {
    return 2 * character + side;
}
constexpr int32_t CharacterIdOf(int32_t character, int32_t variant) {
    return 2 * character + variant;
}
// The character of a factory index or a character id.
constexpr int32_t CharacterOf(int32_t factoryIndexOrId) {
    return factoryIndexOrId / 2;
}
