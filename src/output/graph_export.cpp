#include "output/graph_export.h"

#include "canvas/graph_slots.h"
#include "models/model_files.h"
#include "platform/flex_grid_model.h"
#include "state/app_state.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <fstream>
#include <iterator>
#include <system_error>

namespace kalvora {

QString ProposedGraphFileName(int g) { return QStringLiteral("graph_%1.wmf").arg(g); }

QString GraphSaveName(const QString& chosen) {
    return chosen.endsWith(QStringLiteral(".wmf"), Qt::CaseSensitive) ? chosen : chosen + QStringLiteral(".wmf");
}

std::optional<std::string> ReadPictureFile(const std::filesystem::path& path, QString* error) {
    const QString shown = QString::fromStdString(path.string());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = QStringLiteral("%1 does not exist").arg(shown);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        if (error) *error = QStringLiteral("cannot read %1").arg(shown);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> GraphMetafileBytes(const AppState& state, int g, QString* error) {
    if (!IsGraphSlot(g)) {
        if (error) *error = QStringLiteral("no graph is chosen");
        return std::nullopt;
    }
    if (state.graphs.GraphMetafileValid[static_cast<size_t>(g)] != -1) {
        if (error)
            *error =
                QStringLiteral("the picture of graph %1 was not written completely: redraw the graph first").arg(g);
        return std::nullopt;
    }
    return ReadPictureFile(GraphMetafilePath(state, g), error);
}

bool SavePictureFile(const std::filesystem::path& path, const std::string& bytes, QString* error) {
    return WriteFileReplacing(path, bytes, error);
}

void ClearClipboard() {
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->clear();
}

void PutPictureOnClipboard(const std::string& bytes) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return;
    cb->clear();
    auto* mime = new QMimeData;
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    mime->setData(QStringLiteral("image/emf"), data);
    mime->setData(QStringLiteral("image/x-emf"), data);
    mime->setData(QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\""), data);
    cb->setMimeData(mime);
}

void PutSelectionOnClipboard(const FlexGridModel& grid) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return;
    cb->clear();
    cb->setText(grid.SelectionText());
}

}  // namespace kalvora
