/*
 * Refuses anything but a regular file within a byte bound, and reads such a file whole into
 * memory. The check by path runs first and opens nothing; only when it passes is the path opened,
 * and type and size are then tested again on the descriptor, because the path may name something
 * else by then. The read loop enforces the bound a third time, since a file can grow while it is
 * read. Refusals and system errors end in the same return value, an empty optional with a message.
 */
#include "platform/file_check.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvora {

namespace {

QString PathText(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The bound is shown in whole megabytes: 256u << 20 bytes shifted right by 20 gives 256, and a
// bound under 1 MB would show as 0.
QString TooLargeText(const std::filesystem::path& path, std::size_t maxBytes) {
    return QStringLiteral("%1 is larger than the %2 MB a file read by the program may hold")
        .arg(PathText(path))
        .arg(maxBytes >> 20);
}

}  // namespace

FileCheck CheckRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    namespace fs = std::filesystem;
    auto refuse = [](FileProblem p, const QString& why) { return FileCheck{p, why}; };
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st))
        return refuse(FileProblem::Missing, QStringLiteral("cannot open %1: no such file").arg(PathText(path)));
    if (fs::is_directory(st))
        return refuse(FileProblem::NotAFile, QStringLiteral("%1 is a folder, not a file").arg(PathText(path)));
    if (fs::is_fifo(st))
        return refuse(FileProblem::NotAFile,
                      QStringLiteral("%1 is a named pipe (FIFO), not a file").arg(PathText(path)));
    if (fs::is_character_file(st) || fs::is_block_file(st))
        return refuse(FileProblem::NotAFile, QStringLiteral("%1 is a device, not a file").arg(PathText(path)));
    if (!fs::is_regular_file(st))
        return refuse(FileProblem::NotAFile, QStringLiteral("%1 is not a regular file").arg(PathText(path)));
    const std::uintmax_t size = fs::file_size(path, ec);
    // When the size cannot be read, file_size answers the largest possible value, so ec is tested
    // first. Such a file passes here, and ReadRegularFile measures it again after opening.
    if (!ec && size > maxBytes) return refuse(FileProblem::TooLarge, TooLargeText(path, maxBytes));
    return {};
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, QString* error, std::size_t maxBytes,
                                           FileProblem* problem) {
    auto refuse = [&](FileProblem p, const QString& why) -> std::optional<std::string> {
        if (error) *error = why;
        if (problem) *problem = p;
        return std::nullopt;
    };
    // Success leaves None here, but so do failures to open or read, so a caller tells success by
    // the returned optional and not by *problem.
    if (problem) *problem = FileProblem::None;
    try {
        if (const FileCheck c = CheckRegularFile(path, maxBytes); !c) return refuse(c.problem, c.why);
        // Non-blocking, so that a path swapped for a FIFO after the check
        // cannot hang the open; the descriptor is checked once more.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return refuse(
                FileProblem::None,
                QStringLiteral("cannot open %1: %2").arg(PathText(path), QString::fromLocal8Bit(std::strerror(errno))));
        struct stat sb {};
        if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
            ::close(fd);
            return refuse(FileProblem::NotAFile, QStringLiteral("%1 is not a regular file").arg(PathText(path)));
        }
        if (static_cast<std::uintmax_t>(sb.st_size) > maxBytes) {
            ::close(fd);
            return refuse(FileProblem::TooLarge, TooLargeText(path, maxBytes));
        }
        // One read of the size the file has; a file that grew meanwhile is
        // read on to its end or the bound.
        std::string bytes;
        // The extra byte lets the end of the file show without growing the buffer: for 10 bytes
        // the buffer is 11, the first read fills 10, and the second asks for 1 and gets 0.
        bytes.resize(static_cast<std::size_t>(sb.st_size) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == bytes.size()) {
                // A full buffer larger than the bound means that more than maxBytes bytes have
                // already arrived. Otherwise the buffer doubles.
                if (bytes.size() > maxBytes) {
                    ::close(fd);
                    return refuse(FileProblem::TooLarge, TooLargeText(path, maxBytes));
                }
                bytes.resize(bytes.size() * 2);
            }
            const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                // The message is taken before close, which may overwrite errno.
                const QString why = QString::fromLocal8Bit(std::strerror(errno));
                ::close(fd);
                return refuse(FileProblem::None, QStringLiteral("cannot read %1: %2").arg(PathText(path), why));
            }
            if (r == 0) break;
            got += static_cast<std::size_t>(r);
        }
        ::close(fd);
        // Doubling can carry the buffer past the bound: with a bound of 100, a buffer of 61 grows
        // to 122, and a file that ends at 110 is caught only here.
        if (got > maxBytes) return refuse(FileProblem::TooLarge, TooLargeText(path, maxBytes));
        bytes.resize(got);
        return bytes;
    } catch (const std::exception& e) {
        return refuse(FileProblem::None,
                      QStringLiteral("cannot read %1: %2").arg(PathText(path), QString::fromLocal8Bit(e.what())));
    }
}

}  // namespace kalvora
