#pragma once
// The sound of runs whose frames do not keep real time (a headless run without pacing):
// the system output, the music channels and the voice player run without their threads
// and move on by one frame's worth of sound at each SoundStepFrame, so that how many
// frames a sound lasts is the same on every machine.
#include <cstdint>
#include <string>

// Set before the sound start-up: the system output, the music channels and the voice
// player read it when they start. Setting it also restarts the step's carried remainder.
// Nobody hears a stepped output, so its steps only move the sounds on and a music stream
// whose length is sure is counted, not decoded; mixed, the steps mix the output and the
// streams decode as in a heard run (the two end every sound on the same step).
void SoundSetFrameStepped(bool stepped, bool mixed = false);
// One frame (1/60 s) of sound, in the order the threads would run: the output moved on by
// its rate / 60 frames (which fires the position notifications), the music channels'
// refills those notifications asked for, then the voice player's refill and command pass.
// Nothing moves unless the output is open and frame-clocked.
void SoundStepFrame();
// The output frames of one step at rate; owed carries the remainder (in 60ths of a frame)
// from step to step, so that 60 steps make exactly rate frames.
uint32_t SoundStepFrames(uint32_t rate, uint32_t* owed);

// The wait between silencing a sound and stopping it, which lets the output play the
// silence first: a frame-stepped output moves only at its steps, so there it waits nothing.
void SoundSettleWait(uint32_t ms);

// What the sound answers now, as one line for comparing two runs: each music channel's
// state, whether it plays, its play cursor and the bytes it played; then how many voices
// of the effect and voice banks play, with a hash of their numbers and play cursors.
std::string SoundStateLine();
