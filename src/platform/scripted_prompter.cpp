/*
 * Each question is first appended to records and then answered from the queue for its kind, so a
 * test can check the questions and their order even where no answer was queued. The queues are
 * independent of one another.
 */
#include "platform/scripted_prompter.h"

namespace kalvora {

// The icon is not recorded, and a queued answer is returned without checking it against the
// buttons. With an empty queue, YesNo and YesNoCancel give Cancel; the other button sets give Ok.
MsgAnswer ScriptedPrompter::Message(const QString& text, MsgButtons buttons, const QString& title, MsgIcon) {
    records.push_back({Record::Message, text, title, buttons, {}});
    if (messageAnswers.empty())
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Cancel : MsgAnswer::Ok;
    const MsgAnswer a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

namespace {

// The next queued answer, or nullopt (Cancel) when none is left.
template <typename T>
std::optional<T> NextAnswer(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    // Taken out as a plain value: gcc 12 warns (wrongly) that a copied or
    // moved optional<QString> may be used uninitialised.
    const bool answered = queue.front().has_value();
    // The value has to leave the queue before pop_front destroys it. A queued nullopt is used up
    // too, so it cancels one question only.
    T value = answered ? std::move(*queue.front()) : T();
    queue.pop_front();
    if (!answered) return std::nullopt;
    return value;
}

}  // namespace

std::optional<QString> ScriptedPrompter::Input(const QString& prompt, const QString& title, const QString&) {
    records.push_back({Record::Input, prompt, title, MsgButtons::OkCancel, {}});
    return NextAnswer(inputAnswers);
}

std::optional<QString> ScriptedPrompter::OpenFile(const FileDialogRequest& r) {
    records.push_back({Record::OpenFile, r.fileName, r.title, MsgButtons::OkCancel, r.filter});
    return NextAnswer(openAnswers);
}

std::optional<QString> ScriptedPrompter::SaveFile(const FileDialogRequest& r) {
    records.push_back({Record::SaveFile, r.fileName, r.title, MsgButtons::OkCancel, r.filter});
    return NextAnswer(saveAnswers);
}

// The record's text is the colour's name, such as "#ff0000" for red.
std::optional<QColor> ScriptedPrompter::ChooseColour(QColor initial) {
    records.push_back({Record::Colour, initial.name(), {}, MsgButtons::OkCancel, {}});
    return NextAnswer(colourAnswers);
}

std::vector<QString> ScriptedPrompter::MessageTexts() const {
    std::vector<QString> out;
    for (const auto& r : records)
        if (r.kind == Record::Message) out.push_back(r.text);
    return out;
}

}  // namespace kalvora
