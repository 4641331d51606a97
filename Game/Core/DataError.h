#pragma once
// A data file the game cannot play without: the file is named in the trace, and the
// application's data-error box follows, after which the program ends with status 1.

// Traces "damaged game data : <file>" and posts the data error through the parameter
// reader's host (nothing more when no application is there to show it).
void ReportDataError(const char* file);
