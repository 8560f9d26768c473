/*
 * Runs the Save Project and Open Project commands: each asks for a path through the host's
 * prompter, hands the file work to the project_file functions and shows the outcome in a message
 * box. Opening reads the whole image first and installs it second, then brings up the main window
 * and redraws the graphs.
 */
#include "output/project_window.h"
#include "state/form_names.h"

#include "output/project_file.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "redraw/refresh.h"
#include "state/app_state.h"

#include <QWidget>

namespace kalvora {

void SaveProjectCommand(AppState& state, WindowHost& host) {
    Prompter& prompt = host.Prompt();
    // The chosen name still passes through ProjectSaveName, whose test for the ending is exact:
    // "run1.prj" becomes "run1.prj.PRJ".
    const std::optional<QString> chosen = prompt.SaveFile(
        {QStringLiteral("Save Data(.PRJ) ..."), QStringLiteral("*.PRJ"), ProposedProjectFileName(state)});
    if (!chosen) return;
    QString renamed;
    const QString message = WriteProjectFile(state, ProjectSaveName(*chosen), &renamed);
    if (!message.isEmpty()) {
        prompt.Message(message, MsgButtons::Ok, kProjectErrorTitle, MsgIcon::Critical);
        return;
    }
    if (!renamed.isEmpty()) prompt.Message(renamed, MsgButtons::Ok, kProgramTitle, MsgIcon::Information);
}

void OpenProjectCommand(AppState& state, WindowHost& host) {
    Prompter& prompt = host.Prompt();
    const std::optional<QString> path =
        prompt.OpenFile({QStringLiteral("Open Data(.PRJ) ..."), QStringLiteral("*.PRJ"), QStringLiteral("*.PRJ")});
    if (!path) return;
    QString message;
    const std::optional<ProjectImage> image = ReadProjectFile(state, *path, &message);
    if (image) message = InstallProject(state, *image, *path, [&state] { emit state.events.dataSetInstalled(); });
    // A failed read has to leave a message, because this test alone keeps the code below from
    // dereferencing an empty image.
    if (!message.isEmpty()) {
        // Nothing of the loaded work has changed.
        prompt.Message(message, MsgButtons::Ok, kProjectErrorTitle, MsgIcon::Critical);
        return;
    }
    host.ShowChild(host.Window(QStringLiteral("BackGrnd")));
    for (const char* form : {kModelsForm, kIsotopicAfcForm, kCipwTableForm})
        host.HideChild(host.ExistingWindow(QString::fromLatin1(form)));
    // Every restored graph is redrawn once, after the last block.
    if (image->highestSlot > 0) RefreshAllGraphs(state, prompt);
}

// Both handlers capture state and host by reference, so the two objects must outlive the
// registered actions.
void InstallProjectCommands(AppState& state, WindowHost& host) {
    host.OnAction(QStringLiteral("opzSaveproj"), [&state, &host] { SaveProjectCommand(state, host); });
    host.OnAction(QStringLiteral("opzProject"), [&state, &host] { OpenProjectCommand(state, host); });
}

}  // namespace kalvora
