#pragma once
// A data file the game cannot play without: the file is named in the trace, and the
// application's data-error box follows, after which the program ends with status 1.

// Traces "damaged game data : <file>" and posts the data error to the application
// (ShellLinks::postDataError), the one way any reader ends the program on its data.
void ReportDataError(const char* file);
