#pragma once
// What tests read of a cache archive: the files it has open.
#include "Vrek/Io/SCacheArchive.h"

class SCacheArchiveProbe {
public:
    explicit SCacheArchiveProbe(const SCacheArchive& archive) : m_archive(archive) {}
    const std::vector<CacheOpenFile>& OpenFiles() const { return m_archive.m_openFiles; }

private:
    const SCacheArchive& m_archive;
};
