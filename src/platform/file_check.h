#pragma once
// The one check every reader makes before it opens a file: the path names a
// regular file no larger than a bound.  A folder, a named pipe (which would
// wait for a writer), a device (/dev/zero never ends) or a file beyond the
// bound is refused with a message naming what it is, before anything opens
// it.

#include <QString>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace kalvora {

// The most any reader reads of one file.
inline constexpr std::size_t kMaxFileBytes = 256u << 20;

enum class FileProblem { None, Missing, NotAFile, TooLarge };

struct FileCheck {
    FileProblem problem = FileProblem::None;
    QString why;  // names the path and what it is; empty when None
    explicit operator bool() const { return problem == FileProblem::None; }
};

// Checks the path (following links) without opening it.
[[nodiscard]] FileCheck CheckRegularFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxFileBytes);

// The whole of a regular file within the bound: checked first, then opened
// without blocking, checked again on the open descriptor (a path swapped
// meanwhile), and read.  nullopt, with *error, when it is refused or cannot
// be read; no failure of the file system escapes as an exception.
[[nodiscard]] std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, QString* error = nullptr,
                                                         std::size_t maxBytes = kMaxFileBytes,
                                                         FileProblem* problem = nullptr);

}  // namespace kalvora
