#include "shell_ui_support.h"

#include "platform/flex_grid_widget.h"
#include "shell/splash_window.h"

#include <QTest>

namespace kalvora::test {
namespace {

// Start, open a data file, edit symbols and a value, save, close the
// windows, and read the saved file back.
TEST(MainRoad, StartOpenEditSaveClose) {
    TempProgramFolder folder;
    AppState state;
    state.ProgramFolder = folder.path();
    ScriptedPrompter prompter;
    auto main = std::make_unique<MDIForm1>(state, prompter);
    main->exitHandler = [] {};
    SplashWindow splash;
    main->SetSplash(&splash);
    FastClock clock;
    splash.RunStartup(clock, [&] { main->MakeVisible(); });
    ASSERT_TRUE(main->isVisible());

    const auto src = folder.path() / "small.KVD";
    std::filesystem::copy_file(FixturePath("small.KVD"), src);
    prompter.openAnswers.push_back(QString::fromStdString(src.string()));
    main->Action(QStringLiteral("opzFileKalvora"))->trigger();
    ASSERT_EQ(state.DataLoaded, kTrue);
    BackGrnd* data = main->ExistingDataWindow();
    ASSERT_NE(data, nullptr);

    // Symbol 12 for samples 2 and 3 by glyph, plot flag 0 for sample 4 by key.
    state.DataGrid.SetCurrentCell(2, 1);
    state.DataGrid.SetSelectionEnd(3, 1);
    QTest::mouseClick(data->GlyphBox(12), Qt::LeftButton);
    state.DataGrid.SetCurrentCell(4, 3);
    QTest::keyClick(data->Grid(), '0');
    // A new value for Rb of AND2, which was missing.
    state.DataGrid.SetCurrentCell(2, 6);
    data->GridDoubleClick();
    ChangeValueWindow* cv = main->ChangeValue();
    ASSERT_TRUE(cv->isVisible());
    cv->NewValueBox()->setText(QStringLiteral("33"));
    cv->OkButton()->click();
    EXPECT_EQ(state.DataGrid.TextMatrix(2, 6), QStringLiteral("33"));

    const auto out = folder.path() / "edited.KVD";
    prompter.saveAnswers.push_back(QString::fromStdString(out.string()));
    main->Action(QStringLiteral("opzSaveKalvora"))->trigger();
    ASSERT_TRUE(std::filesystem::exists(out));
    const std::string saved = ReadFileBytes(out);
    EXPECT_EQ(saved.substr(0, 8), "3,4,1,\r\n");
    EXPECT_NE(saved.find("\"SiO2\""), std::string::npos);
    EXPECT_NE(saved.find("\"AND2\",12,4,1,58.1,3.5,33,\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"RHY4\",7,8,0,"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"Basalts\",2,1\r\n"), std::string::npos) << saved;

    // Closing the main window: the question, No, and everything closes.
    prompter.ClearRecords();
    prompter.messageAnswers.push_back(MsgAnswer::No);
    EXPECT_TRUE(main->close());
    ASSERT_EQ(prompter.MessageTexts().size(), 1u);
    EXPECT_EQ(prompter.MessageTexts()[0],
              QStringLiteral("If you close this window you will loose all data! Do you want to save data in a "
                             ".KVD file?"));
    EXPECT_EQ(state.DataLoaded, kFalse);
    EXPECT_FALSE(splash.isVisible());

    // The saved file opens again with the edits.
    main = std::make_unique<MDIForm1>(state, prompter);
    main->MakeVisible();
    prompter.openAnswers.push_back(QString::fromStdString(out.string()));
    main->Action(QStringLiteral("opzFileKalvora"))->trigger();
    EXPECT_EQ(state.DataGrid.TextMatrix(3, 1), QStringLiteral("12"));
    EXPECT_EQ(state.DataGrid.TextMatrix(4, 3), QStringLiteral("0"));
    EXPECT_EQ(state.SampleValues(2, 3), 33.0);
    main.reset();
    QApplication::processEvents();
}

}  // namespace
}  // namespace kalvora::test
