// Every model the kit writes builds in the model resource, with its companion where it
// has one.
#include "tools/datakit/lib/StandInModels.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(StandInModels, EveryModelBuildsInTheModelResource) {
    testhost::TempDir dir("vrek-models");
    ASSERT_EQ(WriteStandInModels(dir.Path()), 0);
    int models = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path())) {
        if (e.path().extension() != ".bma") continue;
        ++models;
        // ReadFile is given a path relative to the temporary folder, while the iterator yields
        // full ones.
        const std::string bma = dir.ReadFile(std::filesystem::relative(e.path(), dir.Path()));
        std::filesystem::path tcaPath = e.path();
        tcaPath.replace_extension(".tca");
        // A model without a companion gets an empty string, which becomes a null pointer with size
        // 0 in the call below.
        const std::string tca = std::filesystem::exists(tcaPath)
                                    ? dir.ReadFile(std::filesystem::relative(tcaPath, dir.Path()))
                                    : std::string();
        SRsc_Model_Ex m;
        // A failure here does not end the loop, so one run names every model that does not build.
        EXPECT_EQ(
            m.BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(),
                            tca.empty() ? nullptr : reinterpret_cast<const uint8_t*>(tca.data()),
                            tca.size(), false, SRsc_Model_Ex::LoadMatrix(0, 0, 0, 0)),
            0)
            << e.path();
        EXPECT_GT(m.GetFrameCount(), 0) << e.path();
    }
    // The exact count also catches a walk that finds too few files, since an empty folder would
    // otherwise pass.
    EXPECT_EQ(models, 110); // every model the trial requests
}

} // namespace
