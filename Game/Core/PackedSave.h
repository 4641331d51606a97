#pragma once
// Whole-file reads and writes of the game's own files: the save files in the packed-file
// container, and the replays. Paths are data paths ('\' separators, any case), relative to
// the working directory. Writes never lose what was there: the new file is written beside
// the old one, synced and renamed over it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Checks a container image of size bytes as the save-file readers do: raw length exactly
// rawLength, stored length not above it, the tag, a body inside the image, the CRC, and a
// body that gives exactly rawLength bytes. Fills out (rawLength bytes) and returns null,
// or returns why the image is refused and leaves out alone.
const char* RefusePackedSave(const void* image, size_t size, uint16_t tag, void* out,
                             uint32_t rawLength);
inline bool ParsePackedSave(const void* image, size_t size, uint16_t tag, void* out,
                            uint32_t rawLength) {
    return RefusePackedSave(image, size, tag, out, rawLength) == nullptr;
}

// Reads the file and parses it as above; false when it is missing or damaged. A missing
// file is the first run and says nothing; any other refusal is traced with the file and
// the reason, and the file is remembered as refused until a save of it succeeds.
bool LoadPackedSave(const char* path, uint16_t tag, void* out, uint32_t rawLength);

// Writes data as a container (compressed at level 8 when that is shorter). storedLength,
// when given, receives the stored body length; reason, when given, receives why a failed
// write failed instead of it being traced here. False when the file could not be written.
// The first save of a file that a load refused first keeps the refused file as path +
// ".bad" (an older ".bad" is kept instead); a copy that cannot be made is traced and
// never stops the save.
bool SavePackedSave(const char* path, uint16_t tag, const void* data, uint32_t rawLength,
                    uint32_t* storedLength = nullptr, std::string* reason = nullptr);

// Reads the whole file into out; false when it is missing, empty, larger than maxSize or
// cannot be read whole.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t maxSize);

// Writes size bytes as the whole new content of path, through a synced temporary file
// renamed over the old one; false (and the old file kept) when any step fails, with the
// file's name and the system's reason in reason, or traced when no reason is asked for.
bool WriteFileReplacing(const char* path, const void* data, size_t size,
                        std::string* reason = nullptr);

// Opens a data path with a stdio mode ("w" for text); null on failure.
FILE* OpenSaveFile(const char* path, const char* mode);
