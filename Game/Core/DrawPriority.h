#pragma once
// The Game's 45 draw priorities, one name a row of its render-state table (GameDraw.cpp):
// priority i is draw-list bucket i, drawn from 44 (farthest back) down to 0 (in front), and
// what is entered at i is drawn with row i's state. A name says the row's plane and state,
// so a call site shows how its drawing will look:
//   Screen  the screen view, 1:1 at distance 512, translucent
//   Near    the play field at distance 512; Field at 2560; Model at 2760, opaque, lit by
//           light set A
//   World   the map camera's view; Sky the same turned only (sky and far scenery)
//   Far     the far clip plane, opaque, depth always written
//   Add     additive blend; Blend translucent with the depth tested, not written; Glow the
//           same additive; Depth tested and written; Over drawn whatever the depth; Solid
//           opaque
// Rows with the same state carry a numeral from the front back.
#include <cstdint>

enum DrawPriority : int32_t {
    kPrioTop = 0,               // screen: in front of everything, the fade included
    kPrioFade = 1,              // screen: the whole-screen fade of mode 0 and what shows over it
    kPrioScreen = 2,            // screen: HUD panels, menus, screen text
    kPrioNearAdd = 3,           // play field at 512, additive
    kPrioNear = 4,              // play field at 512, translucent
    kPrioFieldFront = 5,        // play field at 2560, translucent, before the additive row
    kPrioFieldAdd = 6,          // play field at 2560, additive: rings, discs, the effects' overlay
    kPrioField = 7,             // play field at 2560, translucent
    kPrioNearBack = 8,          // play field at 512, translucent, behind the 2560 rows
    kPrioScreenBack = 9,        // screen: backdrops and pictures behind the play field's front
    kPrioFarFront = 10,         // far plane, opaque, depth written: the rows in front start clean
    kPrioFieldAddDepth = 11,    // play field at 2560, additive, depth tested and written
    kPrioFieldDepth = 12,       // play field at 2560, translucent, depth tested and written
    kPrioSkyAdd1 = 13,          // the camera's turn only, additive, depth tested and written
    kPrioSkyAdd2 = 14,          // the same
    kPrioFieldAddLit = 15,      // play field at 2560, additive, lit by set A, depth written
    kPrioFieldGlow = 16,        // play field at 2560, additive, depth tested, lights off
    kPrioFieldSolid = 17,       // play field at 2560, opaque, depth tested and written
    kPrioFieldBlend = 18,       // play field at 2560, translucent, depth tested
    kPrioModelClear = 19,       // models at 2760, the depth buffer cleared first
    kPrioModel = 20,            // models at 2760
    kPrioNearOver = 21,         // play field at 512, translucent, over whatever depth
    kPrioNearGlow1 = 22,        // play field at 512, additive, depth tested: front rings
    kPrioNearBlend1 = 23,       // play field at 512, translucent, depth tested
    kPrioNearGlow2 = 24,        // the same as 22, behind 23
    kPrioNearBlend2 = 25,       // the same as 23, behind 24
    kPrioNearGlow3 = 26,        // the same as 22, behind 25
    kPrioNearBlend3 = 27,       // the same as 23, behind 26
    kPrioModelFogClear = 28,    // models at 2760 under fog B, the depth buffer cleared first
    kPrioNearBackdrop = 29,     // play field at 512, translucent, over whatever depth, fog B
    kPrioWorldBase = 30,        // world, opaque, depth left as it is
    kPrioWorldOverFogA = 31,    // world, translucent, over whatever depth, fog A: puffs
    kPrioWorldOverFogB = 32,    // world, translucent, over whatever depth, fog B
    kPrioWorldAdd = 33,         // world, additive, unlit, fog B
    kPrioWorldUnlit = 34,       // world, translucent, depth written, lights off, full ambient
    kPrioWorldLit = 35,         // world, translucent, depth written, the stage's lights
    kPrioWorldDepth = 36,       // world, translucent, depth written
    kPrioWorldCutoutUnlit = 37, // world, opacity test, depth written, lights off, fog A
    kPrioWorldCutout = 38,      // world, opacity test, depth written, fog A
    kPrioWorldOverUnlit = 39,   // world, translucent, over whatever depth, unlit, fog B
    kPrioWorldLitFog = 40,      // world, translucent, depth written, the stage's lights, fog A
    kPrioWorldLitOver = 41,     // world, translucent, depth always written, the stage's lights
    kPrioWorldSolid = 42,       // world, opaque, depth tested and written
    kPrioSky = 43,              // the camera's turn only, opaque, lights off: the sky
    kPrioFarBack = 44,          // far plane, opaque, fog A: drawn first of all
};

inline constexpr int32_t kDrawPriorities = 45;
