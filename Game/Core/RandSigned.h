#pragma once
// A draw of the program's random generator centred on zero.
// Rand() / 32767.0 - 0.5, in [-0.5, 0.5].
float RandSigned();
