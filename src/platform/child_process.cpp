#include "platform/child_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KALVORA_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define KALVORA_NO_ADDRESS_LIMIT 1
#endif
#endif

namespace kalvora {

namespace {

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The child's side: run the work, send its bytes and one status byte.
[[noreturn]] void ChildMain(int fd, const std::function<bool(std::string&)>& work, const ChildLimits& limits) {
#ifndef KALVORA_NO_ADDRESS_LIMIT
    // A sanitizer reserves far more address space than any bound would
    // allow, so the bound is set only in a plain build.
    const rlimit mem{limits.memoryBytes, limits.memoryBytes};
    ::setrlimit(RLIMIT_AS, &mem);
#else
    (void)limits;
#endif
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::string out;
    bool ok = false;
    try {
        ok = work(out);
    } catch (...) {
        ok = false;
        out = "the work failed";
    }
    // The status byte goes last, so the parent keeps the bytes where they
    // arrived.
    const char status = ok ? 'D' : 'F';
    const bool sent = WriteAll(fd, out.data(), out.size()) && WriteAll(fd, &status, 1);
    ::close(fd);
    // No exit handlers: the parent's state copied into the child must not
    // be flushed or freed twice.
    ::_exit(sent ? 0 : 3);
}

}  // namespace

QString ChildOutcome::Reason() const {
    switch (status) {
    case Status::Done: return {};
    case Status::Failed: return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    case Status::Crashed: return QStringLiteral("the reader stopped abnormally");
    case Status::TimedOut: return QStringLiteral("the reader took too long and was stopped");
    case Status::TooLarge: return QStringLiteral("the reader gave more data than a workbook can hold");
    case Status::NotStarted: return QStringLiteral("the reader could not be started");
    }
    return {};
}

ChildOutcome RunInChild(const std::function<bool(std::string& out)>& work, const ChildLimits& limits) {
    ChildOutcome result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return result;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return result;
    }
    if (pid == 0) {
        ::close(fds[0]);
        ChildMain(fds[1], work, limits);
    }
    ::close(fds[1]);
    // A larger pipe takes a workbook's cells in fewer turns.
    ::fcntl(fds[0], F_SETPIPE_SZ, 1 << 20);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(limits.milliseconds);
    std::string got;
    size_t used = 0;
    bool timedOut = false, tooLarge = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int pr = ::poll(&p, 1, static_cast<int>(left));
        if (pr < 0 && errno == EINTR) continue;
        if (pr == 0) {
            timedOut = true;
            break;
        }
        if (pr < 0) break;
        // Read straight into the answer, which grows by doubling.
        if (got.size() - used < (1u << 20)) got.resize(std::max<size_t>(got.size() * 2, 4u << 20));
        const ssize_t r = ::read(fds[0], got.data() + used, got.size() - used);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;  // the child closed its end
        used += static_cast<std::size_t>(r);
        if (used > limits.outputBytes + 1) {
            tooLarge = true;
            break;
        }
    }
    got.resize(used);
    ::close(fds[0]);
    if (timedOut || tooLarge) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (timedOut) result.status = ChildOutcome::Status::TimedOut;
    else if (tooLarge) result.status = ChildOutcome::Status::TooLarge;
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got.empty())
        result.status = ChildOutcome::Status::Crashed;
    else {
        result.status = got.back() == 'D' ? ChildOutcome::Status::Done : ChildOutcome::Status::Failed;
        got.pop_back();
        result.bytes = std::move(got);
    }
    return result;
}

}  // namespace kalvora
