#pragma once
// Joins the front-end screens to the game: the scene dispatcher's rows of the loading
// screen, the boot notice, the publisher logo, the signature, the title and the trial
// notice.
void InstallScreen();
