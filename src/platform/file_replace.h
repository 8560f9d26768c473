#pragma once
// The one way the program replaces a file: whole or not at all.
//
// The bytes go to a temporary file of our own name beside the target
// ("<name>.kalvora-XXXXXXXX.tmp"), which takes the target's permission bits
// (a private file stays private), is flushed to the disk, and is renamed
// over the target; the folder is then flushed too, so the new file survives
// a crash of the system.  A symbolic link is written through: its target is
// replaced and the link stays.  Temporary files of our own name left by a
// program that was killed mid-write are removed at the next write of the
// same file.  Every failure names the file and the system's reason.
//
// Writers in one folder take turns through a lock on the folder, so a
// temporary file that is being written is never taken for a stale one.
//
// Files that belong together (a model's description and its curve) are
// replaced together: their temporary files are written first, then a
// journal in the folder lists them, then they are renamed, then the journal
// is removed.  A program killed among the renames leaves the journal; the
// next reader or writer in that folder finishes the renames before it reads
// (every temporary file the journal lists was complete before the journal
// was written), so nobody sees one file of the new set beside one of the
// old.

#include <QString>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

// Writes bytes to path through a temporary file and a rename.  False, with
// *error naming the file and why, when it could not; the old file is then as
// it was and no temporary file is left.
[[nodiscard]] bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, QString* error = nullptr);

// Writes bytes to path in place, with no temporary file and no flush: for
// the program's own work files (the import's scratch files), which the next
// run writes again and nobody keeps.  False, with *error naming the file and
// why, when it could not.
[[nodiscard]] bool WriteWorkFile(const std::filesystem::path& path, std::string_view bytes, QString* error = nullptr);

struct FileBytes {
    std::filesystem::path path;
    std::string bytes;
};

// Replaces every file of the list together; all must lie in one folder.
// False (and *error) when a temporary file could not be written: then no
// file has changed.  renamesBeforeStop stops the replacement after that many
// renames, leaving what a program killed there leaves (for tests).
[[nodiscard]] bool ReplaceFilesTogether(const std::vector<FileBytes>& files, QString* error = nullptr,
                                        std::size_t renamesBeforeStop = std::numeric_limits<std::size_t>::max());

// Finishes a replacement of files together that was interrupted in folder.
// True when there was none or it is now finished; false (and *error) when a
// listed file could not be put in place.  Cheap when there is no journal.
[[nodiscard]] bool FinishInterruptedReplace(const std::filesystem::path& folder, QString* error = nullptr);

// The journal of a replacement of files together in folder.
std::filesystem::path ReplaceJournalPath(const std::filesystem::path& folder);

// Whether a file name has the form of our temporary files for the file
// named target ("<target>.kalvora-XXXXXXXX.tmp").
bool IsTemporaryNameOf(const std::string& name, const std::string& target);

}  // namespace kalvora
