#pragma once
// The I/O and resource managers in a headless kernel over a temporary data folder whose
// root is "Data\Root", for tests that load resources the way the game does.
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Resource/SRscMan.h"
#include "tests/Host/KernelHost.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace testhost {

class RscHost {
public:
    explicit RscHost(const char* prefix) : m_dir(prefix), m_cwd(m_dir.Path()) {}
    ~RscHost() { m_kernel.Shutdown(); }
    RscHost(const RscHost&) = delete;
    RscHost& operator=(const RscHost&) = delete;

    // Starts the kernel with both managers; false when any step fails.
    bool Start() {
        if (m_kernel.StartRoot() != 0 || !m_cwd.Ok()) return false;
        if (!m_dir.WriteFile("Data/Root/.keep", "")) return false;
        if (m_kernel.AddStatic(3, &m_io) != 0 || m_kernel.AddStatic(3, &m_rsc) != 0) return false;
        m_io.SetRoot("Data\\Root");
        return true;
    }
    // Creates a resource of the tag and waits for every pending load.
    SRsc* Load(uint32_t tag, const char* name) {
        SRsc* r = m_rsc.Create(0, tag, name, 0, 0, 0, 0);
        EXPECT_NE(r, nullptr);
        EXPECT_TRUE(m_rsc.WaitAll(true));
        return r;
    }

    KernelHost& Kernel() { return m_kernel; }
    SRscMan& Rsc() { return m_rsc; }
    const TempDir& Dir() const { return m_dir; }
    // The data folder's path ("<temp>/Data").
    std::string DataPath() const { return m_dir.Path() + "/Data"; }

private:
    KernelHost m_kernel;
    TempDir m_dir;
    ScopedCwd m_cwd;
    SIOMan m_io;
    SRscMan m_rsc;
};

} // namespace testhost
