// Saving and opening the data file through the main window: a name the file
// cannot hold as it is never blocks the save (the user is told how it was
// written), and a path that names a folder is refused with a message that
// says so.

#include "shell/shell_ui_support.h"

#include <filesystem>

namespace kalvora::test {
namespace {

namespace fs = std::filesystem;

class DataFileSaveUiTest : public ShellUiTest {};

TEST_F(DataFileSaveUiTest, ClosingWithYesSavesANameTheFileCannotHoldAndSaysSo) {
    // An unquoted name field takes the quote in.
    const fs::path in = folder.path() / "quoted.KVD";
    WriteFileBytes(in, "1,2,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\nAB\"C,1,2,1,50,\r\n\"D\",3,4,1,60,\r\n");
    OpenThroughMenu(QString::fromStdString(in.string()));
    ASSERT_EQ(state.SampleNames[1], QStringLiteral("AB\"C"));
    ASSERT_TRUE(DataShown());

    prompter.ClearRecords();
    prompter.messageAnswers.push_back(MsgAnswer::Yes);
    const fs::path out = folder.path() / "saved.KVD";
    prompter.saveAnswers.push_back(QString::fromStdString(out.string()));
    EXPECT_TRUE(DataFrame()->close());  // Yes saves and closes; it no longer turns into Cancel

    const auto msgs = Messages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_TRUE(msgs[1].first.contains(QLatin1String("sample 1 written as \"AB'C\""))) << msgs[1].first.toStdString();
    EXPECT_EQ(msgs[1].second, kProgramTitle);
    EXPECT_EQ(ReadFileBytes(out),
              "1,2,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n\"AB'C\",1,2,1,50,\r\n\"D\",3,4,1,60,\r\n");
    EXPECT_EQ(state.DataLoaded, kFalse);
}

TEST_F(DataFileSaveUiTest, OpeningAFolderSaysWhatItIsAndKeepsTheData) {
    OpenSmall();
    const int samples = state.SampleCount;
    const fs::path dir = folder.path() / "looks like a file.KVD";
    fs::create_directory(dir);
    prompter.ClearRecords();
    OpenThroughMenu(QString::fromStdString(dir.string()));
    const auto msgs = Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_TRUE(msgs[0].first.startsWith(QLatin1String("An Error Occurred: "))) << msgs[0].first.toStdString();
    EXPECT_TRUE(msgs[0].first.contains(QLatin1String("is a folder"))) << msgs[0].first.toStdString();
    EXPECT_EQ(msgs[0].second, QStringLiteral("Error"));
    EXPECT_EQ(state.SampleCount, samples);
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_TRUE(DataShown());
}

}  // namespace
}  // namespace kalvora::test
