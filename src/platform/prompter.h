#pragma once
// Every message box, input box, file dialog and colour dialog of the program
// goes through one Prompter.  The program uses the Qt implementation
// (qt_prompter_dialog); tests use ScriptedPrompter, which records every
// question and gives the answers the test queued.

#include <QColor>
#include <QString>

#include <optional>

namespace kalvora {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The program's name, the title of a message box that names none of its own.
inline const QString kProgramTitle = QStringLiteral("Kalvora");

struct FileDialogRequest {
    QString title;     // "Open Data(.KVD) ..."
    QString filter;    // "*.KVD"
    QString fileName;  // the name proposed in the dialog
};

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MsgAnswer Message(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                              const QString& title = kProgramTitle, MsgIcon icon = MsgIcon::None) = 0;
    // nullopt when the user cancelled.
    virtual std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    [[nodiscard]] virtual std::optional<QString> OpenFile(const FileDialogRequest& request) = 0;
    [[nodiscard]] virtual std::optional<QString> SaveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QColor> ChooseColour(QColor initial) = 0;
};

}  // namespace kalvora
