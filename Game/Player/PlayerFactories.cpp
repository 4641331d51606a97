/*
 * Keeps two file-local tables of creation functions, empty at start, which the setters fill and
 * the getters read through one pair of bounds-checked helpers.
 */
#include "Game/Player/PlayerFactories.h"

namespace {
VelnoCreateFn g_velno[kVelnoFactoryCount] = {};
BombCreateFn g_bomb[kBombFactoryCount] = {};

// Taking the table by reference keeps its length N in the type, so the check follows each table's
// own size.
template <class Fn, int32_t N> Fn At(Fn (&table)[N], int32_t i) {
    return i >= 0 && i < N ? table[i] : nullptr;
}
template <class Fn, int32_t N> void Put(Fn (&table)[N], int32_t i, Fn fn) {
    if (i >= 0 && i < N) table[i] = fn;
}
} // namespace

VelnoCreateFn GetVelnoFactory(int32_t characterId) {
    return At(g_velno, characterId);
}
BombCreateFn GetBombFactory(int32_t character) {
    return At(g_bomb, character);
}
void SetVelnoFactory(int32_t characterId, VelnoCreateFn create) {
    Put(g_velno, characterId, create);
}
void SetBombFactory(int32_t character, BombCreateFn create) {
    Put(g_bomb, character, create);
}
void ResetPlayerPartFactories() {
    for (VelnoCreateFn& f : g_velno)
        f = nullptr;
    for (BombCreateFn& f : g_bomb)
        f = nullptr;
}
