/*
 * Keeps the one service table, which a reset replaces with an empty one.
 */
#include "Game/Core/GameServices.h"

namespace {
GameServices g_services;
}

GameServices& GetGameServices() {
    return g_services;
}

void ResetGameServices() {
    g_services = GameServices{};
}
