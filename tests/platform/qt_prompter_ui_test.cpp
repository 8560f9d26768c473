/*
 * Drives the prompter's modal message, file and colour dialogs from inside their own event loops
 * and checks what the caller gets back. Each test first queues an action with WhenDialogOpens and
 * then makes the call that blocks; the action reads the open widget, closes it, and so lets the
 * call return its answer. The order matters: without a queued action nothing would close the
 * dialog and the call would not come back. The actions write into locals of the test by reference,
 * and the expectations on those locals follow once the call has returned.
 */
#include "platform/qt_prompter_dialog.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kalvora {
namespace {

// Runs `act` on the modal dialog that the next call opens.
void WhenDialogOpens(std::function<void(QWidget*)> act) {
    // A zero timer fires when an event loop next runs, which here is the dialog's own loop. The
    // timer keeps its own copy of `act`, but whatever `act` captures by reference must live until
    // the dialog call returns.
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        // A fatal assertion in a lambda leaves only that lambda; the test body that made the
        // dialog call goes on.
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

// One message box: the buttons asked for, the set it must show, the one the test clicks and the
// answer due for that click. `pressed` must be among `shown`, since QMessageBox::button() gives
// null for a button the box lacks.
struct MessageCase {
    MsgButtons buttons;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton pressed;
    MsgAnswer answer;
};

TEST(QtPrompter, MessageBoxesHaveTheirTextTitleAndButtons) {
    // YesNoCancel stands twice with different clicks, so an answer derived from the button set
    // alone would fail one of the two rows.
    const MessageCase cases[] = {
        {MsgButtons::Ok, QMessageBox::Ok, QMessageBox::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, MsgAnswer::No},
        {MsgButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
         MsgAnswer::Yes},
        {MsgButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
         MsgAnswer::Cancel},
    };
    QtPrompter qt;
    Prompter& prompter = qt;
    for (const MessageCase& c : cases) {
        QString title, text;
        QMessageBox::StandardButtons shown;
        WhenDialogOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            shown = box->standardButtons();
            // The click comes last, because it closes the box and ends the blocking call; title,
            // text and buttons are read while it is still open.
            box->button(c.pressed)->click();
        });
        const MsgAnswer a = prompter.Message(QStringLiteral("End of search"), c.buttons, QStringLiteral("Attenzione!"));
        EXPECT_EQ(a, c.answer);
        EXPECT_EQ(title, QStringLiteral("Attenzione!"));
        EXPECT_EQ(text, QStringLiteral("End of search"));
        // The whole flag set is compared, so a surplus button fails just as a missing one does.
        EXPECT_EQ(shown, c.shown);
    }
}

// The text "A Selected" is held short while the titles grow, so a box sized by its text alone
// would be too narrow for the last title.
TEST(QtPrompter, AShortMessageLeavesRoomForItsWholeTitle) {
    QtPrompter qt;
    for (const char* title : {"Kalvora", "Attenzione!", "A title longer than the text of its message"}) {
        int width = 0, needed = 0;
        WhenDialogOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            // The width is taken while the box is on screen. The need is estimated from the box's
            // own font plus three title bar heights, so it follows the style and font of the
            // machine instead of a fixed pixel count.
            width = box->width();
            // The title and the title bar's buttons beside it.
            needed = box->fontMetrics().horizontalAdvance(QString::fromLatin1(title)) +
                     3 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
            box->button(QMessageBox::Ok)->click();
        });
        static_cast<Prompter&>(qt).Message(QStringLiteral("A Selected"), MsgButtons::Ok, QString::fromLatin1(title));
        EXPECT_GE(width, needed) << title;
    }
}

TEST(QtPrompter, OpenDialogShowsTitleFilterAndFolderAndCancelGivesNothing) {
    test::TempProgramFolder folder;
    // The file is written before the dialog opens, so that accepting its name also works in a
    // dialog that takes existing files only.
    const auto file = folder.path() / "rocks.KVD";
    test::WriteFileBytes(file, "0,0,0,\r\n");
    QtPrompter prompter;
    QString title;
    QStringList filters;
    WhenDialogOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        title = dlg->windowTitle();
        filters = dlg->nameFilters();
        dlg->selectFile(QString::fromStdString(file.string()));
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own handling still runs.
        static_cast<QDialog*>(dlg)->accept();
    });
    const FileDialogRequest r{QStringLiteral("Open Data(.KVD) ..."), QStringLiteral("*.KVD"),
                              QString::fromStdString((folder.path() / "*.KVD").string())};
    const std::optional<QString> chosen = prompter.OpenFile(r);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QString::fromStdString(file.string()));
    EXPECT_EQ(title, QStringLiteral("Open Data(.KVD) ..."));
    // Exactly one filter is expected, and the size is asserted first because the next line indexes
    // it. The pattern need only be contained, which leaves room for a description around it.
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].contains(QStringLiteral("*.KVD")));

    // The same request again, now cancelled: the result must be no value at all, not an empty
    // name.
    WhenDialogOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(prompter.OpenFile(r).has_value());
}

TEST(QtPrompter, SaveDialogProposesTheName) {
    test::TempProgramFolder folder;
    // The proposed file is only named, not created. An existing one could raise a question about
    // overwriting, a second modal dialog that no queued action would answer.
    const QString proposed = QString::fromStdString((folder.path() / "rocks.KVD").string());
    QtPrompter prompter;
    QString shownName;
    WhenDialogOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // Read before accept(), so this is the name the dialog proposed and not one chosen by the
        // test. An empty selection becomes an empty string and fails the comparison below instead
        // of reading past the list.
        const QStringList sel = dlg->selectedFiles();
        shownName = sel.isEmpty() ? QString() : sel.front();
        static_cast<QDialog*>(dlg)->accept();
    });
    const std::optional<QString> chosen =
        prompter.SaveFile({QStringLiteral("Save Data(.KVD) ..."), QStringLiteral("*.KVD"), proposed});
    EXPECT_EQ(shownName, proposed);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, proposed);
}

TEST(QtPrompter, ColourDialogCancelGivesNothing) {
    QtPrompter prompter;
    WhenDialogOpens([](QWidget* w) {
        auto* dlg = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // The colour differs from the red the dialog starts with, so handing back the starting
        // colour would fail here.
        dlg->setCurrentColor(QColor(10, 20, 30));
        dlg->accept();
    });
    // Comparing with an optional checks presence and value at once; an empty result simply
    // compares unequal.
    EXPECT_EQ(prompter.ChooseColour(Qt::red), std::optional<QColor>(QColor(10, 20, 30)));
    WhenDialogOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(prompter.ChooseColour(Qt::red).has_value());
}

}  // namespace
}  // namespace kalvora
