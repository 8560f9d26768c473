#include "platform/file_replace.h"

#include "platform/error_result.h"
#include "platform/file_check.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalName = ".kalvora-journal";
constexpr std::string_view kTempMark = ".kalvora-";
constexpr std::string_view kTempEnd = ".tmp";
constexpr std::size_t kTempIdLength = 8;
// A journal lists at most a few hundred files.
constexpr std::size_t kMaxJournalBytes = 1u << 20;

QString PathText(const fs::path& p) { return QString::fromStdString(p.string()); }
QString Reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The folder a path lies in, as a path that can be opened.
fs::path FolderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::string RandomId() {
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string id(kTempIdLength, 'a');
    for (char& c : id) c = kDigits[rng() % (sizeof kDigits - 1)];
    return id;
}

// The file a path names once symbolic links are followed; a dangling link
// names the file it points to, which the write creates.
std::optional<fs::path> FollowLinks(const fs::path& path, QString* error) {
    fs::path p = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) {
            Failed(error,
                   QStringLiteral("cannot write %1: %2").arg(PathText(path), QString::fromStdString(ec.message())));
            return std::nullopt;
        }
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    Failed(error, QStringLiteral("cannot write %1: %2").arg(PathText(path), Reason(ELOOP)));
    return std::nullopt;
}

// A lock on a folder, held while a writer works in it: writers of one
// folder take turns, also across programs.  Closing the folder releases it,
// so a killed program holds nothing.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) : folder_(folder) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        int r;
        do r = ::flock(fd_, LOCK_EX);
        while (r != 0 && errno == EINTR);
        locked_ = r == 0;
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Locked() const { return locked_; }
    // Flushes the folder's entries (the renames) to the disk.  A file system
    // that cannot flush a folder says so with EINVAL; that is no failure.
    bool Sync(const fs::path& named, QString* error) const {
        if (fd_ < 0) return true;
        if (::fsync(fd_) == 0 || errno == EINVAL || errno == ENOTSUP) return true;
        return Failed(error, QStringLiteral("cannot write %1: the folder %2 could not be flushed: %3")
                                 .arg(PathText(named), PathText(folder_), Reason(errno)));
    }

private:
    fs::path folder_;
    int fd_ = -1;
    bool locked_ = false;
};

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t r = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (r == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(r);
    }
    return true;
}

// Writes bytes to a new temporary file beside target, with the target's
// owner and permission bits when it exists, flushed to the disk.  The
// temporary file's path, or nullopt (and *error) with nothing left behind.
std::optional<fs::path> WriteTemporary(const fs::path& target, std::string_view bytes, QString* error) {
    auto fail = [&](int err) -> std::optional<fs::path> {
        Failed(error, QStringLiteral("cannot write %1: %2").arg(PathText(target), Reason(err)));
        return std::nullopt;
    };
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target.parent_path() /
               (target.filename().string() + std::string(kTempMark) + RandomId() + std::string(kTempEnd));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    if (fd < 0) return fail(EEXIST);
    int err = 0;
    if (replacing) {
        // The owner first: a change of owner may clear the set-id bits that
        // the mode then puts back.  Only the owner's own files can change
        // hands; a file of another user keeps at least its mode.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) (void)::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    }
    if (err == 0 && !WriteAll(fd, bytes)) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return fail(err);
    }
    return temp;
}

// Removes the temporary files of our own name for the file named target
// that a killed writer left in folder.  Called with the folder locked, so
// none of them is being written.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& target) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryNameOf(it->path().filename().string(), target)) continue;
        std::error_code ignored;
        if (fs::is_regular_file(it->symlink_status(ignored))) fs::remove(it->path(), ignored);
    }
}

struct JournalEntry {
    std::string temp, target;  // file names in the journal's folder
};

// The entries of a journal's bytes; a line that is not one of ours is left
// out.
std::vector<JournalEntry> ParseJournal(const std::string& bytes) {
    std::vector<JournalEntry> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        at = end + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        JournalEntry e{line.substr(0, tab), line.substr(tab + 1)};
        if (e.target.empty() || e.target.find('/') != std::string::npos || e.target == "." || e.target == "..")
            continue;
        if (!IsTemporaryNameOf(e.temp, e.target)) continue;
        out.push_back(std::move(e));
    }
    return out;
}

// FinishInterruptedReplace with the folder locked.
bool FinishLocked(const fs::path& folder, const FolderLock& lock, QString* error) {
    const fs::path journal = folder / kJournalName;
    struct stat st {};
    if (::lstat(journal.c_str(), &st) != 0) return true;
    QString why;
    const std::optional<std::string> bytes = ReadRegularFile(journal, &why, kMaxJournalBytes);
    if (!bytes)
        return Failed(error, QStringLiteral("cannot finish an interrupted write in %1: %2").arg(PathText(folder), why));
    for (const JournalEntry& e : ParseJournal(*bytes)) {
        const fs::path temp = folder / e.temp;
        struct stat t {};
        if (::lstat(temp.c_str(), &t) != 0 || !S_ISREG(t.st_mode)) continue;  // already in place
        if (::rename(temp.c_str(), (folder / e.target).c_str()) != 0)
            return Failed(error, QStringLiteral("cannot finish an interrupted write of %1: %2")
                                     .arg(PathText(folder / e.target), Reason(errno)));
    }
    if (!lock.Sync(journal, error)) return false;
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT)
        return Failed(error, QStringLiteral("cannot remove %1: %2").arg(PathText(journal), Reason(errno)));
    return lock.Sync(journal, error);
}

}  // namespace

bool IsTemporaryNameOf(const std::string& name, const std::string& target) {
    const std::size_t head = target.size() + kTempMark.size();
    if (name.size() != head + kTempIdLength + kTempEnd.size()) return false;
    if (name.compare(0, target.size(), target) != 0) return false;
    if (name.compare(target.size(), kTempMark.size(), kTempMark) != 0) return false;
    if (name.compare(head + kTempIdLength, kTempEnd.size(), kTempEnd) != 0) return false;
    for (std::size_t i = head; i < head + kTempIdLength; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

fs::path ReplaceJournalPath(const fs::path& folder) { return folder / kJournalName; }

bool ReplaceFile(const fs::path& path, std::string_view bytes, QString* error) {
    const std::optional<fs::path> real = FollowLinks(path, error);
    if (!real) return false;
    const fs::path folder = FolderOf(*real);
    FolderLock lock(folder);
    // Temporary files are cleared only where no journal still needs them.
    if (lock.Locked() && FinishLocked(folder, lock, nullptr)) RemoveStaleTemporaries(folder, real->filename().string());
    const std::optional<fs::path> temp = WriteTemporary(*real, bytes, error);
    if (!temp) return false;
    if (::rename(temp->c_str(), real->c_str()) != 0) {
        const int err = errno;
        ::unlink(temp->c_str());
        return Failed(error, QStringLiteral("cannot replace %1: %2").arg(PathText(*real), Reason(err)));
    }
    return lock.Sync(*real, error);
}

bool WriteWorkFile(const fs::path& path, std::string_view bytes, QString* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Failed(error, QStringLiteral("cannot write %1: %2").arg(PathText(path), Reason(errno)));
    int err = WriteAll(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) return Failed(error, QStringLiteral("cannot write %1: %2").arg(PathText(path), Reason(err)));
    return true;
}

bool ReplaceFilesTogether(const std::vector<FileBytes>& files, QString* error, std::size_t renamesBeforeStop) {
    if (files.empty()) return true;
    const fs::path folder = FolderOf(files.front().path);
    for (const FileBytes& f : files)
        if (FolderOf(f.path) != folder)
            return Failed(
                error,
                QStringLiteral("cannot write %1: files written together must lie in one folder").arg(PathText(f.path)));
    FolderLock lock(folder);
    // An older set is finished first: one journal at a time.
    if (!FinishLocked(folder, lock, error)) return false;
    if (lock.Locked()) {
        RemoveStaleTemporaries(folder, kJournalName);
        for (const FileBytes& f : files) RemoveStaleTemporaries(folder, f.path.filename().string());
    }

    std::vector<fs::path> temps;
    auto removeTemps = [&temps] {
        for (const fs::path& t : temps) ::unlink(t.c_str());
    };
    std::string journal;
    for (const FileBytes& f : files) {
        const std::optional<fs::path> temp = WriteTemporary(f.path, f.bytes, error);
        if (!temp) {
            removeTemps();
            return false;
        }
        temps.push_back(*temp);
        journal += temp->filename().string() + '\t' + f.path.filename().string() + '\n';
    }
    // From the journal's rename on, the set is as good as in place.
    const fs::path journalPath = folder / kJournalName;
    const std::optional<fs::path> journalTemp = WriteTemporary(journalPath, journal, error);
    if (!journalTemp) {
        removeTemps();
        return false;
    }
    if (::rename(journalTemp->c_str(), journalPath.c_str()) != 0) {
        const int err = errno;
        ::unlink(journalTemp->c_str());
        removeTemps();
        return Failed(error, QStringLiteral("cannot write %1: %2").arg(PathText(journalPath), Reason(err)));
    }
    // The journal is on the disk before any file of the set moves.  From
    // here on a failure no longer undoes the set: the journal finishes it at
    // the next read, so a flush that fails here is reported at the end.
    QString syncWhy;
    const bool journalSynced = lock.Sync(journalPath, &syncWhy);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i == renamesBeforeStop)
            return Failed(error, QStringLiteral("stopped after %1 of %2 files").arg(i).arg(files.size()));
        if (::rename(temps[i].c_str(), files[i].path.c_str()) != 0)
            return Failed(error, QStringLiteral("cannot replace %1: %2").arg(PathText(files[i].path), Reason(errno)));
    }
    if (files.size() == renamesBeforeStop)
        return Failed(error, QStringLiteral("stopped after %1 of %2 files").arg(files.size()).arg(files.size()));
    (void)lock.Sync(journalPath, nullptr);
    if (::unlink(journalPath.c_str()) != 0)
        return Failed(error, QStringLiteral("cannot remove %1: %2").arg(PathText(journalPath), Reason(errno)));
    if (!lock.Sync(journalPath, error)) return false;
    return journalSynced || Failed(error, syncWhy);
}

bool FinishInterruptedReplace(const fs::path& folder, QString* error) {
    struct stat st {};
    if (::lstat((folder / kJournalName).c_str(), &st) != 0) return true;
    FolderLock lock(folder.empty() ? fs::path(".") : folder);
    return FinishLocked(folder.empty() ? fs::path(".") : folder, lock, error);
}

}  // namespace kalvora
