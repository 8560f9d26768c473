#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kalvora {
namespace {

using Status = ChildOutcome::Status;

TEST(ChildProcess, WhateverTheWorkDoesTheParentLearnsIt) {
    const struct {
        const char* what;
        std::function<bool(std::string&)> work;
        Status status;
    } kCases[] = {
        {"done", [](std::string& out) { return out.assign("cells"), true; }, Status::Done},
        {"failed", [](std::string& out) { return out.assign("no sheet"), false; }, Status::Failed},
        {"crash",
         [](std::string&) -> bool {
             // The default action, so that the address sanitizer's own
             // handler (which reports at length, then exits) stays out of it.
             std::signal(SIGSEGV, SIG_DFL);
             std::raise(SIGSEGV);
             return true;
         },
         Status::Crashed},
        {"abort", [](std::string&) -> bool { std::abort(); }, Status::Crashed},
        {"exception", [](std::string&) -> bool { throw std::runtime_error("x"); }, Status::Failed},
        {"hang",
         [](std::string&) -> bool {
             for (;;) ::pause();
         },
         Status::TimedOut},
    };
    ChildLimits limits;
    limits.milliseconds = 500;
    for (const auto& c : kCases) {
        const ChildOutcome r = RunInChild(c.work, limits);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.Reason().isEmpty(), c.status == Status::Done) << c.what;
    }
    EXPECT_EQ(RunInChild([](std::string& out) { return out.assign("cells"), true; }).bytes, "cells");
    EXPECT_EQ(RunInChild([](std::string& out) { return out.assign("no sheet"), false; }).Reason(), "no sheet");
}

TEST(ChildProcess, ALargeAnswerArrivesWholeAndTooLargeOneIsRefused) {
    const std::string big(5u << 20, 'x');
    const ChildOutcome r = RunInChild([&](std::string& out) { return out = big, true; });
    ASSERT_EQ(r.status, Status::Done);
    EXPECT_EQ(r.bytes, big);
    ChildLimits small;
    small.outputBytes = 1u << 20;
    EXPECT_EQ(RunInChild([&](std::string& out) { return out = big, true; }, small).status, Status::TooLarge);
}

TEST(ChildProcess, TheChildsMemoryIsBounded) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "no address-space bound under the address sanitizer";
#endif
    ChildLimits limits;
    limits.memoryBytes = 256u << 20;
    const ChildOutcome r = RunInChild(
        [](std::string& out) {
            std::vector<char> v(1u << 30, 'x');  // beyond the bound: bad_alloc
            out.assign(1, v[12345]);
            return true;
        },
        limits);
    EXPECT_NE(r.status, Status::Done);
}

}  // namespace
}  // namespace kalvora
