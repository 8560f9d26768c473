#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace kalvora {
namespace {

using Status = ChildOutcome::Status;

// RunProgram on a thread of its own, waited for by the test's own deadline:
// a wait on the child that were not bound would fail the test with a
// message, not hang it.  (The thread is left behind then; the test binary
// ends without it.)
std::optional<ChildOutcome> RunWithin(std::chrono::seconds deadline, std::vector<std::string> args, ChildLimits limits,
                                      int block = -1) {
    auto task = std::make_shared<std::packaged_task<ChildOutcome()>>(
        [args = std::move(args), limits, block] { return RunProgram("/bin/sh", args, block, limits); });
    std::future<ChildOutcome> done = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (done.wait_for(deadline) != std::future_status::ready) return std::nullopt;
    return done.get();
}

TEST(ChildProcess, WhateverTheProgramDoesTheParentLearnsIt) {
    const struct {
        const char* what;
        const char* script;
        Status status;
    } kCases[] = {
        {"done", "printf D", Status::Done},
        {"failed", "printf 'Fno sheet'", Status::Failed},
        {"crash", "printf D; kill -SEGV $$", Status::Crashed},
        {"abort", "kill -ABRT $$", Status::Crashed},
        {"no status", "exit 0", Status::Crashed},
        {"status and a bad end", "printf D; exit 3", Status::Crashed},
        {"hang", "exec sleep 60", Status::TimedOut},
        // Closes its output and runs on: the wait for its end is bound too.
        {"closes its output and runs on", "exec >&-; exec sleep 60", Status::TimedOut},
        {"status, then runs on", "printf D; exec >&-; exec sleep 60", Status::TimedOut},
    };
    ChildLimits limits;
    limits.milliseconds = 500;
    for (const auto& c : kCases) {
        const std::optional<ChildOutcome> r = RunWithin(std::chrono::seconds(20), {"-c", c.script}, limits);
        ASSERT_TRUE(r) << c.what << ": the child was not stopped at its deadline";
        EXPECT_EQ(r->status, c.status) << c.what;
        EXPECT_EQ(r->Reason().isEmpty(), c.status == Status::Done) << c.what;
    }
    const auto failed = RunWithin(std::chrono::seconds(20), {"-c", "printf 'Fno sheet'"}, {});
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->Reason(), "no sheet");
    EXPECT_EQ(RunProgram("/nonexistent/program", {}, -1).status, Status::NotStarted);
}

TEST(ChildProcess, TheBlockIsHandedOverAndATooLargeStatusIsRefused) {
    const int block = ::memfd_create("test-block", MFD_CLOEXEC);
    ASSERT_GE(block, 0);
    const auto r = RunWithin(std::chrono::seconds(20), {"-c", "printf cells >&3; printf D"}, {}, block);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, Status::Done);
    char got[8] = {};
    EXPECT_EQ(::pread(block, got, sizeof got, 0), 5);
    EXPECT_STREQ(got, "cells");
    ::close(block);
    const auto big = RunWithin(std::chrono::seconds(20), {"-c", "head -c 200000 /dev/zero | tr '\\0' F"}, {});
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, Status::TooLarge);
}

TEST(ChildProcess, TheChildsMemoryIsBounded) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "no address-space bound under the address sanitizer";
#endif
    ChildLimits limits;
    limits.memoryBytes = 64u << 20;
    // The shell holds 200 MB in a variable: beyond the bound, it fails.
    const auto r = RunWithin(std::chrono::seconds(60),
                             {"-c", "sleep 0.2; v=$(head -c 200000000 /dev/zero | tr '\\0' x); printf D"}, limits);
    ASSERT_TRUE(r);
    EXPECT_NE(r->status, Status::Done);
}

}  // namespace
}  // namespace kalvora
