#pragma once
// A headless kernel with the I/O manager in layer 3, a temporary current folder holding
// "Data\Root", and a capture of every trace and log line.
#include "Platform/PlatDebug.h"
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Host/KernelHost.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace iotest {

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class IoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        m_previousSink = plat::SetDebugSink([](const char* s) { Log().emplace_back(s); });
        SetDebugPrintfSink([](const char* s) { Log().emplace_back(s); });
        ASSERT_TRUE(cwd.Ok());
        ASSERT_EQ(host.StartRoot(), 0);
        ASSERT_EQ(RegisterManager(&io, 0), 0);
        io.SetRoot("Data\\Root");
        // Managers run from the frame after they were added.
        host.RunFrames(1);
    }
    void TearDown() override {
        host.Shutdown();
        plat::SetDebugSink(m_previousSink);
        SetDebugPrintfSink(nullptr);
    }

    // A file under Data/Root; rel uses '/'.
    void Put(const std::string& rel, const std::string& bytes) {
        ASSERT_TRUE(dir.WriteFile("Data/Root/" + rel, bytes));
    }
    std::string Get(const std::string& rel) { return dir.ReadFile("Data/Root/" + rel); }
    void Frame(int n = 1) { host.RunFrames(n); }
    static bool Logged(const std::string& text) {
        for (const std::string& line : Log()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    testhost::TempDir dir{"vrek-io"};
    testhost::ScopedCwd cwd{dir.Path()};
    SIOMan io;
    testhost::KernelHost host;

private:
    plat::DebugSink m_previousSink;
};

// The data of a done request as text.
inline std::string Data(SFile& f) {
    return f.GetData() ? std::string(static_cast<const char*>(f.GetData()), f.GetSize()) : "";
}

} // namespace iotest
