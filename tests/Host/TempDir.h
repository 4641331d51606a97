#pragma once
// A temporary folder under /tmp for one test, removed with everything in it at the end.
#include <cstddef>
#include <string>

namespace testhost {

class TempDir {
public:
    explicit TempDir(const char* prefix = "vrek");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // The full path of a file inside; '\' in rel counts as '/'.
    std::string File(const std::string& rel) const;
    // Writes a file inside (parent folders made as needed); false on failure.
    bool WriteFile(const std::string& rel, const void* data, size_t size) const;
    bool WriteFile(const std::string& rel, const std::string& bytes) const {
        return WriteFile(rel, bytes.data(), bytes.size());
    }
    // The whole contents of a file inside; empty when it cannot be read.
    std::string ReadFile(const std::string& rel) const;

private:
    std::string m_path;
};

// Makes a folder the current directory for its lifetime and goes back afterwards.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& path);
    ~ScopedCwd();
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;
    bool Ok() const { return m_ok; }

private:
    std::string m_previous;
    bool m_ok = false;
};

// An installed TrueType face that can stand for "Data\Zivarav4.TTF" (IPA Gothic, else
// DejaVu Sans); empty when neither is there.
std::string TestFontPath();

// Makes a folder refuse new entries, or gives them back; false when it cannot here. Root
// ignores the mode, so for root the folder is made immutable instead where the file
// system allows it.
bool MakeReadOnly(const std::string& folder, bool readOnly);

} // namespace testhost
