#include "platform/units.h"
#include "state/form_names.h"
#include "shell/main_window.h"
#include "operations/operations_windows.h"
#include "shell/menu_table.h"
#include "import/import_window.h"

#include "canvas/graph_window.h"
#include "models/models_window.h"
#include "modelwindows/models_window.h"
#include "modelwindows/overlay_windows_window.h"
#include "patterns/patterns_window.h"
#include "platform/prompter.h"
#include "shell/about_dialog.h"
#include "state/app_state.h"
#include "shell/change_value_window.h"
#include "shell/data_table_window.h"
#include "shell/form_shells_window.h"
#include "dataset/kvd_file.h"
#include "norms/norms_window.h"
#include "diagrams/diagrams_windows.h"
#include "plots/plots_window.h"
#include "output/output_window.h"
#include "redraw/symbol_colour_dialog.h"
#include "shell/splash_window.h"
#include "shell/table_search_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStatusBar>
#include <QToolBar>

#include <array>
#include <iterator>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kalvora {

namespace {

// The property that marks a frame shown at least once.
constexpr char kShownOnce[] = "kalvoraShownOnce";

// The frame flags of a fixed tool window: a title bar with a close box (the
// close box is drawn only with the system-menu hint).
constexpr Qt::WindowFlags kToolFrameFlags = Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The frame flags of a window the user can resize and maximise.
constexpr Qt::WindowFlags kResizableFrameFlags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                 Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                                 Qt::WindowCloseButtonHint;

// The frame style of a thin tool window: a low title bar and a one-pixel
// border, so that a strip a few pixels high keeps room for its controls.
class ThinFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TitleBarHeight) return 13;
        if (metric == PM_MdiSubWindowFrameWidth) return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Runs its action once, at the first showing of the window it watches (it
// lives as long as that window or until then).
class FirstShowing : public QObject {
public:
    FirstShowing(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show && action_) {
            watched->removeEventFilter(this);
            const std::function<void()> action = std::move(action_);
            action_ = nullptr;
            deleteLater();
            action();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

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

namespace {

constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// A ternary diagram with a field boundary and three analyses, on a rounded
// slate tile, drawn at one of the sizes the window system asks for.
QPixmap ProgramIconPixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = size / 32.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 73, 94));
    p.drawRoundedRect(QRectF(0.5 * u, 0.5 * u, 31 * u, 31 * u), 5 * u, 5 * u);
    const QPointF a(16 * u, 4 * u), b(3.5 * u, 27 * u), c(28.5 * u, 27 * u);
    p.setBrush(QColor(236, 222, 186));
    p.setPen(QPen(Qt::white, std::max(1.0, 1.4 * u)));
    p.drawPolygon(QPolygonF({a, b, c}));
    p.setPen(QPen(QColor(160, 60, 40), std::max(1.0, 1.2 * u)));
    p.drawLine(QPointF(9 * u, 17 * u), QPointF(22.5 * u, 27 * u));
    p.setPen(Qt::NoPen);
    const std::pair<QPointF, QColor> dots[] = {{{12 * u, 22 * u}, QColor(200, 30, 30)},
                                               {{17 * u, 15 * u}, QColor(30, 90, 200)},
                                               {{21 * u, 21 * u}, QColor(20, 140, 60)}};
    for (const auto& [at, colour] : dots) {
        p.setBrush(colour);
        p.drawEllipse(at, 2.2 * u, 2.2 * u);
    }
    p.end();
    return pm;
}

// The program icon painted when it is first shown or asked for, not when
// the program starts.  A plain pixmap of one of its sizes is painted alone
// (it is what the icon of every size gives at that size); every other
// question goes to the icon of all its sizes, painted then.
class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (mode == QIcon::Normal && state == QIcon::Off && size.width() == size.height() && painted_.isNull())
            for (size_t k = 0; k < std::size(kProgramIconSizes); ++k)
                if (kProgramIconSizes[k] == size.width()) {
                    if (sized_[k].isNull()) sized_[k] = ProgramIconPixmap(size.width());
                    return sized_[k];
                }
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        if (scale == 1) return pixmap(size, mode, state);
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("KalvoraProgramIcon"); }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

private:
    const QIcon& icon() {
        if (painted_.isNull())
            for (size_t k = 0; k < std::size(kProgramIconSizes); ++k)
                painted_.addPixmap(sized_[k].isNull() ? ProgramIconPixmap(kProgramIconSizes[k]) : sized_[k]);
        return painted_;
    }
    std::array<QPixmap, std::size(kProgramIconSizes)> sized_;
    QIcon painted_;
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

MDIForm1::MDIForm1(AppState& state, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), state_(state), prompter_(prompter) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Kalvora"));
    // Every window of the program shows its icon.
    QGuiApplication::setWindowIcon(ProgramIcon());
    setWindowIcon(QGuiApplication::windowIcon());
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(palette().brush(QPalette::Dark));
    mdi_->viewport()->installEventFilter(this);
    setCentralWidget(mdi_);
    buildMenus();
    buildToolbar();
    registerOwnWindows();
    buildStatusBar();
    // The first listener of a new data set: the windows still empty shells
    // get the sample names of every data set installed (an open or an
    // import).  The installers below connect theirs after it, in this order.
    connect(&state_.events, &AppEvents::dataSetInstalled, this, [this] { fillWindowsAfterLoad(); });
    // A form another subsystem asks to hide (the picker after a pick, the
    // plot dialogs of the kinds a redraw draws).
    connect(&state_.events, &AppEvents::hideForm, this, [this](const QString& form) {
        if (QWidget* w = ExistingWindow(form)) HideChild(w);
    });
    InstallOperationsWindows(state_, *this);
    InstallModelsWindows(state_, *this);
    InstallModelWindows(state_, *this);
    InstallOverlayWindows(state_, *this);
    InstallNormsWindows(state_, *this);
    InstallImportWindows(state_, *this);
    InstallPatternsWindows(state_, *this);
    InstallDiagramsWindows(state_, *this);
    InstallPlotsWindows(state_, *this);
    InstallRedrawWindows(state_, *this);
    InstallOutputWindows(state_, *this);
    exitHandler = [] { QCoreApplication::exit(0); };
    // Graph windows appear in the client area and are kept by slot for
    // Arrange Windows.
    InstallGraphWindows(
        state_, *mdi_,
        [this](FRMPICTURE& w) {
            SetGraphSubWindow(w.Slot(), &w);
            // A new graph window opens inside the client area, cascaded.
            // Its drawing sizes it only after it is made, so its place is
            // taken at its first showing, from the size it then has; until
            // then it holds the top left, which keeps the client area from
            // placing it.  A window placed elsewhere before it is shown (by
            // a model window beside it, say) keeps that place.
            w.move(0, 0);
            new FirstShowing(&w, [this, &w] {
                if (w.pos() == QPoint(0, 0)) w.move(CascadePosition(w.size()));
            });
            w.onClosed = [this] {
                for (int i = 1; i <= 3; ++i) SetPanelText(i, QString());
            };
        },
        this);
#ifdef __GLIBC__
    // The last listener of a new data set: a load frees its file buffer and
    // the texts it went through; the C library keeps such memory resident
    // unless asked to give it back.
    connect(&state_.events, &AppEvents::dataSetInstalled, this, [] { malloc_trim(0); });
#endif
    // The window starts hidden; it is not put in the minimised state here:
    // a window that the window system was told to minimise before it was
    // ever shown is mapped by the un-minimising, and a window manager then
    // ignores the maximised state that Load asks for.
}

void MDIForm1::SetSplash(SplashWindow* splash) { splash_ = splash; }

// The state outlives this window in tests: the connections made with this
// window (or its client area) as their context end with it.
MDIForm1::~MDIForm1() = default;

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

void MDIForm1::buildMenuRows(std::span<const MenuRow> rows, bool popups) {
    // open[k] is the menu that takes the entries of level k + 1.
    std::vector<QMenu*> open;
    for (const MenuRow& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        open.resize(static_cast<size_t>(row.level));
        QMenu* parent = open.empty() ? nullptr : open.back();
        switch (row.kind) {
        case MenuRow::Sub:
            if (!parent && popups) {
                // A popup menu: owned by the main window, never in the menu bar.
                auto* m = new QMenu(this);
                m->setObjectName(name);
                menus_[name] = m;
                open.push_back(m);
            } else {
                open.push_back(addMenu(parent, name, caption));
            }
            break;
        case MenuRow::Item:
        case MenuRow::Hidden:
            if (parent) addItem(parent, name, caption, row.kind == MenuRow::Hidden);
            break;
        case MenuRow::Separator:
            if (parent) parent->addSeparator();
            break;
        }
    }
}

void MDIForm1::buildMenus() {
    buildMenuRows(MenuBarRows(), false);
    buildMenuRows(PopupMenuRows(), true);
    // The commands of the main window itself; a subsystem's OnAction may
    // take an item over.
    const std::pair<const char*, std::function<void()>> own[] = {
        {"opzFileKalvora", [this] { opzFileKalvora_Click(); }},
        {"opzSaveKalvora", [this] { opzSaveKalvora_Click(); }},
        {"opzExit", [this] { opzExit_Click(); }},
        {"opzTable", [this] { opzTable_Click(); }},
        {"opzArrange", [this] { opzArrange_Click(); }},
        {"opzArrange1", [this] { opzArrange_Click(); }},
        {"opzAbout", [this] { opzAbout_Click(); }},
        {"opzCercaCamp", [this] { opzCercaCamp_Click(); }},
    };
    for (const auto& [name, handler] : own) OnAction(QString::fromLatin1(name), handler);
}

void MDIForm1::buildToolbar() {
    QToolBar* tb = addToolBar(QStringLiteral("Toolbar1"));
    tb->setObjectName(QStringLiteral("Toolbar1"));
    tb->setMovable(false);
    tb->setIconSize(QSize(16, 16));
    for (const ToolbarRow& b : ToolbarRows()) {
        toolbar_[b.button - 1] = tb->addSeparator();
        QAction* a = tb->addAction(ToolbarIcon(b.button), QString());
        a->setToolTip(QString::fromLatin1(b.tooltip));
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(b.button));
        toolbar_[b.button] = a;
        const QString target = QString::fromLatin1(b.target);
        if (b.kind == ToolbarRow::DropsDown) {
            // The same menu as in the menu bar, with the same hidden items.
            connect(a, &QAction::triggered, this, [this, target] {
                if (QMenu* m = Menu(target)) m->popup(QCursor::pos());
            });
        } else {
            connect(a, &QAction::triggered, this, [this, target] { RunAction(target); });
        }
    }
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
    // The client area, shown, has placed the frames made while it was
    // hidden; those not shown yet still have no place of their own.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->isHidden() && !sub->property(kShownOnce).toBool()) forgetAreaPlacement(sub);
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
    // The data window is made now, hidden; every other form is made at its
    // first reference (Window), hidden inside the client area, so start-up
    // builds no window the user has not asked for.
    Window(QStringLiteral("BackGrnd"));
    static const char* kRee[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
                                 "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};
    for (int i = 1; i <= 15; ++i) state_.ReeNames[i] = QString::fromLatin1(kRee[i - 1]);
    setWindowState(Qt::WindowMaximized);
}

// -------------------------------------------------------- child windows --

QMdiSubWindow* MDIForm1::frameFor(QWidget* w, bool fixedSize) {
    if (QMdiSubWindow* sub = SubWindowOf(w)) return sub;
    QMdiSubWindow* sub = mdi_->addSubWindow(w, fixedSize ? kToolFrameFlags : Qt::WindowFlags(Qt::SubWindow));
    sub->setObjectName(w->objectName() + QStringLiteral("_frame"));
    if (fixedSize) {
        if (w->minimumSize() == w->maximumSize() && w->maximumWidth() < QWIDGETSIZE_MAX &&
            w->maximumHeight() < QWIDGETSIZE_MAX) {
            // A form of fixed size (its twips): the frame is that size and
            // the frame's borders, with no layout pass over the hidden form.
            const QMargins m = sub->contentsMargins();
            sub->setFixedSize(w->maximumSize().grownBy(m).expandedTo(sub->minimumSizeHint()));
        } else {
            sub->adjustSize();
            sub->setFixedSize(sub->sizeHint());
        }
    }
    forgetAreaPlacement(sub);
    return sub;
}

void MDIForm1::forgetAreaPlacement(QMdiSubWindow* sub) {
    // The client area places a new frame beside the last one (off to the
    // right once there are several); that is no place of the window's own,
    // so the first showing cascades it unless its form moves it first.
    sub->setAttribute(Qt::WA_Moved, false);
}

QPoint MDIForm1::CascadePosition(QSize frame) {
    // Each new window a title bar's height below and to the right of the
    // last, back to the top left once the next would leave the client area.
    const int step = std::max(16, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4);
    const QSize area = mdi_->viewport()->size();
    QPoint at(cascadeStep_ * step, cascadeStep_ * step);
    if (cascadeStep_ > 0 && (at.x() + frame.width() > area.width() || at.y() + frame.height() > area.height())) {
        cascadeStep_ = 0;
        at = QPoint(0, 0);
    }
    ++cascadeStep_;
    return at;
}

QMdiSubWindow* MDIForm1::SubWindowOf(QWidget* w) const {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return nullptr;
}

void MDIForm1::ShowChild(QWidget* w, bool focus) {
    if (!w) return;
    QMdiSubWindow* sub = SubWindowOf(w);
    if (!sub) sub = frameFor(w, false);
    // A window shown for the first time that placed itself nowhere opens
    // inside the client area, cascaded.
    if (!sub->property(kShownOnce).toBool()) {
        sub->setProperty(kShownOnce, true);
        if (!sub->testAttribute(Qt::WA_Moved)) sub->move(CascadePosition(sub->size()));
    }
    w->show();
    sub->show();
    sub->raise();
    if (focus) {
        mdi_->setActiveSubWindow(sub);
        // The keyboard goes to the window at once (its space bar works
        // without a click): to the control it last had, else its first.
        QWidget* target = w->focusWidget();
        if (!target || !w->isAncestorOf(target)) {
            target = w;
            for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
                if (w->isAncestorOf(next) && next->isEnabled() && next->isVisibleTo(w) &&
                    (next->focusPolicy() & Qt::TabFocus)) {
                    target = next;
                    break;
                }
            }
        }
        if (isVisible()) activateWindow();
        target->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void MDIForm1::HideChild(QWidget* w) {
    if (!w) return;
    if (QMdiSubWindow* sub = SubWindowOf(w)) sub->hide();
    else w->hide();
}

ShellForm* MDIForm1::Form(int number) const {
    return qobject_cast<ShellForm*>(ExistingWindow(QStringLiteral("Form%1").arg(number)));
}

BackGrnd* MDIForm1::DataWindow() { return qobject_cast<BackGrnd*>(Window(QStringLiteral("BackGrnd"))); }

ChangeValueWindow* MDIForm1::ChangeValue() { return qobject_cast<ChangeValueWindow*>(Window(kChangeValueForm)); }

TableSearchWindow* MDIForm1::TableSearch() { return qobject_cast<TableSearchWindow*>(Window(kTableSearchForm)); }

QMdiSubWindow* MDIForm1::frameWithOuterSize(QWidget* w, int widthTwips, int heightTwips) {
    QMdiSubWindow* sub = mdi_->addSubWindow(w, kToolFrameFlags);
    sub->setObjectName(w->objectName() + QStringLiteral("_frame"));
    // The frame has the form's size; the window's controls get what the
    // title bar and the borders leave.
    sub->setFixedSize(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel);
    forgetAreaPlacement(sub);
    return sub;
}

BackGrnd* MDIForm1::createDataWindow() {
    auto* data = new BackGrnd(state_, *this);
    // The save of the closing question is this window's own save.
    data->saveDataSet = [this] { return opzSaveKalvora_Click(); };
    // The window opens at its form's outer size; it can be resized and
    // maximised, the grid following (the palette keeps its size).
    QMdiSubWindow* sub = mdi_->addSubWindow(data, kResizableFrameFlags);
    sub->setObjectName(data->objectName() + QStringLiteral("_frame"));
    sub->setMinimumSize(data->minimumSize().grownBy(sub->contentsMargins()));
    sub->resize(kDataWindowWidthTwips / kTwipsPerPixel, kDataWindowHeightTwips / kTwipsPerPixel);
    forgetAreaPlacement(sub);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    data_ = data;
    dataSub_ = sub;
    connect(data, &BackGrnd::closedForGood, this, [this] {
        // The window is deleted later with its frame; the next Window()
        // creates a new one at once.
        data_ = nullptr;
        dataSub_ = nullptr;
        windows_.erase(QStringLiteral("BackGrnd"));
    });
    return data;
}

void MDIForm1::registerOwnWindows() {
    RegisterWindow(QStringLiteral("BackGrnd"), [this] { return createDataWindow(); });
    RegisterWindow(kChangeValueForm, [this] {
        auto* w = new ChangeValueWindow(state_, *this);
        frameWithOuterSize(w, kChangeValueWidthTwips, kChangeValueHeightTwips);
        return w;
    });
    RegisterWindow(kTableSearchForm, [this] {
        auto* w = new TableSearchWindow(state_, *this);
        QMdiSubWindow* sub = frameWithOuterSize(w, kTableSearchWidthTwips, kTableSearchHeightTwips);
        // The strip is 36 pixels high, frame included: a thin frame leaves
        // its list and buttons room to show.
        // (The style belongs to the main window, which outlives the client
        // area and its frames.)
        if (!thinFrameStyle_) {
            thinFrameStyle_ = new ThinFrameStyle(QStyleFactory::create(style()->name()));
            thinFrameStyle_->setParent(this);
        }
        sub->setStyle(thinFrameStyle_);
        QFont titleFont = sub->font();
        titleFont.setPointSizeF(7);
        sub->setFont(titleFont);
        return w;
    });
    // Every other form is an empty shell with its caption until a subsystem
    // registers its own.
    for (int n = 1; n <= 34; ++n) {
        if (n == 21) continue;
        shellFactories_[QStringLiteral("Form%1").arg(n)] = [this, n] {
            ShellForm* f = CreateShellForm(n);
            // Made after a load: its lists show the samples loaded.
            if (state_.DataLoaded == kTrue) fillShellLists(f);
            return f;
        };
    }
}

AboutDialog* MDIForm1::About() {
    // A window of its own, outside the client area, kept above the main window.
    if (!about_) about_ = new AboutDialog(this);
    return about_;
}

// ------------------------------------------------ windows of subsystems --

void MDIForm1::RegisterWindow(const QString& formName, WindowFactory factory) {
    factories_[formName] = std::move(factory);
    // An empty shell already created for the form gives way: the next
    // reference creates the registered window.
    if (auto* shell = qobject_cast<ShellForm*>(ExistingWindow(formName))) {
        windows_.erase(formName);
        if (QMdiSubWindow* sub = SubWindowOf(shell)) {
            mdi_->removeSubWindow(sub);
            sub->deleteLater();
        } else {
            shell->deleteLater();
        }
    }
}

QWidget* MDIForm1::Window(const QString& formName) {
    if (QWidget* w = ExistingWindow(formName)) return w;
    QWidget* w = nullptr;
    if (auto it = factories_.find(formName); it != factories_.end() && it->second) w = it->second();
    else if (auto shell = shellFactories_.find(formName); shell != shellFactories_.end()) w = shell->second();
    else ReportUnknownName("form", formName);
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
    if (!a) {
        ReportUnknownName("menu item", name);
        return false;
    }
    a->trigger();
    return true;
}

bool MDIForm1::OnAction(const QString& name, std::function<void()> handler) {
    QAction* a = Action(name);
    if (!a) {
        ReportUnknownName("menu item", name);
        return false;
    }
    if (auto it = actionHandlers_.find(name); it != actionHandlers_.end()) disconnect(it->second);
    actionHandlers_[name] = connect(a, &QAction::triggered, this, [h = std::move(handler)] {
        if (h) h();
    });
    return true;
}

// -------------------------------------------------------- graph windows --

void MDIForm1::SetGraphSubWindow(int slot, QMdiSubWindow* w) {
    if (IsGraphSlot(slot)) graphWindows_[slot] = w;
}

QMdiSubWindow* MDIForm1::GraphSubWindow(int slot) const {
    return IsGraphSlot(slot) ? graphWindows_[slot].data() : nullptr;
}

// ------------------------------------------------------------- commands --

bool MDIForm1::ConfirmDiscardDataSet() {
    return state_.DataLoaded != kTrue || !state_.DataEdited || DataWindow()->SaveQuestion();
}

void MDIForm1::opzFileKalvora_Click() {
    // A loaded data set that was edited is replaced only once the data
    // window's question allows it.
    if (!ConfirmDiscardDataSet()) return;
    // The graphs' model counts are reset only when a file is installed
    // (OpenDataSetFile does it), so a cancelled or failed open keeps them.
    const std::optional<QString> path =
        prompter_.OpenFile({QStringLiteral("Open Data(.KVD) ..."), QStringLiteral("*.KVD"), QStringLiteral("*.KVD")});
    if (!path) {
        HideChild(ExistingWindow(kCipwTableForm));
        return;
    }
    QString message;
    if (!OpenDataSetFile(state_, *path, &message)) {
        // A file that cannot be read leaves the loaded data set, and the data
        // window showing it, as they were.
        prompter_.Message(message, MsgButtons::Ok, kDataFileErrorTitle, MsgIcon::Critical);
        HideChild(ExistingWindow(kModelsForm));
        HideChild(ExistingWindow(kCipwTableForm));
        return;
    }
    emit state_.events.dataSetInstalled();
    ShowChild(DataWindow());
    HideChild(ExistingWindow(kModelsForm));
    HideChild(ExistingWindow(kCipwTableForm));
}

// The windows of other subsystems that a load fills while they are still the
// empty shells: the REE table and CIPW table grids and the sample lists of
// the Models window and the REE spiders dialog.  A form that a subsystem
// registered is not a shell (Form() gives nullptr) and refills itself
// when told of the new data set (AppEvents::dataSetInstalled).
void MDIForm1::fillWindowsAfterLoad() {
    // The lists of the Models window's stand-in show the samples of the data
    // set just loaded, not those of earlier ones as well.
    if (ShellForm* form = Form(12)) fillShellLists(form);
}

void MDIForm1::fillShellLists(ShellForm* form) {
    const int n = state_.SampleCount;
    QStringList names;
    names.reserve(n);
    for (int s = 1; s <= n; ++s) names.append(state_.SampleNames[static_cast<size_t>(s)]);
    for (QComboBox* list : form->SampleLists()) {
        const QString text = list->currentText();
        list->clear();
        list->addItems(names);
        list->setEditText(text);
    }
}

bool MDIForm1::opzSaveKalvora_Click() {
    std::vector<int16_t> symbols, colours;
    TakeCodesFromGrid(state_, symbols, colours);
    const std::optional<QString> chosen = prompter_.SaveFile(
        {QStringLiteral("Save Data(.KVD) ..."), QStringLiteral("*.KVD"), ProposedDataFileName(state_)});
    if (!chosen) return false;
    QString renamed;
    QString message;
    if (!WriteDataSetFile(state_, DataFileSaveName(*chosen), &message, &renamed)) {
        prompter_.Message(message, MsgButtons::Ok, kDataFileErrorTitle, MsgIcon::Critical);
        return false;
    }
    if (!renamed.isEmpty()) prompter_.Message(renamed, MsgButtons::Ok, kProgramTitle, MsgIcon::Information);
    return true;
}

void MDIForm1::opzTable_Click() {
    if (state_.DataLoaded == kFalse) return;
    ShowChild(DataWindow());
}

void MDIForm1::opzArrange_Click() {
    int left = 0, top = 0;  // twips
    for (int g = 1; g <= kGraphSlots; ++g) {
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

void MDIForm1::opzExit_Click() {
    // A data set edited since it was loaded or saved goes only once the data
    // window's question allows it (Yes saves, No discards, Cancel or a
    // failed save keeps the program running).
    if (!ConfirmDiscardDataSet()) return;
    exiting_ = true;
    if (exitHandler) exitHandler();
}

void MDIForm1::unloadTopLevels() {
    if (splash_) splash_->close();
    if (about_) about_->close();
    if (QWidget* f15 = ExistingWindow(kImportProgressForm)) f15->close();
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
