#pragma once
// Work that may crash, hang or run out of memory, done in a child process.
//
// RunInChild forks; the child runs the work under a memory bound, the
// parent waits under a time bound and reads what the work produced through
// a pipe.  Whatever the work does (a crash, an endless loop, a leak), the
// parent is left as it was and learns what happened.

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

namespace kalvora {

struct ChildLimits {
    int milliseconds = 30000;              // wall time before the child is killed
    std::size_t memoryBytes = 2ull << 30;  // the child's address space (not set under a sanitizer)
    std::size_t outputBytes = 1ull << 30;  // the most the parent takes from the child
};

struct ChildOutcome {
    enum class Status { Done, Failed, Crashed, TimedOut, TooLarge, NotStarted } status = Status::NotStarted;
    std::string bytes;  // what the work wrote (Done) or its reason (Failed)
    // Why the work gave no result, for a message: "" when it is Done.
    QString Reason() const;
};

// work: fills `out` and returns true, or puts its reason in `out` and
// returns false.  It runs in the child only: nothing it changes reaches the
// parent.  It must not use Qt objects shared with the parent.
[[nodiscard]] ChildOutcome RunInChild(const std::function<bool(std::string& out)>& work,
                                      const ChildLimits& limits = {});

}  // namespace kalvora
