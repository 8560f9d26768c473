#pragma once
// MDIForm1: the main window.  Menus, toolbar and status bar, the client area
// in which every other window lives, the windows created at start-up, the
// own data file's open and save, Arrange Windows, About and the two ways the
// program ends.

#include <QMainWindow>
#include <QIcon>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "platform/window_host.h"
#include "state/graph_state.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStyle;

namespace kalvora {

struct AppState;
class Prompter;
class AboutDialog;
class BackGrnd;
class ChangeValueWindow;
class ShellForm;
class SplashWindow;
class TableSearchWindow;
struct MenuRow;

// The program's icon, drawn here at every size a window system asks for.
QIcon ProgramIcon();

class MDIForm1 : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    MDIForm1(AppState& state, Prompter& prompter, QWidget* parent = nullptr);
    ~MDIForm1() override;

    AppState& State() { return state_; }

    // ---- WindowHost ----
    Prompter& Prompt() override { return prompter_; }
    void RegisterWindow(const QString& formName, WindowFactory factory) override;
    QWidget* Window(const QString& formName) override;
    QWidget* ExistingWindow(const QString& formName) const override;
    void FrameFixed(QWidget* w) override;
    QString PanelText(int n) const override;
    bool RunAction(const QString& name) override;
    bool OnAction(const QString& name, std::function<void()> handler) override;
    QObject& HostObject() override { return *this; }
    bool ConfirmDiscardDataSet() override;

    // The first showing runs Load, then the window is shown maximised.
    void MakeVisible();
    // Load: empties the status bar, sets the start-up flags to 0, creates
    // the data window hidden, fills the REE names and maximises.  Every
    // other form is made at its first reference (Window), hidden in the
    // client area.
    void Load();
    bool IsLoaded() const { return loaded_; }

    QMdiArea* MdiArea() const { return mdi_; }
    void SetSplash(SplashWindow* splash);

    // ---- menus, toolbar, status bar ----
    // A menu item or submenu entry by its control name (opzFileKalvora ...).
    QAction* Action(const QString& name) const override;
    // A menu by its control name (mnuDiagram, mnuPopupGraph, mnupopup2 ...).
    QMenu* Menu(const QString& name) const override;
    // Toolbar button n, 1..26 (odd ones are separators).
    QAction* ToolbarButton(int n) const;
    // Status-bar panel 1..3.
    QLabel* Panel(int n) const;
    void SetPanelText(int n, const QString& text) override;
    // A caption as shown (menu captions escape the ampersand).
    static QString Caption(const QAction* a);

    // ---- child windows ----
    // Shows a child window in the client area (and creates its frame).
    void ShowChild(QWidget* w, bool focus = true) override;
    void HideChild(QWidget* w) override;
    QMdiSubWindow* SubWindowOf(QWidget* w) const;
    // Where the next window without a position of its own opens: cascaded
    // inside the client area.
    QPoint CascadePosition(QSize frame);

    // The main window's own forms, as Window() gives them: the data window
    // BackGrnd (created with its creation steps when it does not exist), the
    // change-value window Form35 and the search window Form21.
    BackGrnd* DataWindow();
    // The data window if it exists, else nullptr.
    BackGrnd* ExistingDataWindow() const { return data_; }
    ChangeValueWindow* ChangeValue();
    TableSearchWindow* TableSearch();
    // Form<number> when it exists and is still the empty shell (no subsystem
    // registered a form of its own under that name), else nullptr.
    ShellForm* Form(int number) const;
    AboutDialog* About();

    // ---- graph windows of the 15 slots, kept for Arrange Windows ----
    void SetGraphSubWindow(int slot, QMdiSubWindow* w);
    QMdiSubWindow* GraphSubWindow(int slot) const;

    // ---- commands ----
    void opzFileKalvora_Click();
    // Save of the own data file; true when a file was written.
    bool opzSaveKalvora_Click();
    void opzTable_Click();
    void opzArrange_Click();
    void opzAbout_Click();
    void opzCercaCamp_Click();
    void opzExit_Click();

    // How Exit ends the program (a test replaces it).
    std::function<void()> exitHandler;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu bar and the popup menus from their tables, and the main
    // window's own menu commands.
    void buildMenus();
    // Builds the menus of a table of rows; popups: its level-0 menus are
    // popup menus instead of menus of the menu bar.
    void buildMenuRows(std::span<const MenuRow> rows, bool popups);
    void buildToolbar();
    void buildStatusBar();
    // The factories of the main window's own forms, and the empty shells as
    // the defaults of every other Form<n>.
    void registerOwnWindows();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool hidden = false);
    QMenu* addMenu(QMenu* parentMenu, const QString& name, const QString& caption);
    QMdiSubWindow* frameFor(QWidget* w, bool fixedSize);
    void forgetAreaPlacement(QMdiSubWindow* sub);
    // The frame of a fixed tool window whose outer size (frame included) the
    // form gives in twips.
    QMdiSubWindow* frameWithOuterSize(QWidget* w, int widthTwips, int heightTwips);
    BackGrnd* createDataWindow();
    void fillWindowsAfterLoad();
    void fillShellLists(ShellForm* form);
    void unloadTopLevels();

    AppState& state_;
    Prompter& prompter_;
    QMdiArea* mdi_ = nullptr;
    bool loaded_ = false;
    bool exiting_ = false;
    QPointer<SplashWindow> splash_;

    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    std::array<QAction*, 27> toolbar_{};
    std::array<QLabel*, 4> panels_{};

    BackGrnd* data_ = nullptr;
    QPointer<QMdiSubWindow> dataSub_;
    AboutDialog* about_ = nullptr;
    QPointer<QStyle> thinFrameStyle_;
    std::array<QPointer<QMdiSubWindow>, kGraphSlots + 1> graphWindows_{};
    int cascadeStep_ = 0;

    // Factories that subsystems (and the main window for its own forms)
    // registered, and the empty shells used where none is registered.
    std::map<QString, WindowFactory> factories_;
    std::map<QString, WindowFactory> shellFactories_;
    std::map<QString, QPointer<QWidget>> windows_;
    std::map<QString, QMetaObject::Connection> actionHandlers_;
};

}  // namespace kalvora
