#include "shell/app_window.h"

#include "platform/clock.h"
#include "platform/qt_prompter_dialog.h"
#include "state/app_state.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"

#include <QCoreApplication>

namespace kalvora {

App::App(std::unique_ptr<Clock> clock)
    : state_(std::make_unique<AppState>()),
      prompter_(std::make_unique<QtPrompter>()),
      clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()) {
    // The program folder is the folder of the executable.
    state_->ProgramFolder = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    main_ = std::make_unique<MDIForm1>(*state_, *prompter_);
    prompter_->SetParent(main_.get());
    splash_ = std::make_unique<SplashWindow>();
    main_->SetSplash(splash_.get());
}

App::~App() {
    // Windows go before the state they show.
    splash_.reset();
    main_.reset();
}

void App::Start() {
    splash_->RunStartup(*clock_, [this] { main_->MakeVisible(); });
}

}  // namespace kalvora
