#pragma once
// Work that may crash, hang or run out of memory, done by a program of its
// own in a child process.
//
// RunProgram starts the program with posix_spawn, under a memory bound (the
// child's address space) and a time bound.  The program writes its status
// to its standard output: "D" when its work is done, "F" and a reason when
// it failed; what it produced it leaves in the block it was handed as its
// descriptor 3.  Every wait on the child (for its status, for its end) is
// bound by the one deadline; past it the child is killed.  Whatever the
// program does (a crash, an endless loop, a leak, a closed output and a
// program that runs on), the caller is left as it was and learns what
// happened.

#include <QString>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kalvora {

struct ChildLimits {
    int milliseconds = 30000;              // wall time before the child is killed
    std::size_t memoryBytes = 2ull << 30;  // the child's address space (not set under a sanitizer)
    std::size_t outputBytes = 1ull << 30;  // the most the parent takes from the child
};

struct ChildOutcome {
    enum class Status { Done, Failed, Crashed, TimedOut, TooLarge, NotStarted } status = Status::NotStarted;
    std::string bytes;  // the reason of a Failed status
    // Why the work gave no result, for a message: "" when it is Done.
    QString Reason() const;
};

// Runs `program` with `args` (argv[1]...), handing it `block` (a
// descriptor, or -1 for none) as its descriptor 3, and waits for its
// status and its end within limits.milliseconds.
[[nodiscard]] ChildOutcome RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                                      int block, const ChildLimits& limits = {});

// A helper program of ours: beside the running executable (the program,
// the test and benchmark binaries are built into one folder).
std::filesystem::path HelperProgram(const char* name);

}  // namespace kalvora
