#include "platform/child_process.h"
#include "platform/sanitizer_build.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kalvora {

namespace {

using Clock = std::chrono::steady_clock;

// The most a program's status may hold: "D", or "F" and a reason.
constexpr std::size_t kMaxStatusBytes = 64u << 10;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// A descriptor that is readable when the process ends; -1 where the system
// has none (then the end is polled for).
int ProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

class FileActions {
public:
    FileActions() { ::posix_spawn_file_actions_init(&a_); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&a_); }
    posix_spawn_file_actions_t* get() { return &a_; }

private:
    posix_spawn_file_actions_t a_;
};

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

std::filesystem::path HelperProgram(const char* name) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return name;
    return self.parent_path() / name;
}

ChildOutcome RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args, int block,
                        const ChildLimits& limits) {
    ChildOutcome result;
    const auto deadline = Clock::now() + std::chrono::milliseconds(limits.milliseconds);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return result;
    // The block goes to descriptor 3 through a copy above it, so that the
    // copy to 3 always drops its close-on-exec flag.
    int blockCopy = -1;
    if (block >= 0) {
        blockCopy = ::fcntl(block, F_DUPFD_CLOEXEC, 10);
        if (blockCopy < 0) {
            ::close(out[0]);
            ::close(out[1]);
            return result;
        }
    }
    FileActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(actions.get(), out[1], 1);
    if (blockCopy >= 0) ::posix_spawn_file_actions_adddup2(actions.get(), blockCopy, 3);
    std::vector<std::string> argvText;
    argvText.push_back(program.string());
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argvText[0].c_str(), actions.get(), nullptr, argv.data(), environ);
    ::close(out[1]);
    if (blockCopy >= 0) ::close(blockCopy);
    if (spawned != 0) {
        ::close(out[0]);
        return result;
    }
    // The bounds: the program of ours sets them itself before it reads
    // anything; they are set here too, for any program.
#ifndef KALVORA_NO_ADDRESS_LIMIT
    const rlimit mem{limits.memoryBytes, limits.memoryBytes};
    ::prlimit(pid, RLIMIT_AS, &mem, nullptr);
#endif
    const rlimit noCore{0, 0};
    ::prlimit(pid, RLIMIT_CORE, &noCore, nullptr);

    const int ended = ProcessDescriptor(pid);
    std::string status;
    bool outputOpen = true, exited = false, timedOut = false, tooLarge = false;
    int waitStatus = 0;
    auto reap = [&] {
        const pid_t w = ::waitpid(pid, &waitStatus, WNOHANG);
        if (w == pid) exited = true;
        return exited;
    };
    // The status and the end of the child, both within the deadline: a
    // child that closes its output and runs on is still waited for only
    // until then.
    while (!exited) {
        const int left = MillisecondsLeft(deadline);
        if (left == 0) {
            timedOut = true;
            break;
        }
        pollfd p[2];
        nfds_t n = 0;
        if (outputOpen) p[n++] = {out[0], POLLIN, 0};
        if (ended >= 0) p[n++] = {ended, POLLIN, 0};
        const int wait = ended >= 0 ? left : std::min(left, outputOpen ? left : 10);
        const int pr = n > 0 ? ::poll(p, n, wait) : (::usleep(10000), 0);
        if (pr < 0 && errno != EINTR) break;
        if (outputOpen && pr > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[4096];
            const ssize_t r = ::read(out[0], buf, sizeof buf);
            if (r > 0) {
                status.append(buf, static_cast<std::size_t>(r));
                if (status.size() > kMaxStatusBytes) {
                    tooLarge = true;
                    break;
                }
            } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
                outputOpen = false;
            }
        }
        reap();
    }
    if (exited && outputOpen) {
        // What the child wrote before it ended is in the pipe already; a
        // descendant that keeps the pipe open is not waited for.
        ::fcntl(out[0], F_SETFL, O_NONBLOCK);
        char buf[4096];
        ssize_t r;
        while ((r = ::read(out[0], buf, sizeof buf)) > 0 && status.size() <= kMaxStatusBytes)
            status.append(buf, static_cast<std::size_t>(r));
        if (status.size() > kMaxStatusBytes) tooLarge = true;
    }
    ::close(out[0]);
    if (ended >= 0) ::close(ended);
    if (!exited) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {}
        if (!timedOut && !tooLarge) timedOut = true;
    }
    if (timedOut) result.status = ChildOutcome::Status::TimedOut;
    else if (tooLarge) result.status = ChildOutcome::Status::TooLarge;
    else if (!WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0 || status.empty())
        result.status = ChildOutcome::Status::Crashed;
    else if (status[0] == 'D') result.status = ChildOutcome::Status::Done;
    else if (status[0] == 'F') {
        result.status = ChildOutcome::Status::Failed;
        result.bytes = status.substr(1);
    } else {
        result.status = ChildOutcome::Status::Crashed;
    }
    return result;
}

}  // namespace kalvora
