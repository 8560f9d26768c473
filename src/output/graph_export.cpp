/*
 * Takes a graph's finished metafile from disk as raw bytes, which can then be written under
 * another name or offered on the clipboard, and copies a grid's selection as text.
 * GraphMetafileBytes is the gate: it checks the slot and its completeness mark before it reads
 * anything. File operations report failure through their return value and *error, while the
 * clipboard functions return silently when there is no clipboard.
 */
#include "output/graph_export.h"

#include "canvas/graph_slots.h"
#include "platform/file_check.h"
#include "platform/file_replace.h"
#include "platform/flex_grid_model.h"
#include "state/app_state.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kalvora {

QString ProposedGraphFileName(int g) { return QStringLiteral("graph_%1.wmf").arg(g); }

// The test is case-sensitive: "plot" becomes "plot.wmf", and "plot.WMF" becomes "plot.WMF.wmf".
QString GraphSaveName(const QString& chosen) {
    return chosen.endsWith(QStringLiteral(".wmf"), Qt::CaseSensitive) ? chosen : chosen + QStringLiteral(".wmf");
}

std::optional<std::string> ReadPictureFile(const std::filesystem::path& path, QString* error) {
    // A regular file within the bound only: a folder, a FIFO, a device or a
    // huge file is refused with its reason before anything is read.
    return ReadRegularFile(path, error);
}

std::optional<std::string> GraphMetafileBytes(const AppState& state, int g, QString* error) {
    // This check must come first, since g indexes the array of marks below.
    if (!IsGraphSlot(g)) {
        if (error) *error = QStringLiteral("no graph is chosen");
        return std::nullopt;
    }
    // Only -1 marks a complete picture; any other value is refused even if a file exists at the
    // path.
    if (state.graphs.GraphMetafileValid[static_cast<size_t>(g)] != -1) {
        if (error)
            *error =
                QStringLiteral("the picture of graph %1 was not written completely: redraw the graph first").arg(g);
        return std::nullopt;
    }
    return ReadPictureFile(GraphMetafilePath(state, g), error);
}

bool SavePictureFile(const std::filesystem::path& path, const std::string& bytes, QString* error) {
    return ReplaceFile(path, bytes, error);
}

void ClearClipboard() {
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->clear();
}

void PutPictureOnClipboard(const std::string& bytes) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return;
    cb->clear();
    auto* mime = new QMimeData;
    // The explicit length keeps zero bytes inside the picture, and QByteArray makes its own copy,
    // so the clipboard data does not depend on the caller's string.
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    mime->setData(QStringLiteral("image/emf"), data);
    mime->setData(QStringLiteral("image/x-emf"), data);
    mime->setData(QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\""), data);
    // The clipboard takes ownership of mime, so it must not be deleted here.
    cb->setMimeData(mime);
}

void PutSelectionOnClipboard(const FlexGridModel& grid) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return;
    cb->clear();
    cb->setText(grid.SelectionText());
}

}  // namespace kalvora
