#include "platform/qt_prompter_dialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

namespace kalvora {

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The dialog's filter text for a bare pattern such as "*.KVD".
QString NameFilter(const QString& filter) {
    if (filter.isEmpty()) return {};
    if (filter.contains(u'(')) return filter;
    return filter + QStringLiteral(" (") + filter + u')';
}

// Splits a proposed name into the folder to open and the name to preset.
void SplitProposed(const QString& proposed, QString& folder, QString& name) {
    if (proposed.isEmpty()) return;
    QString p = proposed;
    p.replace(u'\\', u'/');
    const QFileInfo fi(p);
    if (p.contains(u'/') && fi.dir().exists()) folder = fi.absolutePath();
    name = fi.fileName();
}

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& r, bool save) {
    QFileDialog dlg(parent, r.title);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The save commands replace a file of the chosen name without asking,
    // and may still add an extension to the name typed here, so the dialog
    // asks nothing about the name as typed.
    if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.filter.isEmpty()) dlg.setNameFilter(NameFilter(r.filter));
    QString folder, name;
    SplitProposed(r.fileName, folder, name);
    if (!folder.isEmpty()) dlg.setDirectory(folder);
    // A wildcard as the proposed name only narrows the listing.
    if (!name.isEmpty() && !name.contains(u'*')) dlg.selectFile(name);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dlg.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return files.front();
}

}  // namespace

MsgAnswer QtPrompter::Message(const QString& text, MsgButtons buttons, const QString& title, MsgIcon icon) {
    QMessageBox box(ToQtIcon(icon), title, text, QMessageBox::NoButton, parent_);
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // A short text ("BAS-01 Selected") would make the box narrower than
    // its title, which the title bar then cuts ("K...ra"): the box is kept
    // as wide as its title and the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int width = box.fontMetrics().horizontalAdvance(title) + 4 * std::max(bar, 16) + 24;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    const int r = box.exec();
    switch (r) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default: break;
    }
    // The close box of a box with an OK button only still means OK.
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

std::optional<QString> QtPrompter::Input(const QString& prompt, const QString& title, const QString& defaultText) {
    bool ok = false;
    const QString s = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return s;
}

std::optional<QString> QtPrompter::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(parent_, request, false);
}

std::optional<QString> QtPrompter::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(parent_, request, true);
}

std::optional<QColor> QtPrompter::ChooseColour(QColor initial) {
    const QColor c = QColorDialog::getColor(initial, parent_);
    if (!c.isValid()) return std::nullopt;
    return c;
}

}  // namespace kalvora
