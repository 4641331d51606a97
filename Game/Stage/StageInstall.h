#pragma once
// How the stage joins the game: the composition root calls InstallStage once, after the
// effects' install and before the persistent managers and the Game are built. It fills the
// stage's slots: StageLinks, the scene factories of the stage classes (SetSceneFactory),
// the resource types of the stage files (SetGameRscFactory), and the stage's source of the
// state digest (GetStateDigest ().AddSource).
void InstallStage();
