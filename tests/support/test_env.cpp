/*
 * Gives each test a folder of its own under the system's temporary directory, with a copy of the
 * source tree's data in it, and reads and writes whole files as raw bytes.
 */
#include "support/test_env.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace kalvora::test {

namespace fs = std::filesystem;

TempProgramFolder::TempProgramFolder() {
    // The process id separates test programs running side by side, the counter the folders within
    // one.
    static std::atomic<int> counter{0};
    path_ =
        fs::temp_directory_path() / ("kalvora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::copy(SourceDir() / "data", path_ / "data", fs::copy_options::recursive);
}

TempProgramFolder::~TempProgramFolder() {
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path SourceDir() { return fs::path(KALVORA_SOURCE_DIR); }

fs::path FixturePath(const std::string& name) { return SourceDir() / "tests" / "fixtures" / name; }

std::string ReadFileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFileBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace kalvora::test
