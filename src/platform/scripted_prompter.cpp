#include "platform/scripted_prompter.h"

namespace kalvora {

MsgAnswer ScriptedPrompter::Message(const QString& text, MsgButtons buttons, const QString& title, MsgIcon) {
    records.push_back({Record::Message, text, title, buttons, {}});
    if (messageAnswers.empty()) return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel
                                          ? MsgAnswer::Cancel
                                          : MsgAnswer::Ok;
    const MsgAnswer a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompter::Input(const QString& prompt, const QString& title, const QString&) {
    records.push_back({Record::Input, prompt, title, MsgButtons::OkCancel, {}});
    if (inputAnswers.empty()) return std::nullopt;
    auto a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompter::OpenFile(const FileDialogRequest& r) {
    records.push_back({Record::OpenFile, r.fileName, r.title, MsgButtons::OkCancel, r.filter});
    if (openAnswers.empty()) return std::nullopt;
    auto a = openAnswers.front();
    openAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompter::SaveFile(const FileDialogRequest& r) {
    records.push_back({Record::SaveFile, r.fileName, r.title, MsgButtons::OkCancel, r.filter});
    if (saveAnswers.empty()) return std::nullopt;
    auto a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
}

std::optional<QColor> ScriptedPrompter::ChooseColour(QColor initial) {
    records.push_back({Record::Colour, initial.name(), {}, MsgButtons::OkCancel, {}});
    if (colourAnswers.empty()) return std::nullopt;
    auto a = colourAnswers.front();
    colourAnswers.pop_front();
    return a;
}

std::vector<QString> ScriptedPrompter::MessageTexts() const {
    std::vector<QString> out;
    for (const auto& r : records)
        if (r.kind == Record::Message) out.push_back(r.text);
    return out;
}

}  // namespace kalvora
