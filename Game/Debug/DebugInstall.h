#pragma once
// Joins the debug menu and its menu-driven test modules to the scene dispatcher: the
// menu's factory, the modules' scene classes (DebugScenes.h) and the rows that start them
// from the test codes (TestStageCodes.h).
void InstallDebug();
