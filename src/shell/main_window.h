#pragma once
// MDIForm1: the main window.  Menus, toolbar and status bar, the client area
// in which every other window lives, the windows created at start-up, the
// own data file's open and save, Arrange Windows, About and the two ways the
// program ends.

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "platform/window_host.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace kalvora {

struct AppState;
class Prompter;
class AboutDialog;
class BackGrnd;
class ChangeValueWindow;
class ShellForm;
class SplashWindow;
class TableSearchWindow;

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
    void AddAfterLoadHook(std::function<void()> hook) override;
    void RunAfterLoadHooks() override;

    // The first showing runs Load, then the window is shown maximised.
    void MakeVisible();
    // Load: empties the status bar, sets the start-up flags to 0, creates
    // the hidden windows, fills the REE names and maximises.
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

    // The data window, created with its creation steps when it does not exist.
    BackGrnd* DataWindow();
    // The data window if it exists, else nullptr.
    BackGrnd* ExistingDataWindow() const { return data_; }
    ChangeValueWindow* ChangeValue();
    TableSearchWindow* TableSearch();
    ShellForm* Form(int number) const;
    AboutDialog* About();

    // ---- graph windows of the 15 slots ----
    void SetGraphSubWindow(int slot, QMdiSubWindow* w);
    QMdiSubWindow* GraphSubWindow(int slot) const;
    // Closes the window registered for the slot; its own closing frees the
    // slot's state.
    void CloseGraphWindow(int slot);

    // ---- commands ----
    void opzFileKalvora_Click();
    // Save of the own data file; true when a file was written.
    bool opzSaveKalvora_Click();
    void opzTable_Click();
    void opzArrange_Click();
    void opzAbout_Click();
    void opzCercaCamp_Click();
    void opzExit_Click();
    // Shows the data grid's popup menu at a global point.
    void ShowDataGridPopup(QPoint globalPos);

    // How Exit ends the program (a test replaces it).
    std::function<void()> exitHandler;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildPopups();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool hidden = false);
    QMenu* addMenu(QMenu* parentMenu, const QString& name, const QString& caption);
    QMdiSubWindow* frameFor(QWidget* w, bool fixedSize);
    void fillWindowsAfterLoad();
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
    ChangeValueWindow* changeValue_ = nullptr;
    TableSearchWindow* tableSearch_ = nullptr;
    std::map<int, ShellForm*> forms_;
    AboutDialog* about_ = nullptr;
    std::array<QPointer<QMdiSubWindow>, 16> graphWindows_{};

    std::map<QString, WindowFactory> factories_;
    std::map<QString, QPointer<QWidget>> windows_;
    std::map<QString, QMetaObject::Connection> actionHandlers_;
    std::vector<std::function<void()>> afterLoadHooks_;
};

}  // namespace kalvora
