#pragma once
// The developer's way into the debug menu, which no screen of the game's flow opens: armed
// at start-up, it is taken once, by the first title whose resources have loaded.
void ArmDebugMenuEntry(bool armed);
// True once after arming; false ever after and when not armed.
bool TakeDebugMenuEntry();
