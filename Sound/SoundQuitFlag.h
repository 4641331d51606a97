#pragma once
// The application's quit flag as both sound layers read it: while it is set the voice
// player's update passes do nothing, and the music channels refuse stop, pause and resume
// and stop refilling. One hook, so the two layers cannot disagree about it.
using SoundQuitFlagFn = bool (*)();
// null: never set. The sound threads read it, so it may be changed while they run.
void SSoundSetQuitFlag(SoundQuitFlagFn fn);
bool SoundQuitFlagSet();
