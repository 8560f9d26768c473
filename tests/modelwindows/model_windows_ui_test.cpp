// The Mixing, Isotopic AFC, phase-table and mineral-picker windows through
// the main window: a mixing hyperbola and an isotopic AFC curve on a graph
// of Sr against 87Sr/86Sr made by picks, and the faults they must not have.

#include "shell/shell_ui_support.h"

#include "canvas/graph_window.h"
#include "canvas/graph_window_events.h"
#include "models/model_files.h"
#include "modelwindows/isotopic_afc_window.h"
#include "modelwindows/mineral_picker_window.h"
#include "modelwindows/mixing_window.h"
#include "modelwindows/non_modal_window.h"
#include "modelwindows/spider_models_window.h"
#include "patterns/pattern_plot.h"
#include "modelwindows/style_picker_widget.h"
#include "plots/binary_plot_dialog.h"
#include "state/text_record_file.h"

#include <QComboBox>
#include <QGroupBox>
#include <QStyle>
#include <QTest>

#include <cstdlib>

namespace kalvora::test {
namespace {

// Five isotope samples: a parent P1, an assimilant CA, two end members M1
// and M2, and X5.
const char* const kIsotopes =
    "5,5,1,\r\n"
    "\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"Sr\",\"87Sr/86Sr\",\"Nd\",\"143Nd/144Nd\",\"Rb\",\r\n"
    "\"P1\",1,2,1,350,0.7035,20,0.5129,10,\r\n"
    "\"CA\",3,4,1,250,0.72,30,0.5118,120,\r\n"
    "\"M1\",5,6,1,120,0.7026,10,0.5131,5,\r\n"
    "\"M2\",7,8,1,350,0.715,35,0.512,80,\r\n"
    "\"X5\",2,1,1,200,0.708,15,0.5125,40,\r\n"
    "\"Suite\",2,1\r\n";

// Drives the model windows by menu actions, button clicks and simulated picks, and reads the
// outcome from the shared AppState, the prompter's messages and the curve files on disk. The usual
// path is OpenIsotopes, Plot, Insert, then boxes filled by hand or by Pick, then the OK button
// Command1. A Select button has to be clicked before Pick, because Pick serves only requests that
// are already armed. A successful OK hides the window and raises the graph's model count; a
// refused one leaves one message, the window on screen and the stored values as they were.
class ModelWindowsUiTest : public ShellUiTest {
protected:
    // An ASSERT leaves only this helper and not the test that called it. Records made while
    // loading are dropped at the end, so that message counts in the tests start from zero.
    void OpenIsotopes(const char* text = kIsotopes, const char* name = "isotopes.KVD") {
        const auto path = folder.path() / name;
        WriteFileBytes(path, text);
        OpenThroughMenu(QString::fromStdString(path.string()));
        ASSERT_EQ(state.DataLoaded, kTrue);
        prompter.ClearRecords();
    }
    // Plot > Binary Plot of two columns; answers the slot.
    int Plot(const char* x, const char* y) {
        // The dialog is looked up by its form name after the trigger, since it is the action that
        // brings it up.
        main->Action("opz_binaryPlot")->trigger();
        auto* form2 = qobject_cast<BinaryPlotDialog*>(main->ExistingWindow("Form2"));
        EXPECT_NE(form2, nullptr);
        form2->XList()->setEditText(x);
        form2->YList()->setEditText(y);
        form2->findChild<QPushButton*>("Command6")->click();
        EXPECT_TRUE(Messages().empty());
        prompter.ClearRecords();
        // Drawing leaves the new graph current, so its slot can be read from there.
        return state.graphs.CurrentGraph;
    }
    // The slot number alone is not enough: a closed window can still be a child of the main
    // window, and its slot can be taken again. Closed ones are therefore passed over, and null is
    // answered when no open window has the slot.
    FRMPICTURE* GraphWindow(int g) {
        for (QMdiSubWindow* sub : main->findChildren<QMdiSubWindow*>())
            if (auto* f = qobject_cast<FRMPICTURE*>(sub); f && f->Slot() == g && !f->Model().IsClosed()) return f;
        return nullptr;
    }
    // A click on sample `name` in graph g serving the armed picks, as the
    // graph window announces them to the model windows.
    void Pick(int g, const QString& name) {
        // The hovered graph and sample must stand in the state before ServePicks runs, as it is
        // handed nothing else that names them. One armed button can yield a pick with several
        // values, and each served pick is announced on its own.
        state.graphs.HoverGraph = static_cast<int16_t>(g);
        state.GraphWindow.HoverSampleName = name;
        for (const ServedPick& p : ServePicks(state, 1)) emit state.events.pickServed(p);
    }
    MixingWindow* Mixing() { return qobject_cast<MixingWindow*>(main->ExistingWindow("Form26")); }
    IsotopicAfcWindow* Afc() { return qobject_cast<IsotopicAfcWindow*>(main->ExistingWindow("Form27")); }
    // What counts is the sub-window that frames the form in the main window, not the form itself.
    // A null form, or one without a frame, is reported as not shown, so callers may pass the
    // result of a failed lookup.
    bool Shown(QWidget* w) {
        QMdiSubWindow* sub = w ? main->SubWindowOf(w) : nullptr;
        return sub && sub->isVisible();
    }
    // Insert Model > Mixing (or Isotopic AFC) on graph g.
    void Insert(const char* action, int g) {
        // The action takes no graph argument; the clicked graph in the state tells it where the
        // model goes, so it is set first.
        state.graphs.ClickedGraph = static_cast<int16_t>(g);
        ASSERT_TRUE(main->RunAction(action));
    }
    // Command3 arms the first end member and Command5 the second, and each pick has to follow its
    // own button. Afterwards the four value boxes are filled and the window waits for its OK.
    void MixByPicks(int g) {
        Insert("opzModIso", g);
        ASSERT_NE(Mixing(), nullptr);
        Mixing()->Command3()->click();
        Pick(g, "M1");
        Mixing()->Command5()->click();
        Pick(g, "M2");
    }
    // Gives each box a usable value, so that a test can then spoil exactly one. F from 0.5 to 1 in
    // steps of 0.1 makes six points. Passing "select" leaves the parent open for a pick.
    void AfcInputs(const char* parent = "P1") {
        Afc()->Combo1()->setEditText(parent);
        Afc()->Combo5()->setEditText("CA");
        Afc()->DValue()->setText("1.5");
        Afc()->RValue()->setText("0.3");
        Afc()->From()->setText("0.5");
        Afc()->To()->setText("1");
        Afc()->Step()->setText("0.1");
    }
    // Reads the curve back from the data folder, so the tests check what was written and not a
    // copy in memory. The optional is empty when no curve could be read, hence the ASSERT before
    // each use.
    std::optional<ModelCurve> Curve(int g, int k) {
        return ReadModelCurve(ModelCurveFileName(state.DataFolder(), g, k));
    }
    // Pictures are saved only when the environment variable names a folder; an ordinary run writes
    // none.
    void Shot(QWidget* w, const char* name) {
        if (const char* dir = std::getenv("KALVORA_SCREENSHOT_DIR"))
            w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
};

TEST_F(ModelWindowsUiTest, MixingHyperbolaAndIsotopicAfcByPicks) {
    OpenIsotopes();
    const int g = Plot("Sr", "87Sr/86Sr");
    ASSERT_EQ(g, 1);

    // Mixing: the boxes take the picked samples' values on the graph's axes.
    MixByPicks(g);
    MixingWindow* mix = Mixing();
    ASSERT_TRUE(Shown(mix));
    // The boxes are not numbered in pairs: Text1 and Text3 hold X and Y of end member 1, Text8 and
    // Text6 those of end member 2. M1 has Sr 120 and ratio 0.7026, M2 350 and 0.715.
    EXPECT_EQ(mix->Text1()->text(), "120");
    EXPECT_EQ(mix->Text3()->text(), "0.7026");
    EXPECT_EQ(mix->Text8()->text(), "350");
    EXPECT_EQ(mix->Text6()->text(), "0.715");
    EXPECT_EQ(mix->Picker()->LineColour(), 8388608u);  // navy, the first model's
    // Once the second end member is served the mixing request is off, so a later press on a graph
    // does not overwrite the boxes.
    EXPECT_EQ(state.GraphWindow.picks.PickForMixing, 0);
    Shot(mix, "mixing_window");
    mix->Command1()->click();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0].first.toStdString());
    EXPECT_FALSE(Shown(mix));
    ASSERT_EQ(state.graphs.GraphModelCount[g], 1);
    const auto curve = Curve(g, 1);
    ASSERT_TRUE(curve);
    ASSERT_EQ(curve->steps, 11);
    // f = 0 is end member 2, f = 1 end member 1; X is plain Sr (weights 1),
    // Y weighs each end member by its 86Sr.
    EXPECT_NEAR(curve->values[0], 350, 1e-6);
    // The values hold X and Y in turn, so point i begins at index 2 * i. Index 20 is the X of the
    // last point, i = 10, and index 11 the Y of point 5, where f is 0.5.
    EXPECT_NEAR(curve->values[20], 120, 1e-6);
    // The weights are 11.832 and 34.51; their common factor cancels, which leaves (120 * 0.7026 +
    // 350 * 0.715) / 470 = 0.711834. A plain mean of the two ratios would give 0.7088, so the
    // check tells weighted from unweighted mixing.
    const double b1 = 120 * 0.0986, b2 = 350 * 0.0986, f = 0.5;
    EXPECT_NEAR(curve->values[11], (f * b1 * 0.7026 + (1 - f) * b2 * 0.715) / (f * b1 + (1 - f) * b2), 1e-6);
    // The first index is the model and the second the graph, both counted from 1.
    EXPECT_EQ(state.graphs.GraphModelLineColour[1][g], 8388608);

    // Isotopic AFC by picks on the same graph.
    Insert("opzModIsoAFC", g);
    IsotopicAfcWindow* afc = Afc();
    ASSERT_TRUE(Shown(afc));
    EXPECT_EQ(afc->DLabel()->text(), "D for Sr");
    EXPECT_EQ(afc->DValue()->text(), "nd");
    AfcInputs("select");
    afc->findChild<QPushButton*>("Command3")->click();
    Pick(g, "P1");
    afc->findChild<QPushButton*>("Command4")->click();
    Pick(g, "X5");
    EXPECT_EQ(afc->Combo1()->currentText(), "P1");
    EXPECT_EQ(afc->Combo5()->currentText(), "X5");
    // X5 was picked only to show that the pick arrives in this list. The numbers expected below
    // are for CA, with Sr 250 and ratio 0.72.
    afc->Combo5()->setEditText("CA");
    Shot(afc, "isotopic_afc_window");
    afc->Command1()->click();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0].first.toStdString());
    EXPECT_FALSE(Shown(afc));
    ASSERT_EQ(state.graphs.GraphModelCount[g], 2);
    const auto afcCurve = Curve(g, 2);
    ASSERT_TRUE(afcCurve);
    EXPECT_EQ(afcCurve->steps, 6);                       // F = 1 down to 0.5
    // With z = (0.3 + 1.5 - 1) / (0.3 - 1) = -1.142857, the parent's share is 0.9^1.142857 =
    // 0.886555 and the assimilant adds 0.267857 * (1 - 0.886555) = 0.030387. Their sum times 350
    // is 320.93.
    EXPECT_NEAR(afcCurve->values[2], 320.929741, 1e-6);  // F = 0.9
    // The assimilant supplies 1 - 0.886555 / 0.916942 = 0.03314 of the Sr, which moves the ratio
    // that part of the way from 0.7035 to 0.72: 0.7035 + 0.03314 * 0.0165 = 0.704047.
    EXPECT_NEAR(afcCurve->values[3], 0.704047, 1e-6);
    EXPECT_EQ(state.graphs.LastC0[g], "P1");
    // Still the placeholder after both runs: the end members picked for mixing are not remembered
    // as the graph's C1.
    EXPECT_EQ(state.graphs.LastC1[g], "select");
    EXPECT_EQ(state.graphs.GraphModelLineColour[2][g], static_cast<int32_t>(MakeColorRef(0, 128, 0)));

    // Change Model of the AFC curve: R takes description line 1 whole.
    const auto d = ReadModelDescription(ModelExplainFileName(state.DataFolder(), g, 2));
    ASSERT_TRUE(d);
    // The refills are kept by form name. The entry is counted first because operator[] would
    // insert an empty one for an absent name, and calling an empty function throws.
    ASSERT_TRUE(state.models.changeModelRefill.count("Form27"));
    ASSERT_TRUE(state.models.changeModelRefill["Form27"](g, 2, *d));
    EXPECT_EQ(afc->RValue()->text(), " .3 ");
    EXPECT_EQ(afc->Combo1()->currentText(), "P1");
    EXPECT_EQ(afc->DValue()->text(), "1.5");
    EXPECT_TRUE(Shown(afc));
}

TEST_F(ModelWindowsUiTest, ExampleDataMixingAndIsotopicAfcByPicks) {
    OpenExample();
    prompter.ClearRecords();
    const int g = Plot("Sr", "87Sr/86Sr");
    ASSERT_TRUE(IsGraphSlot(g));
    // A hyperbola between the first basalt and the last rhyolite.
    Insert("opzModIso", g);
    ASSERT_TRUE(Shown(Mixing()));
    Mixing()->Command3()->click();
    Pick(g, "BAS-01");
    Mixing()->Command5()->click();
    Pick(g, "RHY-04");
    // The value depends on the example data, so the test asks only that the pick replaced the
    // opener's "nd".
    EXPECT_NE(Mixing()->Text1()->text(), "nd");
    Mixing()->Command1()->click();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0].first.toStdString());
    ASSERT_EQ(state.graphs.GraphModelCount[g], 1);
    const auto mix = Curve(g, 1);
    ASSERT_TRUE(mix);
    EXPECT_EQ(mix->steps, 11);
    // An isotopic AFC curve from the basalt with the rhyolite assimilated.
    Insert("opzModIsoAFC", g);
    AfcInputs("select");
    Afc()->findChild<QPushButton*>("Command3")->click();
    Pick(g, "BAS-01");
    Afc()->findChild<QPushButton*>("Command4")->click();
    Pick(g, "RHY-04");
    Afc()->Command1()->click();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0].first.toStdString());
    ASSERT_EQ(state.graphs.GraphModelCount[g], 2);
    const auto afc = Curve(g, 2);
    ASSERT_TRUE(afc);
    EXPECT_EQ(afc->steps, 6);
    // Both curves are drawn into the graph's metafile with the samples.
    EXPECT_TRUE(std::filesystem::exists(state.DataFolder() / ("g10" + std::to_string(g) + ".wmf")));
    Shot(GraphWindow(g), "example_graph_with_models");
}

TEST_F(ModelWindowsUiTest, ChangedMixingModelKeepsItsOwnWeights) {
    OpenIsotopes();
    const int g = Plot("Sr", "87Sr/86Sr");
    MixByPicks(g);
    Mixing()->Command1()->click();
    ASSERT_EQ(state.graphs.GraphModelCount[g], 1);
    const auto before = Curve(g, 1);
    // Later picks of another pair, then Change Model of model 1.
    state.GraphWindow.picks.PickedC1 = "P1";
    state.GraphWindow.picks.PickedC2 = "CA";
    const auto d = ReadModelDescription(ModelExplainFileName(state.DataFolder(), g, 1));
    ASSERT_TRUE(d);
    ASSERT_TRUE(state.models.changeModelRefill["Form26"](g, 1, *d));
    // The refill is called directly here, so the change request is set by hand. Without these two
    // values the OK would add a second model instead of replacing the first.
    state.ChangeModelMode = -1;
    state.models.ModelToChange = 1;
    // Compared as a number and not as text, since a refilled box can carry the blanks and spelling
    // of the stored description.
    EXPECT_EQ(LeadingNumber(Mixing()->Text1()->text()), 120);
    Mixing()->Command1()->click();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(state.graphs.GraphModelCount[g], 1);  // replaced, not added
    const auto after = Curve(g, 1);
    ASSERT_TRUE(before && after);
    // Exact equality is meant. The last picks now name P1 and CA, with Sr 350 and 250; weights
    // taken from them instead of from M1 and M2 would shift the Y values.
    EXPECT_EQ(after->values, before->values);
}

TEST_F(ModelWindowsUiTest, WindowsWorkForTheirOwnGraph) {
    OpenIsotopes();
    const int g1 = Plot("Sr", "87Sr/86Sr");
    const int g2 = Plot("Rb", "Nd");
    ASSERT_EQ(g2, 2);
    // Mixing opened for graph 1; an end member picked on graph 2 brings its
    // values in graph 1's columns.
    Insert("opzModIso", g1);
    Mixing()->Command3()->click();
    Pick(g2, "M1");
    // In graph 2's own columns M1 would give Rb 5 and Nd 10. The boxes must show Sr 120 and 0.7026
    // because the window belongs to graph 1, wherever the sample was pressed.
    EXPECT_EQ(Mixing()->Text1()->text(), "120");
    EXPECT_EQ(Mixing()->Text3()->text(), "0.7026");
    Mixing()->Command5()->click();
    Pick(g2, "M2");
    // The mouse passes over graph 2 before the Plot.
    state.graphs.CurrentGraph = static_cast<int16_t>(g2);
    Mixing()->Command1()->click();
    EXPECT_EQ(state.graphs.GraphModelCount[g1], 1);
    EXPECT_EQ(state.graphs.GraphModelCount[g2], 0);

    // Once graph 1 is closed the window refuses, and adds nothing anywhere.
    Insert("opzModIso", g1);
    GraphWindow(g1)->close();
    // Lets pending events of the closing run before the window is asked again.
    QApplication::processEvents();
    prompter.ClearRecords();
    Mixing()->Command1()->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.contains("closed"));
    Mixing()->Command3()->click();
    EXPECT_EQ(Messages().size(), 2u);
    // The refused Select must arm nothing; an armed request would be served by the next press on
    // graph 2, for a window whose graph is gone.
    EXPECT_EQ(state.GraphWindow.picks.PickC1, 0);
    EXPECT_EQ(state.graphs.GraphModelCount[g2], 0);
}

TEST_F(ModelWindowsUiTest, NoTwentySixthModelFromAServedPick) {
    OpenIsotopes();
    const int g = Plot("Sr", "87Sr/86Sr");
    MixByPicks(g);
    // The graph fills to 25 while the window is open.
    state.graphs.GraphModelCount[g] = 25;
    // The colour 77 marks the last permitted model. A run that went ahead and clamped its number
    // to 25 would overwrite it.
    state.graphs.GraphModelLineColour[kMaxModelsPerGraph][g] = 77;
    Mixing()->Command1()->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "more than 25 models are not allowed");
    EXPECT_EQ(state.graphs.GraphModelCount[g], 25);
    EXPECT_EQ(state.graphs.GraphModelLineColour[kMaxModelsPerGraph][g], 77);
    EXPECT_TRUE(Shown(Mixing()));
    // The Isotopic AFC window likewise.
    state.graphs.GraphModelCount[g] = 24;
    // The window is opened at 24, where one more model is still permitted, and the count rises to
    // 25 behind it. That way it is the OK, and not the opening, that has to notice the limit.
    Insert("opzModIsoAFC", g);
    AfcInputs();
    state.graphs.GraphModelCount[g] = 25;
    prompter.ClearRecords();
    Afc()->Command1()->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "more than 25 models are not allowed");
    EXPECT_EQ(state.graphs.GraphModelCount[g], 25);
}

TEST_F(ModelWindowsUiTest, MixingAxisFailuresAddNoModel) {
    OpenIsotopes();
    const int g = Plot("Sr", "87Sr/86Sr");
    MixByPicks(g);
    // A missing Sr in an end member: the Y weight would be negative.
    state.SampleValues(4, 1) = kMissingValue;
    // The changed cell is sample 4, column 1: the Sr of M2. The box still shows 350 from the pick,
    // so only a run that fetches its Y weights from the data table can fail here, and the failure
    // must come before the model is counted.
    Mixing()->Command1()->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "I'm not able to process Y axis");
    EXPECT_EQ(state.graphs.GraphModelCount[g], 0);
    EXPECT_TRUE(Shown(Mixing()));
}

TEST_F(ModelWindowsUiTest, MixingAndIsotopicAfcTakeOnlyWholeNumbersAndKnownSamples) {
    OpenIsotopes();
    const int g = Plot("Sr", "87Sr/86Sr");
    struct Case {
        bool mixing;
        // Each fault looks its window up when it is called and not when the table is built,
        // because the windows are opened inside the loop.
        std::function<void()> fault;
        const char* message;
    };
    const Case cases[] = {
        {true, [&] { Mixing()->Text1()->setText("0,7"); }, "An Error Occurred: 0,7 is not a number (X1)"},
        {true, [&] { Mixing()->Text6()->setText(""); }, "An Error Occurred: an empty box is not a number (Y2)"},
        {false, [&] { Afc()->RValue()->setText("0,3"); }, "An Error Occurred: 0,3 is not a number (R: R value)"},
        {false, [&] { Afc()->DValue()->setText("abc"); }, "An Error Occurred: abc is not a number (D)"},
        {false, [&] { Afc()->Step()->setText("0.1.1"); }, "An Error Occurred: 0.1.1 is not a number (F: Step)"},
        {false, [&] { Afc()->Combo5()->setEditText("select"); },
         "An Error Occurred: no sample of the data set is named \"select\" (Assimilant CA)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The picks refill the four mixing boxes and AfcInputs sets its seven, so the fault of the
        // case before is gone and each case has just one.
        if (c.mixing) {
            MixByPicks(g);
        } else {
            Insert("opzModIsoAFC", g);
            AfcInputs();
        }
        c.fault();
        // The text "before" and the colour read next are compared after the click. They show that
        // the check of the boxes comes ahead of any storing, so a refused OK leaves no half-stored
        // model.
        state.graphs.LastC0[g] = "before";
        const int32_t colour = state.graphs.GraphModelLineColour[1][g];
        // Cleared after the window is filled, so that the one message counted below is that of the
        // OK.
        prompter.ClearRecords();
        (c.mixing ? Mixing()->Command1() : Afc()->Command1())->click();
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].first, QString::fromLatin1(c.message));
        EXPECT_EQ(state.graphs.GraphModelCount[g], 0);
        EXPECT_EQ(state.graphs.LastC0[g], "before");
        EXPECT_EQ(state.graphs.GraphModelLineColour[1][g], colour);
        EXPECT_TRUE(Shown(c.mixing ? static_cast<QWidget*>(Mixing()) : Afc()));
    }
    // "nd", the opener's text of the D box, still reads 0.
    Insert("opzModIsoAFC", g);
    AfcInputs();
    Afc()->DValue()->setText("nd");
    prompter.ClearRecords();
    Afc()->Command1()->click();
    // ModelD counts from 1; entry 1 belongs to the single D box of this window.
    EXPECT_EQ(state.models.ModelD[1], 0.0f);
}

TEST_F(ModelWindowsUiTest, IsotopicAfcListsAndAnUnknownParent) {
    OpenIsotopes();
    Plot("Sr", "87Sr/86Sr");
    Insert("opzModIsoAFC", 1);
    ASSERT_EQ(Afc()->Combo1()->count(), 5);
    // Another data set: the lists hold its names only.
    OpenIsotopes(
        "5,1,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"Sr\",\"87Sr/86Sr\",\"Nd\",\"143Nd/144Nd\",\"Rb\",\r\n"
        "\"Z9\",1,2,1,300,0.705,20,0.5129,10,\r\n",
        "other.KVD");
    // The window already exists from the first data set, so this shows that loading refills its
    // lists instead of adding to them: one name, where five stood before.
    ASSERT_EQ(Afc()->Combo1()->count(), 1);
    EXPECT_EQ(Afc()->Combo5()->itemText(0), "Z9");
    const int g = Plot("Sr", "87Sr/86Sr");
    Insert("opzModIsoAFC", g);
    AfcInputs("P1");  // no sample of this data set
    // Read before the click, because plotting has already given the graph its starting value and
    // the refusal must leave that value as it is.
    const QString lastC0 = state.graphs.LastC0[g];
    Afc()->Command1()->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.contains("\"P1\"")) << Messages()[0].first.toStdString();
    EXPECT_EQ(state.graphs.GraphModelCount[g], 0);
    EXPECT_EQ(state.graphs.LastC0[g], lastC0);
    EXPECT_TRUE(Shown(Afc()));
    // The space bar in a box runs the same OK, and is not typed.
    QTest::keyClick(Afc()->Combo1(), Qt::Key_Space);
    // The records are not cleared in between. A second message equal to the first shows that the
    // key ran the same check on the same text.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1].first, Messages()[0].first);
    EXPECT_EQ(Afc()->Combo1()->currentText(), "P1");
}

TEST_F(ModelWindowsUiTest, SelectButtonsOfIsotopicAfcClearTheMixingPick) {
    OpenIsotopes();
    const int g = Plot("Sr", "87Sr/86Sr");
    Insert("opzModIso", g);
    Mixing()->Command3()->click();
    Mixing()->Command2()->click();  // Cancel leaves the pick armed
    EXPECT_EQ(state.GraphWindow.picks.PickForMixing, kTrue);
    Insert("opzModIsoAFC", g);
    Afc()->findChild<QPushButton*>("Command3")->click();
    // If the mixing request stayed armed, the press on M2 below would be served to the Mixing
    // window as well. Its box must keep "nd" while Combo1 takes the name.
    EXPECT_EQ(state.GraphWindow.picks.PickForMixing, 0);
    EXPECT_EQ(state.GraphWindow.picks.PickC1, 0);
    Pick(g, "M2");
    EXPECT_EQ(Afc()->Combo1()->currentText(), "M2");
    EXPECT_EQ(Mixing()->Text1()->text(), "nd");
}

TEST_F(ModelWindowsUiTest, PhaseTableAndMineralPicker) {
    OpenIsotopes();
    const int g = Plot("Sr", "Rb");
    auto* table = qobject_cast<NonModalWindow*>(main->Window("Form17"));
    ASSERT_NE(table, nullptr);
    // The test plays the part of a graph with two model elements. Names count from 1 while the
    // table's labels count from 0, so element 1 is named by label 0.
    state.graphs.GraphModelElementCount[g] = 2;
    state.operations.models.ModelElementNames[1] = "Sr";
    state.operations.models.ModelElementNames[2] = "Rb";
    table->ShowFor(g);
    // The phase count's box shows its whole "select", its label whole too.
    {
        auto* label = table->findChild<QLabel*>("Label6");
        ASSERT_NE(label, nullptr);
        // Widths are measured with the font in use at run time, so the check holds whatever the
        // display's font and scaling.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance("Number of phase"));
        table->adjustSize();
        QComboBox* count = table->Combo1();
        // The text is not the whole width of the box: the drop-down arrow takes its own share,
        // estimated by the style's scroll bar extent.
        EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance("select") +
                                      count->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    // Five phases typed, then three chosen: the boxes of columns 4 and 5 are
    // hidden, not cleared, and still count.
    table->Combo1()->setEditText("5");
    // Setting the text does not run the choice, so the handler is called by hand, here and after
    // the later change to three.
    table->Combo1Click();
    // Box takes the phase first, from 1, and then the row, from 0. Rows 0 and 1 hold the phase's
    // two fractions and the K values start at row 2, so row 3 is the K of element 2 and row 4
    // would need a third element.
    EXPECT_TRUE(table->Box(5, 3)->isVisible());
    EXPECT_FALSE(table->Box(6, 0)->isVisible());
    EXPECT_FALSE(table->Box(1, 4)->isVisible());  // no third element
    EXPECT_EQ(table->KLabel(0)->text(), "K-Sr");
    EXPECT_EQ(table->KLabel(1)->text(), "K-Rb");
    EXPECT_FALSE(table->KLabel(2)->isVisible());
    table->Box(5, 0)->setText("0.5");
    table->Box(5, 1)->setText("0.25");
    table->Box(5, 3)->setText("2");
    table->Box(1, 2)->setText("0,3");
    table->Combo1()->setEditText("3");
    table->Combo1Click();
    EXPECT_FALSE(table->Box(5, 3)->isVisible());
    EXPECT_EQ(table->Box(5, 3)->text(), "2");
    Shot(table, "non_modal_window");
    // A K of "0,3" is no number: the OK refuses, naming it, stores nothing
    // and keeps the table.
    prompter.ClearRecords();
    QTest::keyClick(table->Box(2, 2), Qt::Key_Space);  // the space bar is the OK
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "An Error Occurred: 0,3 is not a number (K row 1, phase 1)");
    EXPECT_TRUE(Shown(table));
    // With the figures of phase 5 this would be 1 if anything had been stored. It is still 0, so
    // the boxes are read completely before the first result is written.
    EXPECT_EQ(state.models.NonModalD0[2], 0.0f);
    prompter.ClearRecords();
    table->Box(1, 2)->setText("0");
    QTest::keyClick(table->Box(2, 2), Qt::Key_Space);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(table->Box(2, 2)->text(), "0");
    EXPECT_FALSE(Shown(table));
    // Only the hidden phase 5 contributes to element 2: fraction 0.5 * K 2 gives 1 for NonModalD0,
    // and 0.25 * 2 gives 0.5 for NonModalP. Leaving out hidden phases would make both 0.
    EXPECT_FLOAT_EQ(state.models.NonModalD0[2], 1.0f);
    EXPECT_FLOAT_EQ(state.models.NonModalP[2], 0.5f);
    EXPECT_FLOAT_EQ(state.models.NonModalD0[1], 0.0f);

    // Seven elements: more than the table's rows.
    state.graphs.GraphModelElementCount[g] = 7;
    // The 9 is a marker: the OK must refuse seven elements before it recomputes this entry.
    state.models.NonModalD0[2] = 9;
    table->ShowFor(g);
    table->Command1()->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.contains("6"));
    EXPECT_EQ(state.models.NonModalD0[2], 9);
    EXPECT_TRUE(Shown(table));

    // The mineral picker names the phase clicked.
    table->PhaseNameClick(2);
    // The click on the phase name brings the picker up, so it is looked up only now. It is hidden
    // and not destroyed after a choice, and the same pointer serves the second phase below.
    auto* picker = qobject_cast<MineralPickerWindow*>(main->ExistingWindow("Form18"));
    ASSERT_TRUE(Shown(picker));
    Shot(picker, "mineral_picker");
    picker->Button(0)->click();
    EXPECT_EQ(table->PhaseName(2)->text(), "Olivine");
    EXPECT_FALSE(Shown(picker));
    table->PhaseNameClick(7);
    // The picker now works for phase 7. Phase 2 must keep "Olivine", so the phase is taken anew
    // from each click on a name.
    picker->Button(39)->click();
    EXPECT_EQ(table->PhaseName(7)->text(), "...");
    EXPECT_EQ(table->PhaseName(2)->text(), "Olivine");
}

TEST_F(ModelWindowsUiTest, SpiderModelsOnAnReeGraph) {
    // Two samples with the 15 REE and Sr.
    static const char* ree[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
                                "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};
    // The first record counts 16 columns, 2 samples and 0 suites. The columns are the 15 REE
    // followed by Sr, and each sample line must supply as many values.
    std::string text = "16,2,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",";
    for (const char* r : ree) text += std::string("\"") + r + "\",";
    text += "\"Sr\",\r\n";
    for (const char* name : {"A", "B"}) {
        text += std::string("\"") + name + "\",3,2,1,";
        for (int i = 0; i < 15; ++i) text += (name[0] == 'A' ? "3.5," : "40,");
        text += "300,\r\n";
    }
    // Despite its name the helper loads any table text; it writes the file before it returns, so
    // passing the string's own buffer is enough.
    OpenIsotopes(text.c_str(), "ree.KVD");
    ReePlotRequest r;
    r.entries = {"A", "B"};
    r.countLabel = "2";
    r.tableText = "COND-Haskin et al.(1968)";
    const int g = PlotReeGraph(state, r, prompter);
    ASSERT_GE(g, 1);
    prompter.ClearRecords();
    Insert("opzSpidermodels", g);
    auto* spider = qobject_cast<SpiderModelsWindow*>(main->ExistingWindow("Form28"));
    ASSERT_TRUE(Shown(spider));
    EXPECT_EQ(spider->Combo6()->currentText(), "Select Model");
    EXPECT_EQ(spider->Picker()->LineColour(), MakeColorRef(255, 0, 0));
    EXPECT_EQ(spider->DLabel(1)->text(), "D for La");
    // The boxes count from 1 for La to 15 for Lu. Numbers 0 and 16 exist too, but name no element
    // of this graph and stay hidden.
    EXPECT_TRUE(spider->DBox(15)->isVisible());
    EXPECT_FALSE(spider->DBox(0)->isVisible());
    EXPECT_FALSE(spider->DBox(16)->isVisible());
    EXPECT_FALSE(spider->ParentFrame()->isVisible());
    spider->Combo6()->setEditText("AFC");
    spider->Combo6Click();
    // Each choice sets the frames afresh: AFC needs the R value, and FC must hide it again while
    // showing the parent.
    EXPECT_TRUE(spider->RFrame()->isVisible());
    spider->Combo6()->setEditText("FC");
    spider->Combo6Click();
    EXPECT_TRUE(spider->ParentFrame()->isVisible());
    EXPECT_FALSE(spider->RFrame()->isVisible());
    EXPECT_EQ(spider->Combo1()->count(), 2);
    spider->Combo1()->setEditText("B");
    spider->FValue()->setText("0.5");
    // Each visible D has to be a number before the OK goes through, so they are filled here and
    // the loop below can spoil one box at a time.
    for (int i = 1; i <= 15; ++i) spider->DBox(i)->setText("0");
    // A D or an F that is not wholly a number: refused, naming the box,
    // nothing stored, the window kept.
    for (const auto& [box, text, message] :
         {std::tuple{spider->DBox(3), "0,5", "An Error Occurred: 0,5 is not a number (D for Pr)"},
          std::tuple{spider->DBox(15), "Text1", "An Error Occurred: Text1 is not a number (D for Lu)"},
          std::tuple{spider->FValue(), "0.5F", "An Error Occurred: 0.5F is not a number (F)"}}) {
        // Kept and put back at the end of the round, so that a fault does not carry over and
        // produce the wrong message in the next one.
        const QString before = box->text();
        box->setText(text);
        // Pr is the third element. The marker 7 would turn to 0 if a refused OK had already stored
        // the D values.
        state.models.ModelD[3] = 7;
        prompter.ClearRecords();
        spider->Command1()->click();
        ASSERT_EQ(Messages().size(), 1u) << text;
        EXPECT_EQ(Messages()[0].first, message);
        EXPECT_TRUE(Shown(spider));
        EXPECT_EQ(state.graphs.GraphSpiderModelCount[g], 0);
        EXPECT_EQ(state.models.ModelD[3], 7.0f);
        box->setText(before);
    }
    prompter.ClearRecords();
    Shot(spider, "spider_models_window");
    QTest::keyClick(spider->FValue(), Qt::Key_Space);  // the space bar is the OK, and is not typed
    EXPECT_EQ(spider->FValue()->text(), "0.5");
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0].first.toStdString());
    EXPECT_FALSE(Shown(spider));
    EXPECT_EQ(state.graphs.GraphSpiderModelCount[g], 1);
    EXPECT_EQ(state.models.ModelD[1], 0.0f);

    // On a graph that is not an REE graph OK only hides.
    const int xy = Plot("Sr", "La");
    Insert("opzSpidermodels", xy);
    EXPECT_FALSE(spider->DBox(1)->isVisible());
    spider->Combo6()->setEditText("FC");
    spider->Command1()->click();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(Shown(spider));
    // Counts are kept by graph: the OK on this one adds nothing here, and the model on the REE
    // graph stays.
    EXPECT_EQ(state.graphs.GraphSpiderModelCount[xy], 0);
    EXPECT_EQ(state.graphs.GraphSpiderModelCount[g], 1);
}

// Each pick a press on a graph serves goes into the control of the window
// that asked for it, and into no other.
TEST_F(ModelWindowsUiTest, EachServedPickReachesItsOwnControlOnly) {
    OpenIsotopes();
    struct Control {
        const char* form;
        const char* name;
    };
    // The whole list is read after each pick, so a name landing in a second control is noticed as
    // well as one that fails to arrive.
    const Control kControls[] = {
        {"Form12", "Combo1"},  {"Form12", "Combo5"},  {"Form12", "Combo8"}, {"Form12", "Combo7"}, {"Form12", "Combo9"},
        {"Form12", "Combo10"}, {"Form12", "Combo11"}, {"Form27", "Combo1"}, {"Form27", "Combo5"}, {"Form26", "Text1"},
        {"Form26", "Text3"},   {"Form26", "Text8"},   {"Form26", "Text6"},
    };
    auto widget = [&](const Control& c) -> QWidget* {
        QWidget* form = main->Window(c.form);
        return form ? form->findChild<QWidget*>(c.name) : nullptr;
    };
    // A control that cannot be found answers a text of its own, not an empty one. It then turns up
    // among the filled controls and fails the comparison instead of passing unnoticed.
    auto text = [&](const Control& c) {
        QWidget* w = widget(c);
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        return QStringLiteral("<no such control>");
    };
    auto clear = [&](const Control& c) {
        QWidget* w = widget(c);
        if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setEditText(QString());
        else if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(QString());
    };
    struct Case {
        PickRole role;
        // What each control shows afterwards, as "Form.Control=text".
        QStringList filled;
    };
    const Case kCases[] = {
        {PickRole::C0, {"Form12.Combo1=P1"}},
        {PickRole::CA, {"Form12.Combo5=P1"}},
        {PickRole::C1, {"Form12.Combo8=P1"}},
        {PickRole::C2, {"Form12.Combo7=P1"}},
        {PickRole::Cr, {"Form12.Combo9=P1"}},
        {PickRole::Cw, {"Form12.Combo10=P1"}},
        {PickRole::Cz, {"Form12.Combo11=P1"}},
        {PickRole::IsotopicC0, {"Form27.Combo1=P1"}},
        {PickRole::IsotopicCA, {"Form27.Combo5=P1"}},
        {PickRole::MixingC1, {"Form26.Text1=350", "Form26.Text3=0.7035"}},
        {PickRole::MixingC2, {"Form26.Text8=350", "Form26.Text6=0.7035"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.filled.join(u' ').toStdString());
        for (const Control& k : kControls) clear(k);
        // The event is sent directly, with no request armed and no graph hovered, so only its
        // delivery is tested. The mixing roles use the two values, 350 and 0.7035, the others the
        // sample name.
        emit state.events.pickServed({c.role, QStringLiteral("P1"), QStringLiteral("350"), QStringLiteral("0.7035")});
        // Filled in the order of kControls, and the lists are compared in order. An expected list
        // with two entries must follow that order, Text8 before Text6 for instance.
        QStringList filled;
        for (const Control& k : kControls)
            if (const QString t = text(k); !t.isEmpty()) filled << QStringLiteral("%1.%2=%3").arg(k.form, k.name, t);
        EXPECT_EQ(filled, c.filled);
        // The window that took the pick is shown.
        QWidget* form = main->ExistingWindow(c.filled.first().section(u'.', 0, 0));
        EXPECT_TRUE(Shown(form));
    }
    EXPECT_TRUE(Messages().empty()) << "the graph window says what was picked, not the model windows";
}

}  // namespace
}  // namespace kalvora::test
