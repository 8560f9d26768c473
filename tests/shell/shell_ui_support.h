#pragma once
// Shared set-up of the window tests of the shell: a fresh program state in a
// temporary program folder, a scripted prompter and the main window after
// its Load, and helpers to open the small data file through the menu.

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "platform/clock.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "shell/change_value_window.h"
#include "shell/form_shells_window.h"
#include "shell/data_table_window.h"
#include "shell/main_window.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QMdiArea>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace kalvora::test {

// A clock that runs half a second further at every reading, so pauses end
// at once.
class FastClock : public Clock {
public:
    explicit FastClock(double start = 1000.0) : now_(start) {}
    double SecondsSinceMidnight() override {
        const double t = now_;
        now_ += 0.5;
        if (now_ >= 86400.0) now_ -= 86400.0;
        return t;
    }

private:
    double now_;
};

class ShellUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.ProgramFolder = folder.path();
        main = std::make_unique<MDIForm1>(state, prompter);
        main->exitHandler = [this] { ++exitCalls; };
        main->MakeVisible();
    }
    void TearDown() override {
        main.reset();
        QApplication::processEvents();
    }

    // Copies a fixture into the program folder and returns its path.
    QString CopyFixture(const std::string& name) {
        const auto to = folder.path() / name;
        std::filesystem::copy_file(FixturePath(name), to, std::filesystem::copy_options::overwrite_existing);
        return QString::fromStdString(to.string());
    }

    // File > Open with the chosen file.
    void OpenThroughMenu(const QString& path) {
        prompter.openAnswers.push_back(path);
        main->Action(QStringLiteral("opzFileKalvora"))->trigger();
    }

    // File > Open with the example data set of the repository (20 samples,
    // basalt to rhyolite).
    void OpenExample() {
        const auto to = folder.path() / "basalt-to-rhyolite.KVD";
        std::filesystem::copy_file(SourceDir() / "examples" / "basalt-to-rhyolite.KVD", to,
                                   std::filesystem::copy_options::overwrite_existing);
        OpenThroughMenu(QString::fromStdString(to.string()));
        ASSERT_EQ(state.DataLoaded, kTrue);
    }

    QString OpenSmall() {
        const QString p = CopyFixture("small.KVD");
        OpenThroughMenu(p);
        return p;
    }

    BackGrnd* Data() { return main->ExistingDataWindow(); }
    QMdiSubWindow* DataFrame() { return Data() ? main->SubWindowOf(Data()) : nullptr; }
    bool DataShown() { return DataFrame() && DataFrame()->isVisible(); }

    // The message boxes recorded, as (text, title).
    std::vector<std::pair<QString, QString>> Messages() const {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& r : prompter.records)
            if (r.kind == ScriptedPrompter::Record::Message) out.emplace_back(r.text, r.title);
        return out;
    }

    TempProgramFolder folder;
    AppState state;
    ScriptedPrompter prompter;
    std::unique_ptr<MDIForm1> main;
    int exitCalls = 0;
};

}  // namespace kalvora::test
