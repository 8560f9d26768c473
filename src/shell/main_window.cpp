#include "platform/units.h"
#include "shell/main_window.h"
#include "operations/operations_window.h"

#include "canvas/graph_window.h"
#include "canvas/kalplot.h"
#include "platform/prompter.h"
#include "shell/about_dialog.h"
#include "state/app_state.h"
#include "shell/change_value_window.h"
#include "shell/data_table_window.h"
#include "shell/form_shells_window.h"
#include "dataset/kvd_file.h"
#include "norms/norms_window.h"
#include "diagrams/diagrams_window.h"
#include "shell/splash_window.h"
#include "shell/table_search_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

namespace kalvora {

namespace {


// The forms the main window's Load creates hidden, in this order (the data
// window follows them).
constexpr std::array<int, 17> kStartupForms = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18};

// A small picture for toolbar button n.
QIcon ToolbarIcon(int n) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (n) {
    case 2:  // open: a folder
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 14, 10);
        p.drawRect(1, 2, 6, 2);
        break;
    case 4:  // import: an arrow into a box
        p.drawRect(2, 8, 12, 6);
        p.drawLine(8, 1, 8, 10);
        p.drawLine(5, 7, 8, 10);
        p.drawLine(11, 7, 8, 10);
        break;
    case 6:  // save: a disk
        p.setBrush(QColor(80, 110, 200));
        p.drawRect(1, 1, 14, 14);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        break;
    case 8:  // binary plot: axes and points
        p.drawLine(2, 1, 2, 14);
        p.drawLine(2, 14, 15, 14);
        p.setBrush(Qt::red);
        p.drawEllipse(5, 8, 3, 3);
        p.drawEllipse(10, 4, 3, 3);
        break;
    case 10:  // triangular plot
        p.drawLine(1, 14, 15, 14);
        p.drawLine(1, 14, 8, 2);
        p.drawLine(15, 14, 8, 2);
        break;
    case 12:  // spider: a zig-zag pattern
        p.drawPolyline(QPolygon({QPoint(1, 10), QPoint(4, 4), QPoint(7, 9), QPoint(10, 3), QPoint(14, 12)}));
        break;
    case 14:  // diagram: fields
        p.drawRect(1, 1, 14, 14);
        p.drawLine(1, 12, 8, 1);
        p.drawLine(6, 15, 15, 6);
        break;
    case 16:  // mass balance: scales
        p.drawLine(8, 2, 8, 14);
        p.drawLine(2, 5, 14, 5);
        p.drawLine(2, 5, 2, 9);
        p.drawLine(14, 5, 14, 9);
        break;
    case 18:  // legend
        p.setBrush(Qt::blue);
        p.drawRect(2, 3, 3, 3);
        p.drawLine(7, 4, 14, 4);
        p.setBrush(Qt::red);
        p.drawEllipse(2, 9, 3, 3);
        p.drawLine(7, 11, 14, 11);
        break;
    case 20:  // data table: a grid
        for (int i = 1; i <= 15; i += 4) {
            p.drawLine(1, i, 15, i);
            p.drawLine(i, 1, i, 15);
        }
        break;
    case 22:  // operation: plus and minus
        p.drawLine(2, 5, 8, 5);
        p.drawLine(5, 2, 5, 8);
        p.drawLine(9, 12, 15, 12);
        break;
    case 24:  // arrange: cascaded windows
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 9, 7);
        p.drawRect(4, 4, 9, 7);
        p.drawRect(6, 8, 9, 7);
        break;
    case 26:  // about: an i
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(8, 7, 8, 12);
        p.drawPoint(8, 4);
        break;
    default: break;
    }
    return QIcon(pm);
}

}  // namespace

MDIForm1::MDIForm1(AppState& state, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), state_(state), prompter_(prompter) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Kalvora"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(palette().brush(QPalette::Dark));
    mdi_->viewport()->installEventFilter(this);
    setCentralWidget(mdi_);
    buildMenus();
    buildPopups();
    buildToolbar();
    buildStatusBar();
    InstallOperationsWindows(state_, *this);
    InstallNormsWindows(state_, *this);
    InstallDiagramsWindows(state_, *this);
    exitHandler = [] { QCoreApplication::exit(0); };
    // Graph windows appear in the client area and are kept by slot for
    // Arrange Windows and for the closing of the data window.
    InstallGraphWindows(
        state_, *mdi_,
        [this](FRMPICTURE& w) {
            SetGraphSubWindow(w.Slot(), &w);
            w.onClosed = [this] {
                for (int i = 1; i <= 3; ++i) SetPanelText(i, QString());
            };
        },
        this);
    // The drawing object's messages ("An Error Occurred") go to the same
    // prompter as every other message.
    KalplotObj(state_).SetPrompter(&prompter_);
    setWindowState(Qt::WindowMinimized);
}

void MDIForm1::SetSplash(SplashWindow* splash) { splash_ = splash; }

MDIForm1::~MDIForm1() {
    // The state outlives this window in tests: new graph windows must not
    // reach it any more.
    state_.graphs.onGraphWindowCreated = nullptr;
    KalplotObj(state_).SetPrompter(nullptr);
}

// ---------------------------------------------------------------- menus --

QAction* MDIForm1::addItem(QMenu* menu, const QString& name, const QString& caption, bool hidden) {
    QString shown = caption;
    shown.replace(u'&', QStringLiteral("&&"));
    QAction* a = menu->addAction(shown);
    a->setObjectName(name);
    a->setVisible(!hidden);
    actions_[name] = a;
    return a;
}

QMenu* MDIForm1::addMenu(QMenu* parentMenu, const QString& name, const QString& caption) {
    QString shown = caption;
    shown.replace(u'&', QStringLiteral("&&"));
    QMenu* m = parentMenu ? parentMenu->addMenu(shown) : menuBar()->addMenu(shown);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    menus_[name] = m;
    actions_[name] = m->menuAction();
    return m;
}

QString MDIForm1::Caption(const QAction* a) {
    QString s = a->text();
    s.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return s;
}

void MDIForm1::buildMenus() {
    QMenu* file = addMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("File"));
    QMenu* open = addMenu(file, QStringLiteral("opz1ope"), QStringLiteral("Open"));
    addItem(open, QStringLiteral("opzProject"), QStringLiteral("Project (.PRJ)"), true);
    addItem(open, QStringLiteral("opzFileKalvora"), QStringLiteral("file data file (.KVD)"));
    QMenu* import = addMenu(file, QStringLiteral("opzImport"), QStringLiteral("Import"));
    addItem(import, QStringLiteral("opzopenxls"), QStringLiteral("file ANALYSIS (.XLS)"), true);
    addItem(import, QStringLiteral("opzImportWSymbol"), QStringLiteral("file Excel (.XLS)"));
    addItem(import, QStringLiteral("opzRoc"), QStringLiteral("file IgpetWin (.ROC)"));
    file->addSeparator();
    QMenu* save = addMenu(file, QStringLiteral("opz1Sav"), QStringLiteral("Save"));
    addItem(save, QStringLiteral("opzSaveproj"), QStringLiteral("Project (.PRJ)"), true);
    addItem(save, QStringLiteral("opzSaveKalvora"), QStringLiteral("data file  (.KVD)"));
    file->addSeparator();
    addItem(file, QStringLiteral("opzExit"), QStringLiteral("Exit"));

    QMenu* plot = addMenu(nullptr, QStringLiteral("mnu_plot"), QStringLiteral("Plot"));
    addItem(plot, QStringLiteral("opz_binaryPlot"), QStringLiteral("Binary Plot"));
    addItem(plot, QStringLiteral("opzTriangularPlot"), QStringLiteral("Triangular Plot"));
    QMenu* spider = addMenu(plot, QStringLiteral("opzpider"), QStringLiteral("Spider"));
    addItem(spider, QStringLiteral("opzREE"), QStringLiteral("REE"));
    addItem(spider, QStringLiteral("opzOtherSpi"), QStringLiteral("Other Spider"));

    QMenu* diagram = addMenu(plot, QStringLiteral("mnuDiagram"), QStringLiteral("Diagram"));
    QMenu* gen = addMenu(diagram, QStringLiteral("opzGenClass"), QStringLiteral("General Classification"));
    QMenu* genBin = addMenu(gen, QStringLiteral("opzClassBin"), QStringLiteral("Binary"));
    addItem(genBin, QStringLiteral("opzQFANOR"),
            QStringLiteral("[Q'(F')-ANOR] - volcanic -after Streckeisen & LeMaitre, 1979"));
    addItem(genBin, QStringLiteral("opzPecceTaylor"), QStringLiteral("[K2O-SiO2] - after Peccerillo and Taylor, 1976"));
    addItem(genBin, QStringLiteral("opzMiddle"), QStringLiteral("[K2O-SiO2] - after Middlemost, 1975"));
    addItem(genBin, QStringLiteral("opzTASLeBas"),
            QStringLiteral("[TAS Alkalies-Silica] - volcanic -after LeBas et al., 1986"));
    addItem(genBin, QStringLiteral("opzAlkaliesSilicaCoxV"),
            QStringLiteral("[TAS Alkalies-Silica] - volcanic - after Cox-Bell-Pank, 1979"));
    addItem(genBin, QStringLiteral("opzAlkaliesSilicaCoxP"),
            QStringLiteral("[TAS Alkalies-Silica] - plutonic - after Cox-Bell-Pank, 1979"));
    addItem(genBin, QStringLiteral("opzAndesiteTypeaGill"),
            QStringLiteral("[SiO2-K2O Andesite Types] - after Gill, 1981"));
    addItem(genBin, QStringLiteral("opzSiO2FM"), QStringLiteral("[SiO2-F/M] - after Miyashiro, 1974"));
    QMenu* genTri = addMenu(gen, QStringLiteral("opzClassTriang"), QStringLiteral("Triangular"));
    QMenu* afm = addMenu(genTri, QStringLiteral("opzAFM"), QStringLiteral("AFM"));
    addItem(afm, QStringLiteral("opzAFM1968"), QStringLiteral("after Kuno,1968"));
    addItem(afm, QStringLiteral("opzAFM1971"), QStringLiteral("after Irvine & Baragar, 1971 "));

    QMenu* bas = addMenu(diagram, QStringLiteral("opzBasalts"), QStringLiteral("For Basalts"));
    QMenu* basBin = addMenu(bas, QStringLiteral("opzBasBin"), QStringLiteral("Binary"));
    addItem(basBin, QStringLiteral("opzTiZrBin"), QStringLiteral("[Ti-Zr] - after Pearce & Cann,1973"));
    addItem(basBin, QStringLiteral("opzTaYbThYb"), QStringLiteral("[Ta/Yb-Th/Yb]- after Pearce, 1982"));
    addItem(basBin, QStringLiteral("opzCrY"), QStringLiteral("[Cr-Y] - modify from Pearce, 1982"));
    QMenu* basTri = addMenu(bas, QStringLiteral("opzBasTri"), QStringLiteral("Triangular"));
    addItem(basTri, QStringLiteral("opzTiZrY"), QStringLiteral("[Ti-Zr-Y] - after Pearce & Cann, 1973"));
    addItem(basTri, QStringLiteral("opzTiZrSr"), QStringLiteral("[Ti-Zr-Sr] - afterPearce & Cann, 1973"));
    addItem(basTri, QStringLiteral("opzNbZrY"), QStringLiteral("[Nb-Zr-Y] - after Meschede, 1986"));
    addItem(basTri, QStringLiteral("opzThHfTa"), QStringLiteral("[Th-Hf-Ta] - after Wood, 1980"));

    QMenu* gran = addMenu(diagram, QStringLiteral("opzGranites"), QStringLiteral("For Granites"));
    QMenu* granBin = addMenu(gran, QStringLiteral("opzGranBin"), QStringLiteral("Binary"));
    addItem(granBin, QStringLiteral("opzNbY"), QStringLiteral("[Nb-Y] - after Pearce et al., 1984"));
    addItem(granBin, QStringLiteral("opzTaYb"), QStringLiteral("[Ta-Yb] - after Pearce et al., 1984"));
    addItem(granBin, QStringLiteral("opzRbYNb"), QStringLiteral("[Rb-(Y+Nb)] - after Pearce et al., 1984"));
    addItem(granBin, QStringLiteral("opzRbYbTa"), QStringLiteral("[Rb-(Yb+Ta)] - after Pearce et al., 1984"));
    // An item without sub-items and without action.
    addItem(gran, QStringLiteral("opzGranTri"), QStringLiteral("Triangular"));

    QMenu* mantle = addMenu(diagram, QStringLiteral("opzMantle"), QStringLiteral("Mantle End-Members"));
    addItem(mantle, QStringLiteral("opz87Sr86SrVs143Nd144Nd"), QStringLiteral("87Sr/86Sr Vs 143Nd/144Nd"));
    addItem(mantle, QStringLiteral("opz206Pb204PbVs143Nd144Nd"), QStringLiteral("206Pb/204Pb Vs 143Nd/144Nd"));
    addItem(mantle, QStringLiteral("opz206Pb204PbVs87Sr86Sr"), QStringLiteral("206Pb/204Pb Vs 87Sr/86Sr"));
    addItem(mantle, QStringLiteral("opz206Pb204PbVs208Pb204Pb"), QStringLiteral("206Pb/204Pb Vs 208Pb/204Pb"), true);
    addItem(mantle, QStringLiteral("opz206Pb204PbVs207Pb204Pb"), QStringLiteral("206Pb/204Pb Vs 207Pb/204Pb"), true);

    addItem(plot, QStringLiteral("opzleg"), QStringLiteral("Legend"));

    QMenu* win = addMenu(nullptr, QStringLiteral("mnuWindows"), QStringLiteral("Windows"));
    addItem(win, QStringLiteral("opzTable"), QStringLiteral("DataTable"));
    addItem(win, QStringLiteral("opzElabInput"), QStringLiteral("Operation"));
    addItem(win, QStringLiteral("opzCIPWTABLE"), QStringLiteral("CIPW Table"));
    addItem(win, QStringLiteral("opzREETable"), QStringLiteral("REE Table"));
    addItem(win, QStringLiteral("opzPartition"), QStringLiteral("Partition Coefficent DB"));
    addItem(win, QStringLiteral("opzMassBalance"), QStringLiteral("Mass Balance"));
    addItem(win, QStringLiteral("opzArrange"), QStringLiteral("Arrange Windows"));
    win->addSeparator();
    addItem(win, QStringLiteral("opzAbout"), QStringLiteral("About..."));

    connect(Action(QStringLiteral("opzFileKalvora")), &QAction::triggered, this, [this] { opzFileKalvora_Click(); });
    connect(Action(QStringLiteral("opzSaveKalvora")), &QAction::triggered, this, [this] { opzSaveKalvora_Click(); });
    connect(Action(QStringLiteral("opzExit")), &QAction::triggered, this, [this] { opzExit_Click(); });
    connect(Action(QStringLiteral("opzTable")), &QAction::triggered, this, [this] { opzTable_Click(); });
    connect(Action(QStringLiteral("opzArrange")), &QAction::triggered, this, [this] { opzArrange_Click(); });
    connect(Action(QStringLiteral("opzAbout")), &QAction::triggered, this, [this] { opzAbout_Click(); });
}

void MDIForm1::buildPopups() {
    // Popup menus of the main window; they never show in the menu bar.
    auto popup = [this](const QString& name) {
        auto* m = new QMenu(this);
        m->setObjectName(name);
        menus_[name] = m;
        return m;
    };
    QMenu* graph = popup(QStringLiteral("mnuPopupGraph"));
    addItem(graph, QStringLiteral("opzleg1"), QStringLiteral("Show legend"));
    addItem(graph, QStringLiteral("opzCambiaSimbolo"), QStringLiteral("Change Simbol/Color"));
    QMenu* insert = addMenu(graph, QStringLiteral("opzmode"), QStringLiteral("Insert Model"));
    addItem(insert, QStringLiteral("opzModelEvsE"), QStringLiteral("Models Generator"));
    addItem(insert, QStringLiteral("opzModIso"), QStringLiteral("Mixing"));
    addItem(insert, QStringLiteral("opzModIsoAFC"), QStringLiteral("Isotopic AFC"));
    addItem(graph, QStringLiteral("opzCangeModel"), QStringLiteral("Change Model"), true);
    QMenu* clear = addMenu(graph, QStringLiteral("opzEliminaMod"), QStringLiteral("Clear Model"));
    addItem(clear, QStringLiteral("opzultimo"), QStringLiteral("last"));
    addItem(clear, QStringLiteral("opzTutti"), QStringLiteral("all"));
    addItem(graph, QStringLiteral("opzcopia"), QStringLiteral("Copy Graph "), true);
    addItem(graph, QStringLiteral("opzPick"), QStringLiteral("Identify Sample on Graph"));
    addItem(graph, QStringLiteral("opzSalvaGrafico"), QStringLiteral("Save Graph (.wmf)"), true);
    addItem(graph, QStringLiteral("opzSpidermodels"), QStringLiteral("Trace Elements Models"), true);
    addItem(graph, QStringLiteral("opzModSpi"), QStringLiteral("Modify Spider"));
    addItem(graph, QStringLiteral("opzArrange1"), QStringLiteral("Arrange Windows"));
    addItem(graph, QStringLiteral("opzAggiorna"), QStringLiteral("Refresh"));
    connect(Action(QStringLiteral("opzArrange1")), &QAction::triggered, this, [this] { opzArrange_Click(); });

    QMenu* p1 = popup(QStringLiteral("mnuPopup1"));
    addItem(p1, QStringLiteral("opzCopiaSelezione"), QStringLiteral("Copy Selection"));
    QMenu* p2 = popup(QStringLiteral("mnupopup2"));
    addItem(p2, QStringLiteral("opzcopiasel2"), QStringLiteral("Copy Selection"));
    addItem(p2, QStringLiteral("opzCercaCamp"), QStringLiteral("Search Sample in Data Table "));
    connect(Action(QStringLiteral("opzCercaCamp")), &QAction::triggered, this, [this] { opzCercaCamp_Click(); });
    QMenu* p3 = popup(QStringLiteral("mnupopup3"));
    addItem(p3, QStringLiteral("opzCopyStromer"), QStringLiteral("copy"));
}

void MDIForm1::buildToolbar() {
    QToolBar* tb = addToolBar(QStringLiteral("Toolbar1"));
    tb->setObjectName(QStringLiteral("Toolbar1"));
    tb->setMovable(false);
    tb->setIconSize(QSize(16, 16));
    struct Button {
        int n;
        const char* tip;
    };
    static const Button kButtons[] = {
        {2, "Open (.KVD;.KVR) "}, {4, "Import Data"},        {6, "Save (.KVD;.KVR)"},
        {8, "New Binary Plot"},    {10, "New Triangular Plot"}, {12, "New Spider Plot"},
        {14, "New Diagram"},       {16, "Mass Balance"},       {18, "Legend"},
        {20, "Data Table"},        {22, "Operation Window"},   {24, "Arrange Windows"},
        {26, "About Kalvora"}};
    for (const Button& b : kButtons) {
        toolbar_[b.n - 1] = tb->addSeparator();
        QAction* a = tb->addAction(ToolbarIcon(b.n), QString());
        a->setToolTip(QString::fromLatin1(b.tip));
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(b.n));
        toolbar_[b.n] = a;
    }
    // Buttons that drop a submenu down at the mouse.
    auto dropDown = [this](int n, const QString& menu) {
        connect(toolbar_[n], &QAction::triggered, this, [this, menu] { Menu(menu)->popup(QCursor::pos()); });
    };
    dropDown(2, QStringLiteral("opz1ope"));
    dropDown(4, QStringLiteral("opzImport"));
    dropDown(6, QStringLiteral("opz1Sav"));
    dropDown(12, QStringLiteral("opzpider"));
    dropDown(14, QStringLiteral("mnuDiagram"));
    // Buttons that run a menu item.
    auto runs = [this](int n, const QString& item) {
        connect(toolbar_[n], &QAction::triggered, this, [this, item] { Action(item)->trigger(); });
    };
    runs(8, QStringLiteral("opz_binaryPlot"));
    runs(10, QStringLiteral("opzTriangularPlot"));
    runs(16, QStringLiteral("opzMassBalance"));
    runs(18, QStringLiteral("opzleg"));
    runs(20, QStringLiteral("opzTable"));
    runs(22, QStringLiteral("opzElabInput"));
    runs(24, QStringLiteral("opzArrange"));
    runs(26, QStringLiteral("opzAbout"));
}

void MDIForm1::buildStatusBar() {
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusBar1"));
    const QString design[] = {QStringLiteral("Campione:"), QStringLiteral("X="), QStringLiteral("Y=")};
    for (int i = 1; i <= 3; ++i) {
        auto* l = new QLabel(design[i - 1], sb);
        l->setObjectName(QStringLiteral("Panel%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(120);
        sb->addWidget(l, i == 1 ? 2 : 1);
        panels_[i] = l;
    }
}

QAction* MDIForm1::Action(const QString& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* MDIForm1::Menu(const QString& name) const {
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

QAction* MDIForm1::ToolbarButton(int n) const { return (n >= 1 && n <= 26) ? toolbar_[n] : nullptr; }

QLabel* MDIForm1::Panel(int n) const { return (n >= 1 && n <= 3) ? panels_[n] : nullptr; }

void MDIForm1::SetPanelText(int n, const QString& text) {
    if (QLabel* l = Panel(n)) l->setText(text);
}

// ----------------------------------------------------------- start-up --

void MDIForm1::MakeVisible() {
    if (!loaded_) Load();
    showMaximized();
}

void MDIForm1::Load() {
    loaded_ = true;
    for (int i = 1; i <= 3; ++i) SetPanelText(i, QString());
    state_.DrawingModelPoint = kFalse;
    state_.DataLoaded = kFalse;
    state_.CipwDone = kFalse;
    state_.ReeTableReady = kFalse;
    state_.ChangeModelMode = 0;
    state_.ModelColourIndex = 0;
    state_.ProjectOpened = kFalse;
    for (int n : kStartupForms) {
        ShellForm* f = CreateShellForm(n);
        forms_[n] = f;
        frameFor(f, false);
        HideChild(f);
    }
    HideChild(DataWindow());
    static const char* kRee[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
                                 "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};
    for (int i = 1; i <= 15; ++i) state_.ReeNames[i] = QString::fromLatin1(kRee[i - 1]);
    setWindowState(Qt::WindowMaximized);
}

// -------------------------------------------------------- child windows --

QMdiSubWindow* MDIForm1::frameFor(QWidget* w, bool fixedSize) {
    if (QMdiSubWindow* sub = SubWindowOf(w)) return sub;
    QMdiSubWindow* sub = mdi_->addSubWindow(w, fixedSize ? (Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint |
                                                                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
                                                              : Qt::SubWindow);
    sub->setObjectName(w->objectName() + QStringLiteral("_frame"));
    if (fixedSize) {
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
    }
    return sub;
}

QMdiSubWindow* MDIForm1::SubWindowOf(QWidget* w) const {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return nullptr;
}

void MDIForm1::ShowChild(QWidget* w, bool focus) {
    QMdiSubWindow* sub = SubWindowOf(w);
    if (!sub) sub = frameFor(w, false);
    w->show();
    sub->show();
    sub->raise();
    if (focus) {
        mdi_->setActiveSubWindow(sub);
        w->setFocus();
    }
}

void MDIForm1::HideChild(QWidget* w) {
    if (!w) return;
    if (QMdiSubWindow* sub = SubWindowOf(w)) sub->hide();
    else w->hide();
}

ShellForm* MDIForm1::Form(int number) const {
    auto it = forms_.find(number);
    return it == forms_.end() ? nullptr : it->second;
}

BackGrnd* MDIForm1::DataWindow() {
    if (data_) return data_;
    data_ = new BackGrnd(state_, prompter_, *this);
    QMdiSubWindow* sub = mdi_->addSubWindow(data_, Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint |
                                                      Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    sub->setObjectName(QStringLiteral("BackGrnd_frame"));
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setFixedSize(sub->sizeHint());
    dataSub_ = sub;
    connect(data_, &BackGrnd::closedForGood, this, [this] {
        data_ = nullptr;
        dataSub_ = nullptr;
    });
    sub->hide();
    return data_;
}

ChangeValueWindow* MDIForm1::ChangeValue() {
    if (!changeValue_) {
        changeValue_ = new ChangeValueWindow(state_, prompter_, *this);
        frameFor(changeValue_, true);
        HideChild(changeValue_);
    }
    return changeValue_;
}

TableSearchWindow* MDIForm1::TableSearch() {
    if (!tableSearch_) {
        tableSearch_ = new TableSearchWindow(state_, prompter_);
        frameFor(tableSearch_, true);
        HideChild(tableSearch_);
    }
    return tableSearch_;
}

AboutDialog* MDIForm1::About() {
    // A window of its own, outside the client area, kept above the main window.
    if (!about_) about_ = new AboutDialog(this);
    return about_;
}

// ------------------------------------------------ windows of subsystems --

void MDIForm1::RegisterWindow(const QString& formName, WindowFactory factory) {
    factories_[formName] = std::move(factory);
}

QWidget* MDIForm1::Window(const QString& formName) {
    if (QWidget* w = ExistingWindow(formName)) return w;
    QWidget* w = nullptr;
    if (auto it = factories_.find(formName); it != factories_.end() && it->second) w = it->second();
    if (!w) return nullptr;
    if (w->objectName().isEmpty()) w->setObjectName(formName);
    windows_[formName] = w;
    if (!SubWindowOf(w)) frameFor(w, false);
    HideChild(w);
    return w;
}

QWidget* MDIForm1::ExistingWindow(const QString& formName) const {
    auto it = windows_.find(formName);
    return it == windows_.end() ? nullptr : it->second.data();
}

void MDIForm1::FrameFixed(QWidget* w) {
    if (!SubWindowOf(w)) frameFor(w, true);
}

QString MDIForm1::PanelText(int n) const {
    const QLabel* l = Panel(n);
    return l ? l->text() : QString();
}

bool MDIForm1::RunAction(const QString& name) {
    QAction* a = Action(name);
    if (!a) return false;
    a->trigger();
    return true;
}

bool MDIForm1::OnAction(const QString& name, std::function<void()> handler) {
    QAction* a = Action(name);
    if (!a) return false;
    if (auto it = actionHandlers_.find(name); it != actionHandlers_.end()) disconnect(it->second);
    actionHandlers_[name] = connect(a, &QAction::triggered, this, [h = std::move(handler)] {
        if (h) h();
    });
    return true;
}

void MDIForm1::AddAfterLoadHook(std::function<void()> hook) { afterLoadHooks_.push_back(std::move(hook)); }

void MDIForm1::RunAfterLoadHooks() {
    for (const auto& hook : afterLoadHooks_)
        if (hook) hook();
}

// -------------------------------------------------------- graph windows --

void MDIForm1::SetGraphSubWindow(int slot, QMdiSubWindow* w) {
    if (slot >= 1 && slot <= 15) graphWindows_[slot] = w;
}

QMdiSubWindow* MDIForm1::GraphSubWindow(int slot) const {
    return (slot >= 1 && slot <= 15) ? graphWindows_[slot].data() : nullptr;
}

void MDIForm1::CloseGraphWindow(int slot) {
    if (QMdiSubWindow* w = GraphSubWindow(slot)) w->close();
}

// ------------------------------------------------------------- commands --

void MDIForm1::opzFileKalvora_Click() {
    // The graphs' model counts are reset only when a file is installed
    // (OpenDataSetFile does it), so a cancelled or failed open keeps them.
    const std::optional<QString> path = prompter_.OpenFile(
        {QStringLiteral("Open Data(.KVD) ..."), QStringLiteral("*.KVD"), QStringLiteral("*.KVD")});
    if (!path) {
        HideChild(Form(7));
        return;
    }
    const QString message = OpenDataSetFile(state_, *path);
    if (!message.isEmpty()) {
        // A file that cannot be read leaves the loaded data set, and the data
        // window showing it, as they were.
        prompter_.Message(message, MsgButtons::Ok, kDataFileErrorTitle, MsgIcon::Critical);
        HideChild(Form(12));
        HideChild(Form(7));
        return;
    }
    fillWindowsAfterLoad();
    RunAfterLoadHooks();
    ShowChild(DataWindow());
    HideChild(Form(12));
    HideChild(Form(7));
}

// The windows of other subsystems that a load fills: the REE table and CIPW
// table grids and the sample lists of the Models window and the REE spiders
// dialog.
void MDIForm1::fillWindowsAfterLoad() {
    const int n = state_.SampleCount;
    if (ShellForm* ree = Form(9); ree && ree->Table()) {
        FlexGridModel& t = *ree->Table();
        t.SetRows(n + 2);
        t.SetTextMatrix(n + 1, 0, QStringLiteral("mean"));
        for (int s = 1; s <= n; ++s) t.SetTextMatrix(s, 0, state_.SampleNames[static_cast<size_t>(s)]);
    }
    if (ShellForm* cipw = Form(7); cipw && cipw->Table()) {
        FlexGridModel& t = *cipw->Table();
        t.SetRows(n + 1);
        t.SetCols(33);
        for (int s = 1; s <= n; ++s) t.SetTextMatrix(s, 0, state_.SampleNames[static_cast<size_t>(s)]);
    }
    QStringList names;
    names.reserve(n);
    for (int s = 1; s <= n; ++s) names.append(state_.SampleNames[static_cast<size_t>(s)]);
    // The lists show the samples of the data set just loaded, not those of
    // earlier ones as well.
    for (int f : {12, 8}) {
        ShellForm* form = Form(f);
        if (!form) continue;
        for (QComboBox* list : form->SampleLists()) {
            const QString text = list->currentText();
            list->clear();
            list->addItems(names);
            list->setEditText(text);
        }
    }
}

bool MDIForm1::opzSaveKalvora_Click() {
    std::vector<int16_t> symbols, colours;
    TakeCodesFromGrid(state_, symbols, colours);
    const std::optional<QString> chosen = prompter_.SaveFile(
        {QStringLiteral("Save Data(.KVD) ..."), QStringLiteral("*.KVD"), ProposedDataFileName(state_)});
    if (!chosen) return false;
    const QString message = WriteDataSetFile(state_, DataFileSaveName(*chosen));
    if (!message.isEmpty()) {
        prompter_.Message(message, MsgButtons::Ok, kDataFileErrorTitle, MsgIcon::Critical);
        return false;
    }
    return true;
}

void MDIForm1::opzTable_Click() {
    if (state_.DataLoaded == kFalse) return;
    ShowChild(DataWindow());
}

void MDIForm1::opzArrange_Click() {
    int left = 0, top = 0;  // twips
    for (int g = 1; g <= 15; ++g) {
        if (state_.graphs.GraphSlotUsed[g] != 1) continue;
        QMdiSubWindow* w = GraphSubWindow(g);
        if (!w || w->isMinimized() || w->isMaximized()) continue;
        w->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
        left += 100;
        top += 300;
    }
}

void MDIForm1::opzAbout_Click() {
    AboutDialog* a = About();
    a->show();
    a->raise();
}

void MDIForm1::opzCercaCamp_Click() {
    TableSearchWindow* w = TableSearch();
    w->FillSampleList();
    ShowChild(w);
}

void MDIForm1::ShowDataGridPopup(QPoint globalPos) {
    state_.PopupTable = QStringLiteral("DATI");
    Menu(QStringLiteral("mnupopup2"))->popup(globalPos);
}

void MDIForm1::opzExit_Click() {
    exiting_ = true;
    if (exitHandler) exitHandler();
}

void MDIForm1::unloadTopLevels() {
    if (splash_) splash_->close();
    if (about_) about_->close();
    if (ShellForm* f15 = Form(15)) f15->close();
}

void MDIForm1::closeEvent(QCloseEvent* e) {
    if (exiting_) {
        e->accept();
        return;
    }
    // The data window's closing question comes first and can keep
    // everything open.
    if (dataSub_ && !dataSub_->close()) {
        e->ignore();
        return;
    }
    mdi_->closeAllSubWindows();
    unloadTopLevels();
    e->accept();
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::MouseButtonPress) {
        if (splash_) splash_->hide();
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace kalvora
