#pragma once
// The Prompter of the running program: Qt message boxes, input boxes, file
// dialogs and the colour dialog, each with the exact texts, titles and
// buttons the caller names.

#include "platform/prompter.h"

#include <QPointer>
#include <QWidget>

namespace kalvora {

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    MsgAnswer Message(const QString& text, MsgButtons buttons, const QString& title, MsgIcon icon) override;
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) override;
    [[nodiscard]] std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    [[nodiscard]] std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<QColor> ChooseColour(QColor initial) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace kalvora
