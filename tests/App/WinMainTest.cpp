/*
 * Checks two start-up steps against the real file system: the single-instance lock, and the search
 * that makes the data folder's parent the current directory. Both work in temporary folders and
 * put back the process-wide state they change, the environment variable or the current directory.
 */
#include "App/WinMain.h"

#include "Platform/App/PlatProcess.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The lock file goes to a folder of the test's own, so a game running on the machine
// and this test do not meet.
class LockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_hadOld = old != nullptr;
        // Copied because the later setenv may invalidate the pointer getenv returned.
        if (old) m_old = old;
        setenv("XDG_RUNTIME_DIR", m_dir.Path().c_str(), 1);
    }
    void TearDown() override {
        // The test body ends holding the lock, so it is released here, while the variable still
        // names the test's folder.
        SingleInstanceRelease();
        if (m_hadOld)
            setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    testhost::TempDir m_dir{"vrek-lock"};
    std::string m_old;
    // Tells an unset variable from one set to an empty string.
    bool m_hadOld = false;
};

TEST_F(LockTest, ASecondInstanceIsRefusedUntilTheFirstReleasesTheLock) {
    EXPECT_EQ(plat::InstanceLockPath(kInstanceMutexName), m_dir.Path() + "/lixykakfmcanxv!!!.lock");
    ASSERT_TRUE(SingleInstanceLock());
    // Another holder (a second program) cannot take it while the first holds it.
    EXPECT_EQ(plat::AcquireInstanceLock(kInstanceMutexName), nullptr);
    SingleInstanceRelease();
    plat::InstanceLock* second = plat::AcquireInstanceLock(kInstanceMutexName);
    EXPECT_NE(second, nullptr);
    // Refused even within one process, since second still holds the same name.
    EXPECT_FALSE(SingleInstanceLock());
    plat::ReleaseInstanceLock(second);
    EXPECT_TRUE(SingleInstanceLock());
}

TEST(WinMainTest, TheDataFolderIsLookedForBesideTheProgramThenOneLevelUp) {
    testhost::TempDir dir("vrek-start");
    ASSERT_TRUE(dir.WriteFile("bin/vel3", "x"));
    ASSERT_TRUE(dir.WriteFile("Data/VEL3.dat", "x"));
    ASSERT_TRUE(dir.WriteFile("solo/vel3", "x"));
    ASSERT_TRUE(dir.WriteFile("solo/Data/VEL3.dat", "x"));
    const std::string start = plat::GetCurrentDirectory();

    ASSERT_TRUE(EnterDataFolder((dir.Path() + "/bin/vel3").c_str()));
    EXPECT_EQ(plat::GetCurrentDirectory(), dir.Path());
    // Data/VEL3.dat also exists one level up, so this shows that the program's own folder wins.
    ASSERT_TRUE(EnterDataFolder((dir.Path() + "/solo/vel3").c_str()));
    EXPECT_EQ(plat::GetCurrentDirectory(), dir.Path() + "/solo");
    EXPECT_FALSE(EnterDataFolder((dir.Path() + "/missing/vel3").c_str()));
    plat::SetCurrentDirectory(start);
}

} // namespace
