#pragma once
// App: the running program.  Owns the program-wide state, the Qt prompter,
// the main window and the splash window, and starts the program through the
// splash.

#include "platform/clock.h"

#include <memory>

namespace kalvora {

struct AppState;
class MDIForm1;
class QtPrompter;
class SplashWindow;

class App {
public:
    // clock: the clock of the start-up pauses (the system clock when null).
    explicit App(std::unique_ptr<Clock> clock = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The start-up: the splash window, its pauses and the main window.
    void Start();

    AppState& State() { return *state_; }
    MDIForm1& Main() { return *main_; }
    SplashWindow& Splash() { return *splash_; }

private:
    std::unique_ptr<AppState> state_;
    std::unique_ptr<QtPrompter> prompter_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<MDIForm1> main_;
    std::unique_ptr<SplashWindow> splash_;
};

}  // namespace kalvora
