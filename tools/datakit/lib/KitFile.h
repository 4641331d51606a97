#pragma once
// One writer for every file of the stand-in Data folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes the bytes as the whole file, making its parent folders as needed; false when the
// file cannot be opened, written in full or closed.
bool WriteKitFile(const std::filesystem::path& path, const void* data, size_t size);

inline bool WriteKitFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    return WriteKitFile(path, bytes.data(), bytes.size());
}
inline bool WriteKitFile(const std::filesystem::path& path, const std::string& bytes) {
    return WriteKitFile(path, bytes.data(), bytes.size());
}
