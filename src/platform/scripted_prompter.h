#pragma once
// A Prompter for tests: it records every question with its texts and title
// and answers from queues that the test fills.  A question with an empty
// queue gets the neutral answer (Ok for a message, Cancel for a dialog).

#include "platform/prompter.h"

#include <deque>
#include <vector>

namespace kalvora {

class ScriptedPrompter : public Prompter {
public:
    struct Record {
        enum Kind { Message, Input, OpenFile, SaveFile, Colour } kind;
        QString text;  // message or prompt text; the proposed file name for file dialogs
        QString title;
        MsgButtons buttons = MsgButtons::Ok;
        QString filter;
    };

    MsgAnswer Message(const QString& text, MsgButtons buttons, const QString& title, MsgIcon icon) override;
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) override;
    [[nodiscard]] std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    [[nodiscard]] std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<QColor> ChooseColour(QColor initial) override;

    // Answers, used in order.
    std::deque<MsgAnswer> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QColor>> colourAnswers;

    std::vector<Record> records;
    // Texts of the message boxes only, in order.
    std::vector<QString> MessageTexts() const;
    void ClearRecords() { records.clear(); }
};

}  // namespace kalvora
