#pragma once
// The I/O and resource managers in a headless kernel, and a resource type of the tests:
// 'TST' reads "<name>.txt" and is loaded when the text starts with "OK" (anything else
// counts as damaged). p1, when not 0, is the size of a buffer of its own to read into.
#include "Vrek/Resource/SRscMan.h"
#include "tests/Vrek/Io/IoTestFixture.h"

#include <algorithm>
#include <new>
#include <string>

namespace rsctest {

class TestRsc : public SRsc {
public:
    static constexpr uint32_t kTag = RscTag("TST");
    static inline int live = 0;

    TestRsc() { ++live; }
    ~TestRsc() override { --live; }
    uint32_t GetType() const override { return kTag; }

    void HandleInit(int32_t /*arg*/) override {
        ++inits;
        file.FreeBuffer();
        file.SetName((std::string(GetName()) + ".txt").c_str());
        if (GetParam(0) != 0) file.SetBuffer(buffer, std::min<int32_t>(GetParam(0), sizeof buffer));
        file.Read();
        SetResult(0);
    }
    void HandleMain(int32_t /*arg*/) override {
        ++mains;
        if (GetState() != RSC_LOADING) return;
        if (file.GetState() == FILE_FAILED) {
            LoadFailed(__FILE__, __LINE__);
        } else if (file.GetState() == FILE_DONE) {
            text.assign(static_cast<const char*>(file.GetData()), file.GetSize());
            if (text.rfind("OK", 0) != 0)
                LoadFailed(__FILE__, __LINE__);
            else
                SetState(RSC_LOADED);
        }
    }
    void HandleDispose(int32_t /*arg*/) override { file.FreeBuffer(); }

    int inits = 0;
    int mains = 0;
    std::string text;
    SFile file;
    char buffer[64];
};

inline SRsc* CreateTestRsc() {
    return new (std::nothrow) TestRsc;
}

class RscFixture : public iotest::IoFixture {
protected:
    void SetUp() override {
        iotest::IoFixture::SetUp();
        ASSERT_EQ(RegisterManager(&rsc, 0), 0);
        rsc.RegisterType(TestRsc::kTag, CreateTestRsc);
        Frame();
    }

    TestRsc* Make(const char* name, uint32_t group = 0, uint32_t p1 = 0) {
        return static_cast<TestRsc*>(rsc.Create(group, TestRsc::kTag, name, p1, 0, 0, 0));
    }

    SRscMan rsc;
};

} // namespace rsctest
