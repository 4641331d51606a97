/*
 * Moves a play position through a list of timed animation entries, forwards or backwards. Init
 * measures the list and must run before Advance, which keeps entryStart and entryEnd around the
 * current entry and steps until time falls between them. At an end of the list it wraps or clamps,
 * depending on loop.
 */
#include "Game/Toolkit/AnimCursor.h"

#include "Game/Toolkit/AnimLoop.h"

void AnimCursor::Init(const AnimEntry* first, uint8_t loopFlag) {
    list = first;
    loop = loopFlag;
    entry = first;
    frame = first ? first->frame : nullptr;
    time = 0.0f;
    entryStart = 0.0f;
    entryEnd = first && first->frame ? first->duration : 0.0f;
    entryCount = 0;
    total = 0.0f;
    loopCount = 0;
    for (const AnimEntry* e = first; e && e->frame; ++e) {
        ++entryCount;
        total += e->duration;
    }
}

void AnimCursor::Advance(float dt) {
    // With a total of zero, a looping list would never leave the loop below.
    if (!list || entryCount <= 0 || !(total > 0.0f)) return;
    const AnimEntry* last = list + (entryCount - 1);
    time += dt;
    if (dt >= 0.0f) {
        while (time >= entryEnd) {
            ++entry;
            if (entry->frame) {
                entryStart = entryEnd;
                entryEnd += entry->duration;
                frame = entry->frame;
            } else if (entry->flag) {
                // A marker: the next pass steps on.
            } else if (loop) {
                entry = list;
                loopCount = AddLoopCount(loopCount, WrapLoopTime(time, total, true));
                entryStart = 0.0f;
                entryEnd = list->duration;
                frame = list->frame;
            } else {
                // With durations 2 and 3, a step of 6 from 0 stops at time 5 on the second entry.
                // The break is needed because time then equals entryEnd and the loop condition
                // still holds.
                time = total;
                entry = last;
                entryEnd = total;
                entryStart = total - last->duration;
                frame = last->frame;
                loopCount = 1;
                break;
            }
        }
    } else {
        while (time < entryStart) {
            if (entry != list) {
                --entry;
                entryEnd = entryStart;
                entryStart -= entry->duration;
                frame = entry->frame;
            } else if (loop) {
                entry = last;
                // The returned count is dropped here: wrapping backwards leaves loopCount alone.
                WrapLoopTime(time, total, false);
                entryStart = total - last->duration;
                entryEnd = total;
                frame = last->frame;
            } else {
                entry = list;
                time = 0.0f;
                entryStart = 0.0f;
                entryEnd = list->duration;
                frame = list->frame;
                break;
            }
        }
    }
}
