/*
 * Holds one shared instance of each call table, handed out by reference and resettable to null
 * entries.
 */
#include "App/AppLinks.h"

namespace {
AppGameLink g_gameLink;
AppSoundLink g_soundLink;
} // namespace

AppGameLink& GetAppGameLink() {
    return g_gameLink;
}

AppSoundLink& GetAppSoundLink() {
    return g_soundLink;
}

void ResetAppLinks() {
    g_gameLink = AppGameLink{};
    g_soundLink = AppSoundLink{};
}
