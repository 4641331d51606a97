#pragma once
// How the effects join the game: the composition root calls InstallEffect once, before the
// persistent managers and the Game are built. It fills the effects' slots: EffectLinks,
// the scene factories of effect scenes, the resource types of effect data, and the
// effects' source of the state digest (GetStateDigest ().AddSource), and builds the sprite
// fonts' glyph tables.
void InstallEffect();
