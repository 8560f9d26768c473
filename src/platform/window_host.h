#pragma once
// What a window of any subsystem may ask of the main window.  The main
// window implements it; no other window holds the main window itself.  Each
// subsystem installs its windows and its menu actions through it at
// start-up (an Install<Subsystem>Windows(AppState&, WindowHost&) function in
// its own folder, called once by the main window), and tests drive a
// subsystem's windows through the same interface.
//
// Windows are known by their form name ("Form6", "Form13", "BackGrnd", ...):
// a subsystem registers a factory for each of its forms; Window(name)
// creates the form on first use (inside the client area, hidden) and returns
// the same one afterwards.  A form that no subsystem registered is an empty
// shell with its caption.
//
// Menu items and menus are known by their control names (opzFileKalvora,
// mnuPopupGraph, ...), as the main window's menu table names them.

#include <QString>

#include <functional>
#include <stdexcept>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace kalvora {

class Prompter;

// Whether a menu item name that does not exist is a programming fault that
// stops the caller (an UnknownNameError naming it) instead of being ignored.
// Off in the program, where an unknown item changes nothing the user sees;
// the window tests turn it on, so that a misspelt or removed item fails the
// test that installs it.
inline bool& StrictNames() {
    static bool on = false;
    return on;
}
struct UnknownNameError : std::logic_error {
    using std::logic_error::logic_error;
};
// Throws UnknownNameError for name when StrictNames() is on.
inline void ReportUnknownName(const char* kind, const QString& name) {
    if (StrictNames()) throw UnknownNameError(std::string("no ") + kind + " named " + name.toStdString());
}
// Turns StrictNames() off while it lives (for tests of the program's own
// answer to an unknown name).
class LenientNames {
public:
    LenientNames() : was_(StrictNames()) { StrictNames() = false; }
    ~LenientNames() { StrictNames() = was_; }
    LenientNames(const LenientNames&) = delete;
    LenientNames& operator=(const LenientNames&) = delete;

private:
    bool was_;
};

class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Every message box, input box and file or colour dialog goes here.
    virtual Prompter& Prompt() = 0;

    // ---- child windows ----
    using WindowFactory = std::function<QWidget*()>;
    // Registers the factory of a form; a later registration of the same name
    // replaces an earlier one, and an empty shell of the form already made
    // gives way to the registered window at the next reference.
    virtual void RegisterWindow(const QString& formName, WindowFactory factory) = 0;
    // The form, created on first use (hidden, framed in the client area).
    virtual QWidget* Window(const QString& formName) = 0;
    // The form when it exists, else nullptr (creates nothing).
    virtual QWidget* ExistingWindow(const QString& formName) const = 0;
    // Shows a child window in the client area (framing it the first time);
    // focus makes it the active child.
    virtual void ShowChild(QWidget* w, bool focus = true) = 0;
    virtual void HideChild(QWidget* w) = 0;
    // A fixed-size child (a tool window whose outer size the form gives).
    virtual void FrameFixed(QWidget* w) = 0;

    // ---- status bar: panels 1..3 ----
    virtual void SetPanelText(int n, const QString& text) = 0;
    virtual QString PanelText(int n) const = 0;

    // ---- menus ----
    // A menu item or submenu entry, a menu (mnuPopupGraph, ...), by name;
    // nullptr when there is none.
    virtual QAction* Action(const QString& name) const = 0;
    virtual QMenu* Menu(const QString& name) const = 0;
    // Runs the menu item of that name as a click would (also when it is
    // hidden: several items are reached only this way).  False when there is
    // no such item.
    virtual bool RunAction(const QString& name) = 0;
    // Makes handler the action of the menu item of that name (replacing the
    // one before).  False when there is no such item (an UnknownNameError
    // when StrictNames() is on).
    virtual bool OnAction(const QString& name, std::function<void()> handler) = 0;

    // ---- connections ----
    // The object that the installers' connections to the program's events
    // live with: when the host goes, they end, so nothing reaches it after.
    virtual QObject& HostObject() = 0;

    // ---- the data set ----
    // Asked before a load replaces an edited data set: the data window's
    // closing question (Yes saves, No discards, Cancel keeps everything).
    // True when the load may go on.  Without a data window, always true.
    virtual bool ConfirmDiscardDataSet() { return true; }
};

}  // namespace kalvora
