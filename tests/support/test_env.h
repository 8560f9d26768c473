#pragma once
// Helpers shared by the tests: a temporary program folder holding a copy of
// the shipped data/ folder, and paths of the fixtures.

#include <QString>

#include <filesystem>

namespace kalvora::test {

// A fresh folder that stands in for the program folder; it holds a copy of
// the repository's data/ and is removed when the object goes away.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path data() const { return path_ / "data"; }

private:
    std::filesystem::path path_;
};

std::filesystem::path SourceDir();
std::filesystem::path FixturePath(const std::string& name);  // tests/fixtures/<name>

// Whole file as bytes / write bytes.
std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace kalvora::test
