#pragma once
// The I/O and resource managers in a headless kernel over a temporary data folder, with
// the animation resource types registered, for tests of the 'HGA' and 'HGP' resources.
#include "Game/hga/HgaRsc.h"
#include "Game/hgp/HgpRsc.h"
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"
#include "tests/Host/KernelHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animtest {

class AnimRscFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_host.StartRoot(), 0);
        ASSERT_TRUE(m_cwd.Ok());
        ASSERT_TRUE(m_dir.WriteFile("Data/Root/anim/.keep", ""));
        ASSERT_EQ(m_host.AddStatic(3, &m_io), 0);
        ASSERT_EQ(m_host.AddStatic(3, &m_rsc), 0);
        m_io.SetRoot("Data\\Root");
        m_rsc.RegisterType(kRscTagHga, CreateHgaRsc);
        m_rsc.RegisterType(kRscTagHgp, CreateHgpRsc);
    }
    void TearDown() override { m_host.Shutdown(); }

    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(m_dir.WriteFile("Data/Root/anim/" + rel, bytes.data(), bytes.size()));
    }
    // Creates a resource of the tag and waits for every pending load.
    SRsc* Load(uint32_t tag, const char* name) {
        SRsc* r = m_rsc.Create(0, tag, name, 0, 0, 0, 0);
        EXPECT_NE(r, nullptr);
        EXPECT_TRUE(m_rsc.WaitAll(true));
        EXPECT_EQ(m_rsc.PendingCount(), 0);
        return r;
    }
    static std::string LastTrace() { return DebugTraceBuffer(); }

    testhost::KernelHost m_host;
    testhost::TempDir m_dir{"anim"};
    testhost::ScopedCwd m_cwd{m_dir.Path()};
    SIOMan m_io;
    SRscMan m_rsc;
};

} // namespace animtest
