#pragma once
// How the bosses join the game: the composition root calls InstallBoss once, after the
// players' install and before the persistent managers and the Game are built. It fills the
// bosses' slots: BossLinks, the scene factories of boss scenes, the resource types of boss
// data, and the bosses' source of the state digest.
void InstallBoss();
