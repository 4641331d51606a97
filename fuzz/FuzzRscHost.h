#pragma once
// The engine's I/O and resource managers in a kernel of their own, for the fuzzers of
// whole resource loads: files go under "Data/Root" of the fuzzers' working folder, the
// resource is requested as the game requests it, and frames run until its load has ended.
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Kernel/SKernel.h"
#include "Vrek/Resource/SRscMan.h"
#include "fuzz/FuzzFiles.h"

#include <cstdio>
#include <string>
#include <vector>

class FuzzRscHost {
public:
    // The kernel, the managers and the root; install registers resource types (it runs
    // before the resource manager's INIT, which takes them).
    template <class Install> explicit FuzzRscHost(Install install) {
        FuzzEnterFolder();
        m_kernel = KernelCreate();
        m_kernel->StartRoot(0);
        RegisterManager(&m_io, 0);
        m_io.SetRoot("Data\\Root");
        install(m_rsc);
        RegisterManager(&m_rsc, 0);
        m_kernel->StepRoot();
    }

    bool Put(const std::string& rel, const std::string& bytes) {
        return FuzzWriteFile("Data/Root/" + rel, reinterpret_cast<const uint8_t*>(bytes.data()),
                             bytes.size());
    }

    // One input as a list resource "\<folder>\list": piece 0 of the input
    // (FuzzSplitFiles) is the list "list<ext>", piece i + 1 the file named by entry i of
    // listed(piece 0) where that name is safe. The resource is loaded (frames enough for
    // one read of each) and checked, and the files are removed again, so each input starts
    // from an empty folder.
    template <class Listed, class Check>
    void LoadList(uint32_t tag, const std::string& folder, const char* ext, const uint8_t* data,
                  size_t size, Listed listed, Check check) {
        const std::vector<std::string> pieces = FuzzSplitFiles(data, size);
        const std::vector<std::string> names = listed(pieces[0]);
        std::vector<std::string> written;
        if (Put(folder + "/list" + ext, pieces[0])) written.push_back(folder + "/list" + ext);
        for (size_t i = 0; i < names.size() && i + 1 < pieces.size(); ++i) {
            if (FuzzSafeName(names[i]) && Put(folder + "/" + names[i], pieces[i + 1]))
                written.push_back(folder + "/" + names[i]);
        }
        const std::string name = "\\" + folder + "\\list";
        Load(tag, name.c_str(), 8 * int32_t(names.size() + 2), check);
        for (const std::string& rel : written)
            std::remove(("Data/Root/" + rel).c_str());
    }

    // Requests the resource, runs frames until it is loaded or failed (at most maxFrames),
    // hands it to check and releases it again. False when it could not be created.
    template <class Check>
    bool Load(uint32_t tag, const char* name, int32_t maxFrames, Check check) {
        SRsc* r = m_rsc.Create(0, tag, name, 0, 0, 0, 0);
        if (!r) return false;
        for (int32_t i = 0;
             i < maxFrames && (r->GetState() == RSC_QUEUED || r->GetState() == RSC_LOADING); ++i)
            m_kernel->StepRoot();
        check(r);
        r->Release();
        for (int32_t i = 0; i < 3; ++i)
            m_kernel->StepRoot();
        return true;
    }

    SKernel* Kernel() { return m_kernel; }
    SIOMan& Io() { return m_io; }
    SRscMan& Rsc() { return m_rsc; }

private:
    SKernel* m_kernel = nullptr;
    SIOMan m_io;
    SRscMan m_rsc;
};
