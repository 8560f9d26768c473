// The Models window on the example data: an FC curve put on a graph by the
// popup's "Models Generator", changed and cleared; the window's rules (the
// graph it works for, the 25-model and D-row limits, the D texts, the
// default colours, the space bar) and the model-parameter panel.

#include "shell/shell_ui_support.h"

#include "canvas/canvas_test_util.h"
#include "canvas/graph_window.h"
#include "modelwindows/model_target.h"
#include "modelwindows/models_window.h"
#include "modelwindows/style_picker_widget.h"
#include "operations/elab_dati.h"
#include "plots/binary_plot.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>

namespace kalvora::test {
namespace {

// Takes the Models window from opening to a finished curve on graphs drawn by PlotBinary, without
// the plot dialog. OpenModels ties the window to a graph, Choose picks the model and fills the D
// boxes, and Command1 stores the inputs, computes the curve and adds its points to the graph.
// Boxes must be filled after Choose, because a choice rewrites the D texts. The tests then read
// AppState, the point table, the files in the data folder and the prompter's messages, often
// against marker values set just before the click.
class ModelsWindowUiTest : public ShellUiTest {
protected:
    // The base class has to set up first, since opening the example needs its main window and
    // folder. Messages from loading are dropped, so each test counts only its own.
    void SetUp() override {
        ShellUiTest::SetUp();
        OpenExample();
        prompter.ClearRecords();
    }
    // A linear binary graph of two columns; its slot.
    int Plot(const QString& x, const QString& y) {
        const BinaryPlotTexts t{x, y, "LIN", "LIN", "500", "300", "Med", "2"};
        EXPECT_EQ(PlotBinary(state, prompter, t), PlotOutcome::Drawn);
        const int g = state.graphs.CurrentGraph;
        // No mouse is involved, so the new graph is made the clicked one by hand; the menu actions
        // work on that graph.
        state.graphs.ClickedGraph = static_cast<int16_t>(g);
        prompter.ClearRecords();
        return g;
    }
    ModelsWindow* Form12() { return qobject_cast<ModelsWindow*>(main->ExistingWindow("Form12")); }
    bool Shown(QWidget* w) {
        QMdiSubWindow* sub = w ? main->SubWindowOf(w) : nullptr;
        return sub && sub->isVisible();
    }
    // Insert Model > Models Generator on graph g.
    ModelsWindow* OpenModels(int g) {
        // Set before the trigger, because the action finds its graph here. The window itself is
        // kept between openings, so repeated calls answer the same object and a test may hold on
        // to the first pointer.
        state.graphs.ClickedGraph = static_cast<int16_t>(g);
        main->Action("opzModelEvsE")->trigger();
        return Form12();
    }
    void Choose(ModelsWindow* w, const QString& model) {
        // Setting the text does not count as a choice, so the handler that shows the frames and
        // fills the boxes is called by hand.
        w->Combo("Combo6")->setEditText(model);
        w->Combo6_Click();
    }
    // An FC model of BAS-01 with D 0.1 (first axis) and 1.5 (second).
    void RunFc(ModelsWindow* w) {
        // The model comes first: choosing it writes the graph's last D values into the boxes and
        // would undo the two texts set below.
        Choose(w, "FC");
        w->Combo("Combo1")->setEditText("BAS-01");
        w->DBox(0)->setText("0.1");
        w->DBox(1)->setText("1.5");
        w->findChild<QPushButton*>("Command1")->click();
    }
    // Curve points lie in the same table as the samples and are told apart by their name,
    // "MODEL:", two blanks and the model number. The table counts from 1, and a graph without such
    // points gives 0.
    int ModelPoints(int g, int k) {
        int n = 0;
        for (int i = 1; i <= state.graphs.GraphPointCount[g]; ++i)
            n += state.points.PointSampleName(i, g) == QStringLiteral("MODEL:  %1").arg(k) ? 1 : 0;
        return n;
    }
    void SaveShot(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("KALVORA_UI_SHOTS");
        if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/" + name);
    }
};

TEST_F(ModelsWindowUiTest, AnFcCurveIsPutOnTheGraphChangedAndCleared) {
    const int g = Plot("Rb", "Sr");
    ModelsWindow* w = OpenModels(g);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Shown(w));
    EXPECT_EQ(w->Combo("Combo6")->currentText(), "Select");
    // Until a model is chosen no D row is of use, so all of them are hidden and hold the starting
    // text "0.00" and not "nd".
    for (int i = 0; i < kModelWindowDRows; ++i) {
        EXPECT_FALSE(w->DBox(i)->isVisibleTo(w));
        EXPECT_EQ(w->DBox(i)->text(), "0.00");
    }
    Choose(w, "FC");
    EXPECT_EQ(w->DLabel(0)->text(), "D for Rb");
    EXPECT_EQ(w->DLabel(1)->text(), "D for Sr");
    EXPECT_EQ(w->DBox(0)->text(), "nd");
    EXPECT_TRUE(w->Frame("Frame1")->isVisibleTo(w));
    EXPECT_TRUE(w->Frame("Frame2")->isVisibleTo(w));
    EXPECT_FALSE(w->Frame("Frame6")->isVisibleTo(w));
    EXPECT_EQ(w->Combo("Combo1")->currentText(), "select");
    EXPECT_EQ(w->Combo("Combo1")->count(), state.SampleCount);
    w->Combo("Combo1")->setEditText("BAS-01");
    w->DBox(0)->setText("0.1");
    w->DBox(1)->setText("1.5");
    SaveShot(main.get(), "models_window.png");
    w->findChild<QPushButton*>("Command1")->click();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0].first.toStdString());
    EXPECT_FALSE(Shown(w));
    EXPECT_EQ(state.graphs.GraphModelCount[g], 1);
    // The file name is built from the graph's slot, "modello" and the model number, so this is
    // model 1 of graph 1.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / "1modello1.txt"));
    EXPECT_EQ(ModelPoints(g, 1), 10);
    EXPECT_EQ(state.graphs.GraphModelLineColour[1][g], 8388608);  // navy
    EXPECT_EQ(state.graphs.LastC0[g], "BAS-01");
    // The boxes count from 0 and LastD from 1, with the graph as second index: box 1, the D for
    // Sr, is kept in row 2.
    EXPECT_FLOAT_EQ(state.graphs.LastD[2][g], 1.5f);
    const auto wmf = folder.path() / "data" / "g101.wmf";
    EXPECT_EQ(state.graphs.GraphMetafileValid[g], kTrue);
    for (QMdiSubWindow* sub : main->findChildren<QMdiSubWindow*>())
        if (auto* f = qobject_cast<FRMPICTURE*>(sub); f && f->Slot() == g) SaveShot(f, "graph_with_fc.png");
    if (const QByteArray dir = qgetenv("KALVORA_UI_SHOTS"); !dir.isEmpty())
        std::filesystem::copy_file(wmf, std::filesystem::path(dir.toStdString()) / "g101.wmf",
                                   std::filesystem::copy_options::overwrite_existing);
    KALVORA_EXPECT_CONVERTS(wmf);

    // Change Model over a point of the curve: the window comes back with
    // "FC", BAS-01 and the stored D values; its OK replaces model 1.
    main->SetPanelText(1, "Sample: MODEL:  1");
    // The panel text and the current graph together play the part of a mouse resting on a curve
    // point. The action learns from them which model of which graph to change.
    state.graphs.CurrentGraph = static_cast<int16_t>(g);
    main->Action("opzCangeModel")->trigger();
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(Shown(w));
    EXPECT_EQ(state.ChangeModelMode, -1);
    EXPECT_EQ(state.models.ModelToChange, 1);
    EXPECT_EQ(w->Combo("Combo6")->currentText(), "FC");
    EXPECT_EQ(w->Combo("Combo1")->currentText(), "BAS-01");
    EXPECT_EQ(w->DBox(0)->text(), "0.1");
    EXPECT_EQ(w->DBox(1)->text(), "1.5");
    // A new D makes the change a real one; the count must stay at 1 and the request must be used
    // up afterwards.
    w->DBox(1)->setText("2");
    w->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(state.graphs.GraphModelCount[g], 1);
    EXPECT_EQ(state.ChangeModelMode, 0);
    // Ten and not twenty: the points of the old curve are taken out before the new ones go in
    // under the same name.
    EXPECT_EQ(ModelPoints(g, 1), 10);

    // Clear Model > last: no curve left; a second "last" does nothing.
    main->Action("opzultimo")->trigger();
    EXPECT_EQ(state.graphs.GraphModelCount[g], 0);
    EXPECT_EQ(ModelPoints(g, 1), 0);
    // Clearing must remove the curve's points alone; the samples plotted on the graph remain.
    EXPECT_GT(state.graphs.GraphPointCount[g], 0);
    main->Action("opzultimo")->trigger();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ModelsWindowUiTest, DBoxesShowTheLastDOfTheGraphAndOkStoresNdAsZero) {
    const int g = Plot("Rb", "Sr");
    state.graphs.LastD[1][g] = 0;
    // The D is kept in single precision and shown with seven significant digits, so a third reads
    // 0.3333333. The zero in row 1 is shown as "nd".
    state.graphs.LastD[2][g] = 1.0f / 3.0f;
    ModelsWindow* w = OpenModels(g);
    Choose(w, "EC");
    EXPECT_EQ(w->DBox(0)->text(), "nd");
    EXPECT_EQ(w->DBox(1)->text(), "0.3333333");
    Choose(w, "Batch melting(non-modal)");
    // Non-modal melting gets its values from the phase table, so the single D rows give way to
    // Frame12.
    EXPECT_FALSE(w->DBox(0)->isVisibleTo(w));
    EXPECT_TRUE(w->Frame("Frame12")->isVisibleTo(w));
    Choose(w, "Fract melting");
    EXPECT_EQ(w->Box("Text3_1")->text(), "0.9");
    // F To at 1: refused with a warning, the window shown again, no model.
    w->Combo("Combo1")->setEditText("BAS-01");
    // Just outside the range: the model offers 0.9 as the end of F, and 1 itself is already
    // refused.
    w->Box("Text3_1")->setText("1");
    w->findChild<QPushButton*>("Command1")->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.contains("below 1"));
    EXPECT_TRUE(Shown(w));
    EXPECT_EQ(state.graphs.GraphModelCount[g], 0);
    EXPECT_EQ(state.graphs.LastD[1][g], 0.0f);  // "nd"
}

TEST_F(ModelsWindowUiTest, DefaultColoursFollowTheModelCountAndTheTwentySixthIsRefused) {
    const int g = Plot("Rb", "Sr");
    struct Case {
        int count;
        int colour;  // red in the lowest byte
    };
    // The colour is chosen by the number of models already on the graph. The lowest byte is red,
    // then green, then blue: 65535 is 255 + 255 * 256, yellow, and 8421376 is 128 * 256 + 128 *
    // 65536, teal.
    for (const Case& c : {Case{0, 8388608}, Case{13, 65535}, Case{14, 32768}, Case{15, 8421376}, Case{24, 255}}) {
        state.graphs.GraphModelCount[g] = static_cast<int16_t>(c.count);
        ModelsWindow* w = OpenModels(g);
        ASSERT_TRUE(Shown(w));
        EXPECT_EQ(state.models.Style.ModelLineCol.toLongLong(), c.colour) << c.count;
        EXPECT_EQ(static_cast<int>(w->Picker()->SymbolColour()), c.colour) << c.count;
        // Cancel puts the window away, so the next round is a new opening and picks its colour
        // from the new count.
        w->findChild<QPushButton*>("Command2")->click();
    }
    state.graphs.GraphModelCount[g] = 25;
    // Here the limit is met on opening, so the message comes at once and no window appears that
    // could only refuse later.
    OpenModels(g);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], std::make_pair(kTooManyModelsMessage, kProgramTitle));
    EXPECT_FALSE(Shown(Form12()));
}

TEST_F(ModelsWindowUiTest, AnOkThatWouldAddATwentySixthModelStoresNothing) {
    // The window opened at 24 models, a pick's OK added the 25th, the window
    // shown again: its next OK refuses before anything is stored.
    const int g = Plot("Rb", "Sr");
    state.graphs.GraphModelCount[g] = 24;
    ModelsWindow* w = OpenModels(g);
    // Raised behind the open window, which had been let in at 24. The OK therefore has to look at
    // the count again and cannot rely on the check made on opening.
    state.graphs.GraphModelCount[g] = 25;
    state.graphs.LastC0[g] = "before";
    RunFc(w);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, kTooManyModelsMessage);
    EXPECT_EQ(state.graphs.GraphModelCount[g], 25);
    EXPECT_EQ(state.graphs.LastC0[g], "before");
    // The 26th curve would have had this name; the refusal has to come before any file is written.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "1modello26.txt"));
    EXPECT_TRUE(Shown(w));
}

TEST_F(ModelsWindowUiTest, TheWindowWorksForItsOwnGraphAndRefusesOnceItIsClosed) {
    const int a = Plot("Rb", "Sr");
    const int b = Plot("SiO2", "K2O");
    ModelsWindow* w = OpenModels(a);
    // The mouse passes over graph b and a click there makes it ClickedGraph.
    state.graphs.CurrentGraph = static_cast<int16_t>(b);
    state.graphs.ClickedGraph = static_cast<int16_t>(b);
    // Current and clicked graph both name b by now. The curve must still go to a, which the window
    // was given when it opened.
    RunFc(w);
    EXPECT_EQ(state.graphs.GraphModelCount[a], 1);
    EXPECT_EQ(state.graphs.GraphModelCount[b], 0);
    EXPECT_EQ(state.graphs.LastC0[a], "BAS-01");
    EXPECT_EQ(ModelPoints(a, 1), 10);

    // Graph a closed: OK and the select buttons refuse, nothing is added.
    OpenModels(a);
    // Closed while the window is still up, so the window cannot learn of it from a new opening.
    CloseGraphWindow(state.graphs, a);
    prompter.ClearRecords();
    RunFc(w);
    // The Select button makes the same check as the OK, which accounts for the second message. It
    // must arm no pick, or a press on graph b would serve a window whose graph is gone.
    w->findChild<QPushButton*>("Command3")->click();
    ASSERT_EQ(Messages().size(), 2u);
    for (const auto& m : Messages())
        EXPECT_EQ(m.first, QStringLiteral("An Error Occurred: the graph this window was opened for has been closed"));
    EXPECT_EQ(state.GraphWindow.picks.PickC0, 0);
    // The slot held one model before; closing the graph emptied it, and the refused OK must not
    // count a new one.
    EXPECT_EQ(state.graphs.GraphModelCount[a], 0);
    EXPECT_EQ(state.graphs.GraphModelCount[b], 0);
}

TEST_F(ModelsWindowUiTest, GraphsWithMoreModelElementsThanRowsAreRefused) {
    // X = the sum of eight columns in a tree of three levels, Y that of
    // three: eleven model elements.
    ElabDati& e = ElabDatiObj(state);
    // Each addition appends a column to the data set and names it, and the name is read from the
    // last position. Returning it lets a sum be summed again, so the columns form a tree.
    auto add = [&](const QString& a, const QString& b) {
        EXPECT_TRUE(e.Addizione(prompter, a, b)) << a.toStdString() << " + " << b.toStdString();
        return state.ElementNames[static_cast<size_t>(state.ElementCount)];
    };
    const QString x = add(add(add("SiO2", "TiO2"), add("Al2O3", "Fe2O3")), add(add("FeO", "MnO"), add("MgO", "CaO")));
    const QString y = add(add("Na2O", "K2O"), "P2O5");
    const QString x4 = add(add("Rb", "Sr"), add("Y", "Zr"));
    const QString y3 = add(add("Nb", "Ba"), "La");
    ASSERT_TRUE(Messages().empty());
    const int big = Plot(x, y);
    OpenModels(big);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.startsWith("An Error Occurred")) << Messages()[0].first.toStdString();
    // Eight columns under X and three under Y make 11 model elements, one more than the window's
    // 10 rows. The elements are counted at the leaves of the tree, not as two axes, and the
    // message gives both numbers.
    EXPECT_TRUE(Messages()[0].first.contains("11")) << Messages()[0].first.toStdString();
    EXPECT_TRUE(Messages()[0].first.contains("10"));
    EXPECT_FALSE(Shown(Form12()));

    // Seven elements fit the window but not the phase table of non-modal
    // melting.
    const int seven = Plot(x4, y3);
    ModelsWindow* w = OpenModels(seven);
    ASSERT_TRUE(Shown(w));
    prompter.ClearRecords();
    Choose(w, "Batch melting(non-modal)");
    // Four and three columns make seven elements. The window has a row for each, but the phase
    // table stops at 6, so the refusal can come only once the non-modal model is known, at the OK.
    w->findChild<QPushButton*>("Command1")->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.contains("6")) << Messages()[0].first.toStdString();
    EXPECT_EQ(state.graphs.GraphModelCount[seven], 0);
    // The starting text is still there, so the refusal came before the inputs were stored.
    EXPECT_EQ(state.graphs.LastC0[seven], "select");
}

TEST_F(ModelsWindowUiTest, ChangeModelFindsEveryModelAndChangesNothingWhenItCannot) {
    const int g = Plot("Rb", "Sr");
    ModelsWindow* w = OpenModels(g);
    // Seventeen models give a number of two digits. Reading just the first digit of "MODEL:  17"
    // would find model 1 and refill the wrong one.
    for (int i = 0; i < 17; ++i) {
        OpenModels(g);
        RunFc(w);
    }
    ASSERT_EQ(state.graphs.GraphModelCount[g], 17);
    state.graphs.CurrentGraph = static_cast<int16_t>(g);
    main->SetPanelText(1, "Sample: MODEL:  17");
    main->Action("opzCangeModel")->trigger();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(state.models.ModelToChange, 17);
    EXPECT_EQ(state.ChangeModelMode, -1);
    // The swatches of model 17 (teal... by count): its stored colours.
    EXPECT_EQ(static_cast<int32_t>(w->Picker()->LineColour()), state.graphs.GraphModelLineColour[17][g]);

    // An unknown title: a message, the change request as it was.
    state.ChangeModelMode = 0;
    state.models.ModelToChange = 0;
    {
        std::ofstream f(folder.path() / "data" / "1modelExplain5.txt", std::ios::binary);
        // A description of full length with an unknown title, so only the title can be at fault.
        // It replaces the file of an existing model, and the inner block closes the stream before
        // the action reads it.
        f << "Nonsense\r\n";
        for (int i = 0; i < 9; ++i) f << "/\r\n";
        f << " 0 \r\n";
    }
    main->SetPanelText(1, "Sample: MODEL:  5");
    main->Action("opzCangeModel")->trigger();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.contains("Nonsense"));
    // The request is made only after the description has been understood. Set any earlier, it
    // would turn the next OK into an unwanted replacement.
    EXPECT_EQ(state.ChangeModelMode, 0);
    EXPECT_EQ(state.models.ModelToChange, 0);

    // A short file: the same.
    prompter.ClearRecords();
    // The temporary stream is closed at the end of the statement, so the file is complete, though
    // one line long, when the action reads it.
    std::ofstream(folder.path() / "data" / "1modelExplain6.txt", std::ios::binary) << "FC\r\n";
    main->SetPanelText(1, "Sample: MODEL:  6");
    main->Action("opzCangeModel")->trigger();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(state.ChangeModelMode, 0);

    // A change of model 17 after Clear Model "all": the OK adds a model.
    prompter.ClearRecords();
    main->SetPanelText(1, "Sample: MODEL:  17");
    main->Action("opzCangeModel")->trigger();
    main->Action("opzTutti")->trigger();
    ASSERT_EQ(state.graphs.GraphModelCount[g], 0);
    // The window still holds a request for model 17, which no longer exists. The run treats it as
    // an addition, so the count goes from 0 to 1 and the curve gets number 1.
    RunFc(w);
    EXPECT_EQ(state.graphs.GraphModelCount[g], 1);
    EXPECT_EQ(ModelPoints(g, 1), 10);
}

TEST_F(ModelsWindowUiTest, SelectButtonsArmOnePickOfTheirOwn) {
    const int g = Plot("Rb", "Sr");
    ModelsWindow* w = OpenModels(g);
    Choose(w, "AFC");
    // A reference to the live requests, so the checks after each click see what the button
    // changed.
    PickRequests& p = state.GraphWindow.picks;
    p.PickForMixing = kTrue;  // the Mixing window's Select, then its Cancel
    p.PickIsoC0 = kTrue;
    w->findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(p.PickC0, kTrue);
    // Arming a pick withdraws those left over from other windows. With two armed, one press on a
    // graph would fill controls in both.
    EXPECT_EQ(p.PickForMixing, 0);
    EXPECT_EQ(p.PickIsoC0, 0);
    w->findChild<QPushButton*>("Command4")->click();
    // The same holds inside the window: asking for the assimilant gives up the parent's request,
    // so the next press serves one control.
    EXPECT_EQ(p.PickC0, 0);
    EXPECT_EQ(p.PickCA, kTrue);
    EXPECT_TRUE(Shown(w));
}

TEST_F(ModelsWindowUiTest, TheSpaceBarRunsOkAndIsNotTyped) {
    const int g = Plot("Rb", "Sr");
    ModelsWindow* w = OpenModels(g);
    Choose(w, "FC");
    w->Combo("Combo1")->setEditText("BAS-01");
    w->DBox(0)->setText("0.1");
    w->DBox(1)->setText("1.5");
    // The key is sent to a box that is being edited. It has to be caught before the box sees it,
    // as a blank would otherwise end up after the 1.5.
    QTest::keyClick(w->DBox(1), Qt::Key_Space);
    EXPECT_EQ(w->DBox(1)->text(), "1.5");
    EXPECT_EQ(state.graphs.GraphModelCount[g], 1);
    EXPECT_FALSE(Shown(w));
}

TEST_F(ModelsWindowUiTest, AnOkWithAMissingSampleOrABoxThatIsNoNumberStoresNothing) {
    const int g = Plot("Rb", "Sr");
    struct Case {
        const char* model;  // chosen from the list; nullptr: none chosen
        std::function<void(ModelsWindow*)> fault;
        const char* message;
    };
    // The helpers return functions that run later, inside the loop, so the names and texts are
    // captured by value; a reference to the parameters would be dangling by then.
    auto box = [](const char* name, const char* text) { return [=](ModelsWindow* w) { w->Box(name)->setText(text); }; };
    auto list = [](const char* name, const char* text) {
        return [=](ModelsWindow* w) { w->Combo(name)->setEditText(text); };
    };
    // Messages are looked for as parts of the whole, so some entries give only the end that tells
    // the box. In the 1e300 case the text is a proper number, but a D is kept in single precision,
    // which ends near 3.4e38.
    const Case cases[] = {
        {nullptr, [](ModelsWindow*) {}, "An Error Occurred: no model is chosen; choose one in the MODEL list"},
        {"FC", list("Combo1", "select"),
         "An Error Occurred: no sample of the data set is named \"select\" (Parent C0)"},
        {"Fract melting", list("Combo1", "BAS-1"), "named \"BAS-1\" (Parent C0)"},
        {"AFC", list("Combo5", "select"), "named \"select\" (Assimilant CA)"},
        {"RAFC", list("Combo9", "select"), "named \"select\" (Cr)"},
        {"RFT(A)", list("Combo11", "nobody"), "named \"nobody\" (Cz)"},
        {"mixing (Elem Vs Elem)", list("Combo7", "select"), "named \"select\" (C2 (End member 2))"},
        {"AFC", box("Text5_1", "0,3"), "An Error Occurred: 0,3 is not a number (R=Ra/Rc: R value)"},
        {"FC", [](ModelsWindow* w) { w->DBox(1)->setText("abc"); },
         "An Error Occurred: abc is not a number (D for Sr)"},
        {"FC", [](ModelsWindow* w) { w->DBox(0)->setText("1e300"); },
         "An Error Occurred: 1e300 cannot be used (D for Rb): the value 1E+300 lies beyond the single-precision "
         "range"},
        {"FC", box("Text4_1", ""), "An Error Occurred: an empty box is not a number (F (melt fraction 0-1): Step)"},
        {"Zone Refining", box("Text7_1", "5x"), "5x is not a number (n: To)"},
        {"Cont melting", box("Text5_2", "nd"), "nd is not a number (Mass porosity: MP val.)"},
        {"RFT(A)", box("Text2_3", "1O"), "1O is not a number (n\xB0 cycles: cycles)"},
        {"mixing (Elem Vs Elem)", box("Text11", ".1."), ".1. is not a number (X (from 0 to 1): Step)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model ? c.model : "none");
        ModelsWindow* w = OpenModels(g);
        if (c.model) Choose(w, c.model);
        // Every sample list names a sample, every box holds a number.
        for (const char* l : {"Combo1", "Combo5", "Combo7", "Combo8", "Combo9", "Combo10", "Combo11"})
            w->Combo(l)->setEditText("BAS-01");
        // The graph has two axes and one element on each, so two D rows are in use.
        for (int i = 0; i < 2; ++i) w->DBox(i)->setText("0.5");
        for (const auto& [b, t] : {std::pair{"Text5_1", "0.3"},
                                   {"Text4_1", "0.1"},
                                   {"Text7_1", "5"},
                                   {"Text5_2", "0"},
                                   {"Text2_3", "0"},
                                   {"Text11", "0.1"}})
            w->Box(b)->setText(t);
        // The fault goes in last, after the good values, so that nothing overwrites it and it is
        // the only thing wrong with the window.
        c.fault(w);
        // Name, D and colour are marked or noted just before the click. All three must come
        // through unchanged, which shows that the boxes are checked before the first of them is
        // stored.
        state.graphs.LastC0[g] = "before";
        state.graphs.LastD[2][g] = 7;
        const int32_t colour = state.graphs.GraphModelLineColour[1][g];
        prompter.ClearRecords();
        w->findChild<QPushButton*>("Command1")->click();
        ASSERT_EQ(Messages().size(), 1u);
        // Read as Latin-1 because one message holds the degree sign as the single byte B0, which
        // would not be valid as UTF-8.
        EXPECT_TRUE(Messages()[0].first.contains(QString::fromLatin1(c.message))) << Messages()[0].first.toStdString();
        EXPECT_TRUE(Shown(w));
        EXPECT_EQ(state.graphs.GraphModelCount[g], 0);
        EXPECT_EQ(state.graphs.LastC0[g], "before");
        EXPECT_EQ(state.graphs.LastD[2][g], 7.0f);
        EXPECT_EQ(state.graphs.GraphModelLineColour[1][g], colour);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "1modello1.txt"));
    }
}

TEST_F(ModelsWindowUiTest, EveryModelCanBeChosenFromTheListWithItsFramesAndRun) {
    const int g = Plot("Rb", "Sr");
    ModelsWindow* w = OpenModels(g);
    QComboBox* c6 = w->Combo("Combo6");
    // Both the texts and their order are compared. The texts matter beyond display, since the
    // window tells the models apart by them.
    const QStringList listed = {"FC",
                                "EC",
                                "AFC",
                                "In Situ C",
                                "Zone Refining",
                                "Batch melting(mod. D0 or DR)",
                                "Batch melting(non-modal)",
                                "Fract melting",
                                "RAFC",
                                "Cont melting",
                                "RFT(A)",
                                "mixing (Elem Vs Elem)"};
    QStringList items;
    for (int i = 0; i < c6->count(); ++i) items << c6->itemText(i);
    EXPECT_EQ(items, listed);
    struct Case {
        const char* model;
        QStringList shown;
        // False for mixing, which joins two samples in a straight proportion and needs no
        // distribution coefficients.
        bool dRows;
        std::function<void()> fill;
    };
    const Case cases[] = {
        {"RAFC",
         {"Frame1", "Frame2", "Frame6", "Frame22", "Frame23"},
         true,
         [&] {
             w->Combo("Combo5")->setEditText("RHY-01");
             w->Combo("Combo9")->setEditText("AND-01");
             w->Box("Text5_6")->setText("0.3");
             w->Box("Text5_7")->setText("0.2");
             w->Box("Text5_8")->setText("0.4");
         }},
        {"Cont melting", {"Frame1", "Frame2", "Frame14"}, true, [&] { w->Box("Text5_2")->setText("0.01"); }},
        {"RFT(A)",
         {"Frame19", "Frame20", "Frame24", "Frame25", "Frame26", "Frame27", "Frame28", "Frame29"},
         true,
         [&] {
             w->Combo("Combo10")->setEditText("BAS-02");
             w->Combo("Combo11")->setEditText("BAS-01");
             w->Box("Text2_2")->setText("0.1");
             w->Box("Text2_5")->setText("0.1");
             w->Box("Text2_6")->setText("0.2");
             w->Box("Text2_3")->setText("5");
             w->Box("Text2_4")->setText("1");
         }},
        {"mixing (Elem Vs Elem)",
         {"Frame9", "Frame10", "Frame11"},
         false,
         [&] {
             w->Combo("Combo8")->setEditText("BAS-01");
             w->Combo("Combo7")->setEditText("RHY-01");
         }},
    };
    int models = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        OpenModels(g);
        c6->setCurrentIndex(static_cast<int>(listed.indexOf(c.model)));
        // In Qt setting the index from code does not emit activated, which is kept for choices
        // made by the user, so it is sent by hand.
        emit c6->activated(c6->currentIndex());  // the user's pick from the list
        for (const char* f : {"Frame1", "Frame2", "Frame6", "frame7", "Frame8", "Frame9", "Frame10", "Frame11",
                              "Frame14", "Frame19", "Frame22", "Frame23", "Frame28", "Frame29"})
            EXPECT_EQ(w->Frame(f)->isVisibleTo(w), c.shown.contains(f)) << f;
        EXPECT_EQ(w->DBox(0)->isVisibleTo(w), c.dRows);
        w->Combo("Combo1")->setEditText("BAS-01");
        for (int i = 0; i < 2; ++i) w->DBox(i)->setText("0.5");
        // Adds what the opener leaves open for this model, such as the assimilant and the extra
        // ratios of RAFC. It has to follow the choice of the model.
        c.fill();
        prompter.ClearRecords();
        w->findChild<QPushButton*>("Command1")->click();
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0].first.toStdString());
        // The models pile up on the same graph, so each case must raise the count by exactly one:
        // 1 after the first, 4 after the last.
        EXPECT_EQ(state.graphs.GraphModelCount[g], ++models);
    }
}

TEST_F(ModelsWindowUiTest, TheModelBoxTakesNoTypedTextAndEnterFiresNothing) {
    const int g = Plot("Rb", "Sr");
    ModelsWindow* w = OpenModels(g);
    Choose(w, "AFC");
    QComboBox* c6 = w->Combo("Combo6");
    QTest::keyClicks(c6, "RAFC");
    EXPECT_EQ(c6->currentText(), "AFC");
    // A text that stands in the box by other means and Enter: no choice
    // fires (FC would hide the assimilant) and the list keeps its texts.
    c6->lineEdit()->setText("FC");
    // In an editable QComboBox Enter normally chooses the entry that matches the text. Here that
    // would be FC. The key is tried on the box and on its line edit, as either can receive it.
    QTest::keyClick(c6, Qt::Key_Return);
    QTest::keyClick(c6->lineEdit(), Qt::Key_Enter);
    EXPECT_TRUE(w->Frame("Frame6")->isVisibleTo(w));
    EXPECT_EQ(c6->count(), 12);
}

TEST_F(ModelsWindowUiTest, NonModalMeltingLeavesTheGraphsDValuesAlone) {
    const int g = Plot("Rb", "Sr");
    state.graphs.LastD[1][g] = 0.25f;
    state.graphs.LastD[2][g] = 2.0f;
    ModelsWindow* w = OpenModels(g);
    Choose(w, "Batch melting(non-modal)");
    w->Combo("Combo1")->setEditText("BAS-01");
    w->Box("Text3_1")->setText("0.9");
    w->findChild<QPushButton*>("Command1")->click();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0].first.toStdString());
    ASSERT_EQ(state.graphs.GraphModelCount[g], 1);
    // The D boxes are hidden for this model, so their texts are not the user's input. Storing them
    // would lose 0.25 and 2, which the FC choice below has to offer again.
    EXPECT_EQ(state.graphs.LastD[1][g], 0.25f);
    EXPECT_EQ(state.graphs.LastD[2][g], 2.0f);
    OpenModels(g);
    Choose(w, "FC");
    EXPECT_EQ(w->DBox(0)->text(), "0.25");
    EXPECT_EQ(w->DBox(1)->text(), "2");
}

TEST_F(ModelsWindowUiTest, TheWindowOpensBesideItsGraphWhereThereIsRoom) {
    // A client area wide enough, and a graph small enough, to leave room for
    // the window on either side.
    main->resize(1400, 900);
    ASSERT_EQ(PlotBinary(state, prompter, BinaryPlotTexts{"Rb", "Sr", "LIN", "LIN", "100", "100", "Med", "2"}),
              PlotOutcome::Drawn);
    const int g = state.graphs.CurrentGraph;
    state.graphs.ClickedGraph = static_cast<int16_t>(g);
    QMdiSubWindow* graph = nullptr;
    for (QMdiSubWindow* sub : main->findChildren<QMdiSubWindow*>())
        if (auto* f = qobject_cast<FRMPICTURE*>(sub); f && f->Slot() == g) graph = sub;
    ASSERT_NE(graph, nullptr);
    // Sub-windows are placed in the coordinates of this viewport, which is smaller than the main
    // window by menus and bars.
    const QSize room = main->MdiArea()->viewport()->size();
    struct Case {
        int graphX;
        bool right;  // the window to the right of the graph, else to its left
    };
    // At x = 0 the free room is on the right; with the graph pushed against the right edge it is
    // on the left.
    for (const Case& c : {Case{0, true}, Case{room.width() - graph->width(), false}}) {
        graph->move(c.graphX, 40);
        ModelsWindow* w = OpenModels(g);
        ASSERT_TRUE(Shown(w));
        const QRect frame = main->SubWindowOf(w)->geometry();
        EXPECT_FALSE(frame.intersects(graph->geometry())) << c.graphX;
        // QRect::right() is left + width - 1, so touching frames differ by 1: a graph at 0 that is
        // 200 wide has right() 199, and the window beside it starts at 200.
        EXPECT_EQ(c.right ? frame.left() : frame.right() + 1,
                  c.right ? graph->geometry().right() + 1 : graph->geometry().left())
            << c.graphX;
        // The window lines up with the graph's top unless it would run out below. With top 40,
        // room 700 and a frame of 680 it moves up to 20, and it does not go above 0.
        EXPECT_EQ(frame.top(), std::max(0, std::min(graph->geometry().top(), room.height() - frame.height())));
        EXPECT_LE(frame.right(), room.width());
        main->Action("opzModelEvsE")->trigger();  // opened again: still beside
        w->Combo("Combo6")->setEditText("FC");
        // Neither the second opening nor a new model text may move or resize the window.
        EXPECT_EQ(main->SubWindowOf(w)->geometry(), frame);
    }
}

TEST_F(ModelsWindowUiTest, TheModelPanelHidesAtAPressOnAGraph) {
    const int g = Plot("Rb", "Sr");
    QWidget* panel = main->Window("Form23");
    ASSERT_NE(panel, nullptr);
    main->ShowChild(panel, false);
    ASSERT_TRUE(Shown(panel));
    // Asked before the event is sent, so a panel that stays up can be told from one that was never
    // connected.
    ASSERT_TRUE(state.events.HasListener(&AppEvents::graphMouseButton));
    emit state.events.graphMouseButton();
    EXPECT_FALSE(Shown(panel));
    // Hiding the panel is the only effect wanted; the press must not start a model on the graph.
    EXPECT_EQ(state.graphs.GraphModelCount[g], 0);
}

}  // namespace
}  // namespace kalvora::test
