#pragma once
// Graphs and table selections handed to other programs: a graph's metafile
// data/g10<g>.wmf copied to the clipboard or saved under a chosen name, and
// the selected cells of a grid copied as text.
//
// The clipboard of this system has no metafile format of its own: a picture
// is offered as the metafile's bytes under the names other programs read
// (image/emf, image/x-emf and LibreOffice's "Image EMF").

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace kalvora {

struct AppState;
class FlexGridModel;

inline const QString kExportErrorText = QStringLiteral("An Error Occurred");
inline const QString kExportErrorTitle = QStringLiteral("Error");

// The metafile of slot g is GraphMetafilePath (canvas/graph_slots.h).
// "graph_<g>.wmf", the name the save dialog proposes.
QString ProposedGraphFileName(int g);
// The chosen name with ".wmf" appended unless it ends in exactly ".wmf".
QString GraphSaveName(const QString& chosen);

// The bytes of a file, read through ReadRegularFile (platform/file_check.h):
// nullopt (and *error, naming the path and why) when it is not a regular
// file within the bound or cannot be read.
[[nodiscard]] std::optional<std::string> ReadPictureFile(const std::filesystem::path& path, QString* error);
// The bytes of graph g's metafile when the slot's last drawing wrote it
// completely; nullopt (and *error) otherwise.
[[nodiscard]] std::optional<std::string> GraphMetafileBytes(const AppState& state, int g, QString* error);
// Writes the bytes of a picture under path (through a temporary file and a
// rename, replacing an existing file).  False and *error on failure.
[[nodiscard]] bool SavePictureFile(const std::filesystem::path& path, const std::string& bytes, QString* error);

// The clipboard: emptied, then holding the metafile bytes as a picture.
void PutPictureOnClipboard(const std::string& bytes);
void ClearClipboard();
// The clipboard: emptied, then holding the grid's selection as text (cells
// of a row joined by tabs, rows by carriage returns).
void PutSelectionOnClipboard(const FlexGridModel& grid);

}  // namespace kalvora
