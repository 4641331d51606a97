#pragma once
// A draw of the program's random generator between 0 and 1.
// Rand() / 32767.0 as a float, in [0, 1]; both ends can be drawn.
float RandUnit();
