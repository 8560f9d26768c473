// The program's events outlive the windows and the main window that listen
// to them: each connection ends with what made it, so an event emitted
// afterwards reaches nothing that is gone.

#include "shell/shell_ui_support.h"

#include "operations/elab_dati.h"
#include "operations/operation_window.h"

#include <QComboBox>

#include <string>
#include <utility>
#include <vector>

namespace kalvora::test {
namespace {

using AppEventsUiTest = ShellUiTest;

// Whether anything listens to each event, by name.
std::vector<std::pair<std::string, bool>> Listened(const AppEvents& e) {
    return {
        {"dataSetInstalled", e.HasListener(&AppEvents::dataSetInstalled)},
        {"columnAdded", e.HasListener(&AppEvents::columnAdded)},
        {"columnsReplaced", e.HasListener(&AppEvents::columnsReplaced)},
        {"pickerChanged", e.HasListener(&AppEvents::pickerChanged)},
        {"columnPicked", e.HasListener(&AppEvents::columnPicked)},
        {"hideForm", e.HasListener(&AppEvents::hideForm)},
        {"openModelWindow", e.HasListener(&AppEvents::openModelWindow)},
        {"graphWindowCreated", e.HasListener(&AppEvents::graphWindowCreated)},
        {"graphMouseButton", e.HasListener(&AppEvents::graphMouseButton)},
        {"graphDoubleClicked", e.HasListener(&AppEvents::graphDoubleClicked)},
        {"highlightPattern", e.HasListener(&AppEvents::highlightPattern)},
        {"pickServed", e.HasListener(&AppEvents::pickServed)},
        {"logLogSizeChanged", e.HasListener(&AppEvents::logLogSizeChanged)},
        {"drawModelCurves", e.HasListener(&AppEvents::drawModelCurves)},
        {"runCipw", e.HasListener(&AppEvents::runCipw)},
        {"openEuAnomaly", e.HasListener(&AppEvents::openEuAnomaly)},
        {"appendReeRatio", e.HasListener(&AppEvents::appendReeRatio)},
    };
}

void EmitEveryEvent(AppEvents& e, Prompter& prompter) {
    emit e.dataSetInstalled();
    emit e.columnAdded(QStringLiteral("(MgO^2)"), ColumnLists::All);
    emit e.columnsReplaced({QStringLiteral("SiO2")});
    emit e.pickerChanged();
    emit e.columnPicked(QStringLiteral("Elabora1"), QStringLiteral("SiO2"));
    emit e.hideForm(QStringLiteral("Form2"));
    emit e.openModelWindow(QStringLiteral("Form26"), 1);
    emit e.graphWindowCreated(1);
    emit e.graphMouseButton();
    emit e.graphDoubleClicked(GraphDoubleClick::XYOptions, 1);
    emit e.highlightPattern(1, 1);
    emit e.pickServed({PickRole::C0, QStringLiteral("BAS1"), QString(), QString()});
    emit e.logLogSizeChanged();
    emit e.drawModelCurves(1, prompter);
    emit e.runCipw();
    emit e.openEuAnomaly(QString());
    emit e.appendReeRatio(QString(), QStringLiteral("LaSm"));
}

TEST_F(AppEventsUiTest, EveryListenerOfTheMainWindowAndItsWindowsEndsWithIt) {
    OpenSmall();
    // The windows that listen from their making.
    for (const char* form : {"Form2", "Form3", "Form4", "Form6", "Form13", "Form34"})
        ASSERT_NE(main->Window(QString::fromLatin1(form)), nullptr) << form;
    for (const auto& [name, listened] : Listened(state.events)) EXPECT_TRUE(listened) << name;
    // Change Model's ways into the three windows that make models.
    EXPECT_EQ(state.models.changeModelRefill.size(), 3u);

    main.reset();
    QApplication::processEvents();
    for (const auto& [name, listened] : Listened(state.events)) EXPECT_FALSE(listened) << name;
    EXPECT_TRUE(state.models.changeModelRefill.empty());
    // The state goes on; what it announces now reaches nothing.
    EmitEveryEvent(state.events, prompter);
    ElabDatiObj(state).AxA(prompter, QStringLiteral("MgO"));
    EXPECT_EQ(state.ElementNames[state.ElementCount], "(MgO^2)");
}

TEST_F(AppEventsUiTest, AClosedOperationWindowHearsNothingAndItsSuccessorHearsEachColumnOnce) {
    OpenSmall();
    main->Action(QStringLiteral("opzElabInput"))->trigger();
    QPointer<OperationWindow> w = qobject_cast<OperationWindow*>(main->ExistingWindow(QStringLiteral("Form6")));
    ASSERT_FALSE(w.isNull());
    main->SubWindowOf(w)->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w.isNull());
    // A column added, the lists replaced and a pick for its list while the
    // window is gone.
    ElabDatiObj(state).AxA(prompter, QStringLiteral("MgO"));
    emit state.events.columnsReplaced({QStringLiteral("SiO2")});
    emit state.events.columnPicked(QStringLiteral("Elabora1"), QStringLiteral("SiO2"));

    main->Action(QStringLiteral("opzElabInput"))->trigger();
    w = qobject_cast<OperationWindow*>(main->ExistingWindow(QStringLiteral("Form6")));
    ASSERT_FALSE(w.isNull());
    // It lists the columns of the data set as it is made, then each new one once.
    ListColumnEverywhere(state, QStringLiteral("(SiO2^2)"));
    QStringList items;
    for (int i = 0; i < w->ListA()->count(); ++i) items << w->ListA()->itemText(i);
    EXPECT_EQ(items, (QStringList{"SiO2", "MgO", "Rb", "(MgO^2)", "(SiO2^2)"}));
}

}  // namespace
}  // namespace kalvora::test
