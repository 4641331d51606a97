#pragma once
// Joins the debug menu and its menu-driven test modules to the scene dispatcher.
void InstallDebug();
