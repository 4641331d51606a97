#pragma once
// Puts a fuzzer's input where the save-file loaders read it: "Data\<name>" in the fuzzers'
// working folder.
#include "Platform/PlatBytes.h"
#include "Vrek/Io/PackCrc32.h"
#include "fuzz/FuzzFiles.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

inline bool FuzzWriteSave(const char* name, const uint8_t* data, size_t size) {
    return FuzzWriteFile(std::string("Data/") + name, data, size);
}

// Makes the container's CRC agree with the body bytes it declares (as many as the input
// has), so a mutated body gets past the checksum to the field checks behind it. False
// when there is no header or the CRC was right already.
inline bool FuzzRepairCrc(std::vector<uint8_t>& file) {
    if (file.size() < 16) return false;
    const uint32_t stored = plat::LoadLe32(file.data());
    const uint32_t body = uint32_t(std::min<size_t>(stored, file.size() - 16));
    const uint32_t crc = PackCrc32(file.data() + 16, body);
    if (crc == plat::LoadLe32(file.data() + 4)) return false;
    plat::StoreLe32(file.data() + 4, crc);
    return true;
}

// Runs load on the input as it stands, then again with its CRC repaired when that
// changes it: the first form tests the checksum, the second what lies behind it.
template <class Load>
void FuzzEachSaveForm(const char* name, const uint8_t* data, size_t size, Load load) {
    if (FuzzWriteSave(name, data, size)) load();
    std::vector<uint8_t> repaired(data, data + size);
    if (FuzzRepairCrc(repaired) && FuzzWriteSave(name, repaired.data(), repaired.size())) load();
}
