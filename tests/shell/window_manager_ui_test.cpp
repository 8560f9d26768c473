// The main window under a real X server and window manager (Xvfb and
// openbox): the start-up opens it maximised, as the window manager sees it,
// with the program's own icon and the splash drawn in front of it; tool
// windows carry a close box that works, windows without a place of their
// own cascade inside the client area, and a window a command shows takes
// the keyboard at once.
//
// The window tests run offscreen, so this test starts its own X server on a
// free display and openbox on it, then runs itself again as a child process
// on that display, where the child shows the main window and checks it.  It
// skips when Xvfb, openbox or xprop is not installed or the server or the
// window manager does not come up, except under CI (CI=true), where the
// packages are installed and a skip would hide the check: there it fails.

#include "shell_ui_support.h"

#include "shell/splash_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

namespace kalvora::test {
namespace {

// Skips the test, or fails it under CI.
#define SKIP_OR_FAIL_UNDER_CI(why)                                                 \
    do {                                                                           \
        if (qEnvironmentVariable("CI") == QStringLiteral("true")) FAIL() << (why); \
        GTEST_SKIP() << (why);                                                     \
    } while (0)

constexpr char kChildVariable[] = "KALVORA_WINDOW_MANAGER_CHILD";
constexpr char kTestName[] = "MainWindowUnderWindowManager.OpensMaximisedAndPlacesItsWindows";

// Ends a process when the test leaves, whichever way it leaves.
void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

struct StopAtExit {
    QProcess& process;
    ~StopAtExit() { Stop(process); }
};

// The output of xprop with these arguments (empty when it fails).
QString Xprop(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xprop"), args);
    if (!p.waitForFinished(5000) || p.exitCode() != 0) return QString();
    return QString::fromLatin1(p.readAllStandardOutput());
}

// The child: the program's start-up on the X display, then the window
// manager's view of the main window.
void CheckMaximisedOnThisDisplay() {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TempProgramFolder folder;
    AppState state;
    state.ProgramFolder = folder.path();
    ScriptedPrompter prompter;
    MDIForm1 main(state, prompter);
    main.exitHandler = [] {};
    SplashWindow splash;
    main.SetSplash(&splash);
    FastClock clock;
    splash.RunStartup(clock, [&] { main.MakeVisible(); });
    ASSERT_TRUE(main.isVisible());

    const QString id = QString::number(main.winId());
    auto netState = [&] { return Xprop({QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")}); };
    auto maximised = [&] {
        const QString s = netState();
        return s.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
               s.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
    };
    EXPECT_TRUE(QTest::qWaitFor(maximised, 30000)) << netState().toStdString();
    // The window (its frame included) takes the whole work area.
    const QRect work = main.screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.frameGeometry() == work; }, 15000))
        << main.frameGeometry().width() << "x" << main.frameGeometry().height() << " in " << work.width() << "x"
        << work.height();
    EXPECT_TRUE(main.isMaximized());

    // The splash, hidden and shown again over the main window, stays in
    // front of it and holds its picture as the X server has it: the window
    // is drawn again after its second mapping, not left blank.
    ASSERT_TRUE(splash.isVisible());
    const QString splashId = QString::number(splash.winId());
    auto stacking = [&] {
        const QString s = Xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        const QStringList ids = s.mid(s.indexOf(QLatin1Char('#')) + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QList<qulonglong> out;
        for (const QString& i : ids) out.push_back(i.trimmed().toULongLong(nullptr, 16));
        return out;
    };
    auto inFront = [&] {
        const QList<qulonglong> order = stacking();  // bottom to top
        const qsizetype m = order.indexOf(qulonglong(main.winId())), sp = order.indexOf(qulonglong(splash.winId()));
        return m >= 0 && sp > m;
    };
    EXPECT_TRUE(QTest::qWaitFor(inFront, 15000)) << splashId.toStdString();
    // The window holds the picture everywhere but under the version panel.
    const QImage picture = splash.Picture().toImage().convertToFormat(QImage::Format_RGB32);
    const QWidget* panel = splash.findChild<QWidget*>(QStringLiteral("Frame1"));
    ASSERT_NE(panel, nullptr);
    auto differing = [&] {
        const QImage shown =
            splash.screen()->grabWindow(splash.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != picture.size()) return qsizetype(picture.width()) * picture.height();
        qsizetype n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += !panel->geometry().contains(x, y) && shown.pixel(x, y) != picture.pixel(x, y);
        return n;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return differing() == 0; }, 15000)) << differing() << " pixels differ";

    // The program's icon, as the window manager gets it (not Qt's own).
    const QString icon = Xprop({QStringLiteral("-id"), id, QStringLiteral("_NET_WM_ICON")});
    EXPECT_TRUE(icon.contains(QStringLiteral("Icon ("))) << icon.toStdString();
    const QImage mine = ProgramIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(main.windowIcon().pixmap(32, 32).toImage(), mine);

    // Tool windows and the data window have a close box: the title bar
    // draws it only with the system-menu hint.
    std::vector<QWidget*> shown;
    for (const char* form : {"BackGrnd", "Form35", "Form26", "Form27", "Form28"}) {
        QWidget* w = main.Window(QString::fromLatin1(form));
        ASSERT_NE(w, nullptr) << form;
        main.ShowChild(w);
        shown.push_back(w);
        QMdiSubWindow* frame = main.SubWindowOf(w);
        ASSERT_NE(frame, nullptr) << form;
        if (frame->windowFlags() & Qt::CustomizeWindowHint) {
            EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint) << form;
            EXPECT_TRUE(frame->windowFlags() & Qt::WindowSystemMenuHint) << form;
        }
        // Shown with the keyboard: the space bar reaches it without a click.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return w->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w; }, 10000))
            << form;
        EXPECT_EQ(main.MdiArea()->activeSubWindow(), frame) << form;
    }
    // Each lies inside the client area, and no two open at the same place.
    const QRect client = main.MdiArea()->viewport()->rect();
    for (size_t i = 0; i < shown.size(); ++i) {
        const QRect g = main.SubWindowOf(shown[i])->geometry();
        EXPECT_TRUE(client.contains(g.topLeft())) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(main.SubWindowOf(shown[j])->pos(), g.topLeft()) << i << " " << j;
    }
    if (const QString dir = qEnvironmentVariable("KALVORA_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QApplication::processEvents();
        main.grab().save(dir + QStringLiteral("/windows.png"));
    }
    // The close box of a tool window closes it; the data window's close
    // asks the closing question first while data are loaded.
    QMdiSubWindow* change = main.SubWindowOf(shown[1]);
    EXPECT_TRUE(change->close());
    EXPECT_FALSE(change->isVisible());
    state.DataLoaded = kTrue;
    prompter.messageAnswers.push_back(MsgAnswer::Cancel);
    EXPECT_FALSE(main.SubWindowOf(shown[0])->close());
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].title, QStringLiteral("Attenzione!"));
    EXPECT_TRUE(main.SubWindowOf(shown[0])->isVisible());
    prompter.messageAnswers.push_back(MsgAnswer::No);
    EXPECT_TRUE(main.SubWindowOf(shown[0])->close());
    EXPECT_EQ(state.DataLoaded, kFalse);
}

TEST(MainWindowUnderWindowManager, OpensMaximisedAndPlacesItsWindows) {
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        CheckMaximisedOnThisDisplay();
        return;
    }
    for (const char* tool : {"Xvfb", "openbox", "xprop"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            SKIP_OR_FAIL_UNDER_CI(std::string(tool) + " is not installed (scripts/install-deps.sh installs it)");

    // An X server on a display no one uses (it writes the number it took),
    // and openbox on it.  Another X server starting at the same moment can
    // take the same display, so a server that openbox cannot reach is
    // replaced by a new one, up to three times.
    QProcess server;
    StopAtExit stopServer{server};
    QProcess wm;
    StopAtExit stopWm{wm};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    auto managed = [&] {
        return Xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, env)
            .contains(QStringLiteral("window id"));
    };
    std::string why;
    bool ready = false;
    for (int attempt = 1; attempt <= 3 && !ready; ++attempt) {
        Stop(wm);
        Stop(server);
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForStarted(5000)) SKIP_OR_FAIL_UNDER_CI("Xvfb did not start");
        QByteArray number;
        for (QDeadlineTimer t(10000); !number.contains('\n') && !t.hasExpired();) {
            server.waitForReadyRead(100);
            number += server.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            why = "Xvfb took no display";
            continue;
        }
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
        wm.setProcessEnvironment(env);
        wm.setProcessChannelMode(QProcess::MergedChannels);
        wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!wm.waitForStarted(5000)) SKIP_OR_FAIL_UNDER_CI("openbox did not start");
        // The window manager is in charge once the root window names it; a
        // loaded machine can take a while.
        ready = QTest::qWaitFor(managed, 20000);
        if (!ready)
            why = "openbox did not take the display (" +
                  std::string(wm.state() == QProcess::Running ? "running" : "exited") +
                  "): " + wm.readAll().toStdString();
    }
    if (!ready) SKIP_OR_FAIL_UNDER_CI(why);

    QProcess child;
    StopAtExit stopChild{child};
    QProcessEnvironment childEnv = env;
    childEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    childEnv.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(childEnv);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(kTestName)});
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string log = child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << log;
    EXPECT_EQ(child.exitCode(), 0) << log;
    // The child ran the check and did not skip it.
    EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;
    EXPECT_EQ(log.find("SKIPPED"), std::string::npos) << log;
}

}  // namespace
}  // namespace kalvora::test
