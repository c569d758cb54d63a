#pragma once

#include <string>
#include <string_view>

// A folder of its own for one test, removed with everything in it.
class TempDir
{
public:
    TempDir();
    // A new folder inside `parent`.
    explicit TempDir(const std::string& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // The full path of `name` inside the folder.
    std::string operator/(std::string_view name) const;
    // Writes a file and returns its full path.
    std::string Write(std::string_view name, std::string_view contents) const;

private:
    std::string m_path;
};

// The contents of a file, and its modification time in nanoseconds.
std::string ReadAll(const std::string& path);
long long ModifiedNs(const std::string& path);
