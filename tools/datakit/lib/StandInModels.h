#pragma once
// Every stand-in model of the trial: the model table's (StandInModelRows.h), OSPEL's, whose
// tracks are as long as her motion tables, the small enemies', sized, framed and animated
// from the enemy tables (StandInZako.h), and stage one's objects (StandInStageOne.h).
#include "Vrek/Resource/Win/SModelFile.h"

#include <cstdint>
#include <string>

// Writes every model (".bma" and, where its row gives one, ".tca") under dataRoot (the
// Data folder). 0, or -1 when a file cannot be written.
int32_t WriteStandInModels(const std::string& dataRoot);

// The model of a data path such as "Root/common/back01.bma" (case sensitive), built into a
// model and its companion: false when no row has it.
bool BuildStandInModel(const std::string& path, SModelFile* model, SModelCompanion* companion);
