#pragma once
// Set-up of the import tests: a fresh state in a temporary program folder, a
// window host that records what the commands ask of the windows, and the
// command runner with a progress window that records its steps.

#include "import/import_commands.h"
#include "operations/elab_dati.h"
#include "platform/scripted_prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace kalvora::test {

class RecordingHost : public WindowHost {
public:
    ScriptedPrompter prompter;
    QString panels[4];
    std::vector<QString> actionsRun;
    // The announcements of a new data set (AppEvents::dataSetInstalled).
    int hookRuns = 0;
    QObject object;

    Prompter& Prompt() override { return prompter; }
    void RegisterWindow(const QString&, WindowFactory) override {}
    QWidget* Window(const QString&) override { return nullptr; }
    QWidget* ExistingWindow(const QString&) const override { return nullptr; }
    void ShowChild(QWidget*, bool) override {}
    void HideChild(QWidget*) override {}
    void FrameFixed(QWidget*) override {}
    void SetPanelText(int n, const QString& text) override {
        if (n >= 1 && n <= 3) panels[n] = text;
    }
    QString PanelText(int n) const override { return n >= 1 && n <= 3 ? panels[n] : QString(); }
    QAction* Action(const QString&) const override { return nullptr; }
    QMenu* Menu(const QString&) const override { return nullptr; }
    bool RunAction(const QString& name) override {
        actionsRun.push_back(name);
        return true;
    }
    bool OnAction(const QString&, std::function<void()>) override { return false; }
    QObject& HostObject() override { return object; }
    // The data window's question before a load replaces the data set.
    int discardQuestions = 0;
    bool discardAnswer = true;
    bool ConfirmDiscardDataSet() override {
        ++discardQuestions;
        return discardAnswer;
    }
};

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.ProgramFolder = folder.path();
        ui.progress.start = [this](const QString& label, int maximum) {
            progressLabel = label;
            progressMaximum = maximum;
            progressSteps.clear();
            progressShown = true;
        };
        ui.progress.step = [this](int v) { progressSteps.push_back(v); };
        ui.hideProgress = [this] { progressShown = false; };
        // The seven column lists, as the plot dialogs and the Operation
        // window hand them over.
        QObject::connect(&state.events, &AppEvents::columnsReplaced, &host.object, [this](const QStringList& names) {
            for (const char* form : {"Form2", "Form3", "Form6"}) columnLists[QString::fromLatin1(form)] = names;
        });
        QObject::connect(&state.events, &AppEvents::dataSetInstalled, &host.object, [this] { ++host.hookRuns; });
    }

    QString Fixture(const std::string& name) {
        const auto to = folder.path() / name;
        std::filesystem::copy_file(FixturePath(name), to, std::filesystem::copy_options::overwrite_existing);
        return QString::fromStdString(to.string());
    }
    QString WriteFile(const std::string& name, const std::string& bytes) {
        WriteFileBytes(folder.path() / name, bytes);
        return QString::fromStdString((folder.path() / name).string());
    }
    std::string Scratch(const char* name) { return ReadFileBytes(folder.data() / name); }

    // File > Import > "file Excel (.XLS)" with the file chosen (nullopt: cancel).
    void ImportXls(const std::optional<QString>& path) {
        host.prompter.openAnswers.push_back(path);
        SpreadsheetImportCommand(state, host, ui);
    }
    void ImportRoc(const std::optional<QString>& path) {
        host.prompter.openAnswers.push_back(path);
        RocImportCommand(state, host, ui);
    }
    void ImportAnalysis(const std::optional<QString>& path) {
        host.prompter.openAnswers.push_back(path);
        AnalysisImportCommand(state, host, ui);
    }
    std::vector<QString> Messages() const { return host.prompter.MessageTexts(); }
    QString Names() const {
        QStringList l;
        for (int e = 1; e <= state.ElementCount; ++e) l.append(state.ElementNames[e]);
        return l.join(u',');
    }
    QString Cell(int r, int c) const { return state.DataGrid.TextMatrix(r, c); }

    TempProgramFolder folder;
    AppState state;
    RecordingHost host;
    ImportUi ui;
    QString progressLabel;
    int progressMaximum = -1;
    std::vector<int> progressSteps;
    bool progressShown = false;
    std::map<QString, QStringList> columnLists;
};

}  // namespace kalvora::test
