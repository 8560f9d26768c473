#include "shell_ui_support.h"

#include "shell/table_search_window.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace kalvora::test {
namespace {

using WindowHostUiTest = ShellUiTest;

// The outer size (frame included) of the main window's fixed tool windows.
struct OuterSize {
    const char* form;
    int widthTwips;
    int heightTwips;
};
const OuterSize kOuterSizes[] = {
    {"Form21", 4995, 540},   // search on table
    {"Form35", 3330, 3075},  // change value
};

TEST_F(WindowHostUiTest, FixedToolWindowsHaveTheirOuterSizes) {
    OpenSmall();
    for (const OuterSize& o : kOuterSizes) {
        QWidget* w = main->Window(QString::fromLatin1(o.form));
        ASSERT_NE(w, nullptr) << o.form;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(o.form));
        main->ShowChild(w);
        QMdiSubWindow* frame = main->SubWindowOf(w);
        ASSERT_NE(frame, nullptr) << o.form;
        const QSize outer(o.widthTwips / 15, o.heightTwips / 15);
        EXPECT_EQ(frame->frameGeometry().size(), outer) << o.form;
        EXPECT_EQ(frame->minimumSize(), outer) << o.form;
        EXPECT_EQ(frame->maximumSize(), outer) << o.form;
        // The window's own area lies inside the frame, and every control
        // shows whole inside it, not squeezed below its smallest height.
        EXPECT_LT(w->height(), outer.height()) << o.form;
        EXPECT_LE(w->width(), outer.width()) << o.form;
        for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (c->isHidden()) continue;
            EXPECT_TRUE(w->rect().contains(c->geometry())) << o.form << " " << c->metaObject()->className();
            EXPECT_GE(c->height(), c->minimumSizeHint().height()) << o.form << " " << c->metaObject()->className();
        }
        main->HideChild(w);
    }
}

// A form of fixed size gets a frame of that size and its borders, sized
// once as it is framed: the form shows whole inside its frame, at its own
// size, and the frame has a working close box.
TEST_F(WindowHostUiTest, FixedSizeFormsShowWholeInFramesOfTheirSize) {
    OpenSmall();
    int fixedForms = 0;
    for (int n = 1; n <= 35; ++n) {
        QWidget* w = main->Window(QStringLiteral("Form%1").arg(n));
        if (!w || w->minimumSize() != w->maximumSize() || w->maximumWidth() >= QWIDGETSIZE_MAX) continue;
        QMdiSubWindow* frame = main->SubWindowOf(w);
        ASSERT_NE(frame, nullptr) << n;
        // Tool frames only (a borderless or an ordinary frame is no fixed frame).
        if ((frame->windowFlags() & Qt::FramelessWindowHint) || !(frame->windowFlags() & Qt::CustomizeWindowHint))
            continue;
        ++fixedForms;
        main->ShowChild(w);
        EXPECT_EQ(w->size(), w->maximumSize()) << n;
        EXPECT_TRUE(frame->contentsRect().contains(w->geometry())) << n;
        EXPECT_EQ(frame->minimumSize(), frame->maximumSize()) << n;
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowSystemMenuHint) << n;
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint) << n;
        main->HideChild(w);
    }
    EXPECT_GE(fixedForms, 5);
}

// Windows that have no place of their own open inside the client area,
// each below and to the right of the one before; one that has a place
// keeps it.
TEST_F(WindowHostUiTest, WindowsWithoutAPlaceCascadeInsideTheClientArea) {
    main->resize(1000, 800);
    QApplication::processEvents();
    const QRect client = main->MdiArea()->viewport()->rect();
    QPoint last(-1, -1);
    for (int n : {26, 27, 28}) {
        QWidget* w = main->Window(QStringLiteral("Form%1").arg(n));
        main->ShowChild(w);
        const QRect g = main->SubWindowOf(w)->geometry();
        EXPECT_TRUE(client.contains(g.topLeft())) << n;
        EXPECT_GT(g.left(), last.x()) << n;
        EXPECT_GT(g.top(), last.y()) << n;
        last = g.topLeft();
    }
    // The next position starts again at the top left once a window would
    // leave the client area.
    for (int k = 0; k < 200; ++k) {
        const QPoint at = main->CascadePosition(QSize(300, 200));
        EXPECT_LE(at.x() + 300, std::max(client.width(), 300)) << k;
        EXPECT_LE(at.y() + 200, std::max(client.height(), 200)) << k;
    }
    QWidget* placed = main->Window(QStringLiteral("Form29"));
    main->SubWindowOf(placed)->move(123, 45);
    main->ShowChild(placed);
    EXPECT_EQ(main->SubWindowOf(placed)->pos(), QPoint(123, 45));
}

// Graph windows are sized by their drawing after they are made: each opens
// cascaded by the size it is shown at, and one that would not fit below the
// last starts the cascade again at the top left, inside the client area.
TEST_F(WindowHostUiTest, LargeGraphWindowsCascadeInsideTheClientArea) {
    main->resize(1100, 800);
    QApplication::processEvents();
    const QRect client = main->MdiArea()->viewport()->rect();
    const QSize sizes[] = {{700, 450}, {300, 200}, {700, 450}, {700, 450}, {450, 450},
                           {700, 450}, {700, 450}, {700, 450}, {300, 200}, {700, 450}};
    bool restarted = false;
    QPoint last(-1, -1);
    for (const QSize& size : sizes) {
        const int g = TakeGraphSlot(state.graphs, prompter);
        ASSERT_NE(g, 0);
        GraphWindowModel& w = state.graphs.GraphWindows(g);
        w.SetSizeTwips(size.width() * 15, size.height() * 15);
        w.Show();
        QApplication::processEvents();
        QMdiSubWindow* sub = main->GraphSubWindow(g);
        ASSERT_NE(sub, nullptr) << g;
        ASSERT_EQ(sub->size(), size) << g;
        EXPECT_TRUE(client.contains(sub->geometry())) << "slot " << g << " at " << sub->x() << "," << sub->y();
        if (sub->pos().y() < last.y()) restarted = true;
        last = sub->pos();
    }
    EXPECT_TRUE(restarted);
}

// A graph window too narrow for its title grows until the title shows whole,
// never past the client area; a short title leaves the graph's own size.
TEST_F(WindowHostUiTest, GraphWindowsWidenToShowTheirTitles) {
    main->resize(1200, 800);
    QApplication::processEvents();
    const int area = main->MdiArea()->viewport()->width();
    const QString ending = QStringLiteral(" (Right mouse click for option - Double click to change)");
    struct Case {
        const char* name;
        QString caption;
        int widthPx;
    } cases[] = {
        {"short", QStringLiteral("Fig.1"), 300},
        {"ternary", QStringLiteral("Fig.2: 143Nd/144Nd - 87Sr/86Sr - 206Pb/204Pb") + ending, 300},
        {"longer than the area", QString(300, u'W'), 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int g = TakeGraphSlot(state.graphs, prompter);
        ASSERT_NE(g, 0);
        GraphWindowModel& w = state.graphs.GraphWindows(g);
        w.SetSizeTwips(c.widthPx * 15, 200 * 15);
        w.Show();
        w.SetCaption(c.caption);
        QApplication::processEvents();
        QMdiSubWindow* sub = main->GraphSubWindow(g);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->height(), 200);
        EXPECT_GE(sub->width(), c.widthPx);
        EXPECT_LE(sub->width(), std::max(area, c.widthPx));
        QFont bold = sub->font();
        bold.setBold(true);
        const int text = QFontMetrics(bold).horizontalAdvance(c.caption);
        if (text + 80 < area) {
            EXPECT_GT(sub->width(), text) << sub->width() << " for " << text;
        } else {
            EXPECT_EQ(sub->width(), area);
        }
        if (c.caption.size() < 10) {
            EXPECT_EQ(sub->width(), c.widthPx);
        }
    }
}

TEST_F(WindowHostUiTest, FormsNoSubsystemRegisteredAreEmptyShellsWithTheirCaptions) {
    // Every form of the program now has its subsystem's window (Form22 is the
    // search on a graph); the shell a form without one gets is still made so.
    std::unique_ptr<ShellForm> shell(CreateShellForm(22));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->objectName(), QStringLiteral("Form22"));
    QWidget* w = main->Window(QStringLiteral("Form22"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("Form22"));
    EXPECT_FALSE(w->isVisible());
    ASSERT_NE(main->SubWindowOf(w), nullptr);
    EXPECT_EQ(main->SubWindowOf(w)->mdiArea(), main->MdiArea());
    // Created once.
    EXPECT_EQ(main->Window(QStringLiteral("Form22")), w);
    EXPECT_EQ(main->ExistingWindow(QStringLiteral("Form22")), w);
    // Names that are no form stop the caller in the tests, naming the form,
    for (const char* name : {"Form99", "NoSuchForm", "form22"}) {
        try {
            main->Window(QString::fromLatin1(name));
            ADD_FAILURE() << "no UnknownNameError for " << name;
        } catch (const UnknownNameError& e) {
            EXPECT_EQ(e.what(), std::string("no form named ") + name);
        }
    }
    // and give nothing in the program.
    LenientNames lenient;
    EXPECT_EQ(main->Window(QStringLiteral("Form99")), nullptr);
    EXPECT_EQ(main->Window(QStringLiteral("NoSuchForm")), nullptr);
    EXPECT_EQ(main->ExistingWindow(QStringLiteral("Form15")), nullptr);
}

// A subsystem's form of its own, with a sample list the shell knows nothing
// about and the hook that refills it.
class OwnForm : public QWidget {
public:
    OwnForm() {
        setWindowTitle(QStringLiteral("Models"));
        list = new QComboBox(this);
        new QVBoxLayout(this);
        layout()->addWidget(list);
    }
    QComboBox* list;
};

// The main window before its Load, so that forms can be registered first,
// as the subsystems do in the main window's constructor.
class OwnFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.ProgramFolder = folder.path();
        main = std::make_unique<MDIForm1>(state, prompter);
        main->exitHandler = [] {};
    }
    void TearDown() override {
        main.reset();
        QApplication::processEvents();
    }
    TempProgramFolder folder;
    AppState state;
    ScriptedPrompter prompter;
    std::unique_ptr<MDIForm1> main;
};

TEST_F(OwnFormsTest, ARegisteredFormIsMadeAtItsFirstReferenceInPlaceOfTheShellAndTheLoadLeavesItToItsHook) {
    int created = 0, hookRuns = 0;
    QPointer<OwnForm> own;
    main->RegisterWindow(QStringLiteral("Form12"), [&] {
        ++created;
        own = new OwnForm;
        return own.data();
    });
    QObject::connect(&state.events, &AppEvents::dataSetInstalled, main.get(), [&] {
        ++hookRuns;
        own->list->clear();
        for (int s = 1; s <= state.SampleCount; ++s) own->list->addItem(state.SampleNames[s]);
    });
    main->MakeVisible();

    // Load makes the data window and no form but the REE spiders dialog
    // (whose load reads the default table): each is made at its first
    // reference.
    EXPECT_EQ(created, 0);
    ASSERT_NE(main->ExistingDataWindow(), nullptr);
    for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 16, 17, 18})
        EXPECT_EQ(main->ExistingWindow(QStringLiteral("Form%1").arg(n)), nullptr) << n;
    // The first reference makes it once, hidden inside the client area,
    // under its form name; it is no shell.
    QWidget* made = main->Window(QStringLiteral("Form12"));
    ASSERT_EQ(created, 1);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(made, own.data());
    EXPECT_EQ(main->Window(QStringLiteral("Form12")), own.data());
    EXPECT_EQ(created, 1);
    EXPECT_EQ(main->ExistingWindow(QStringLiteral("Form12")), own.data());
    EXPECT_EQ(own->objectName(), QStringLiteral("Form12"));
    ASSERT_NE(main->SubWindowOf(own), nullptr);
    EXPECT_FALSE(main->SubWindowOf(own)->isVisible());
    EXPECT_EQ(main->Form(12), nullptr);

    // The load fills the shells' lists and leaves the own form to its hook,
    // which runs once per load; the open hides the form as it hides the shell.
    main->ShowChild(own);
    const auto path = folder.path() / "small.KVD";
    std::filesystem::copy_file(FixturePath("small.KVD"), path);
    for (int load = 1; load <= 2; ++load) {
        prompter.openAnswers.push_back(QString::fromStdString(path.string()));
        ASSERT_TRUE(main->RunAction(QStringLiteral("opzFileKalvora")));
        EXPECT_EQ(hookRuns, load);
    }
    EXPECT_EQ(created, 1);
    ASSERT_EQ(own->list->count(), 4);
    EXPECT_EQ(own->list->itemText(0), QStringLiteral("BAS1"));
    EXPECT_FALSE(main->SubWindowOf(own)->isVisible());
    // The REE spiders dialog is its subsystem's form, made at its first use
    // (not by the loads) and filled with the last load's names by its own
    // hook.
    ASSERT_EQ(main->Form(8), nullptr);
    ASSERT_EQ(main->ExistingWindow(QStringLiteral("Form8")), nullptr);
    ASSERT_NE(main->Window(QStringLiteral("Form8")), nullptr);
    auto* reeSamples = main->ExistingWindow(QStringLiteral("Form8"))->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_NE(reeSamples, nullptr);
    EXPECT_EQ(reeSamples->count(), 4);
}

// A handler that a subsystem gives a menu item replaces the main window's
// own, and the toolbar runs the same item.
TEST_F(OwnFormsTest, OnActionTakesAnItemOverForTheMenuAndTheToolbar) {
    main->MakeVisible();
    int runs = 0;
    ASSERT_TRUE(main->OnAction(QStringLiteral("opzTable"), [&] { ++runs; }));
    main->ToolbarButton(20)->trigger();
    main->Action(QStringLiteral("opzTable"))->trigger();
    EXPECT_EQ(runs, 2);
    {
        // In the tests an unknown item stops the caller, naming the item.
        try {
            main->OnAction(QStringLiteral("opzNoSuchItem"), [] {});
            ADD_FAILURE() << "no UnknownNameError";
        } catch (const UnknownNameError& e) {
            EXPECT_STREQ(e.what(), "no menu item named opzNoSuchItem");
        }
        // Running one too, a near miss of a real item's name included.
        for (const char* name : {"opzNoSuchItem", "opztable"}) {
            try {
                main->RunAction(QString::fromLatin1(name));
                ADD_FAILURE() << "no UnknownNameError for " << name;
            } catch (const UnknownNameError& e) {
                EXPECT_EQ(e.what(), std::string("no menu item named ") + name);
            }
        }
        EXPECT_EQ(runs, 2);
    }
    // The program itself ignores it.
    LenientNames lenient;
    EXPECT_FALSE(main->OnAction(QStringLiteral("opzNoSuchItem"), [] {}));
    EXPECT_FALSE(main->RunAction(QStringLiteral("opzNoSuchItem")));
}

}  // namespace
}  // namespace kalvora::test
