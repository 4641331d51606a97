#pragma once
// The map scale: one factor by which the camera-track, placement and geometry readers
// multiply every position they load. They read it at load time, so a later change leaves
// loaded data as it is. 1.0 until the stage sets it.
void SetMapScale(float scale);
float GetMapScale();
