// A named pipe, /dev/zero and a folder chosen where a file is read: every
// reader refuses them with a message before it opens anything, so none
// blocks or runs out of memory.  These tests run under a time limit that
// ctest sets (a reader that blocks fails by it), not a timed assertion.

#include "import/import_fixture.h"
#include "models/partition_coeff.h"
#include "platform/spreadsheet.h"
#include "state/models_state.h"
#include "symbols/point_file.h"

#include <sys/stat.h>

namespace kalvora::test {
namespace {

enum class NotFile { Pipe, Zero, Folder };

class NotAFileTest : public ImportTest, public ::testing::WithParamInterface<NotFile> {
protected:
    // Makes `name` in the program folder the thing the test is about.
    std::filesystem::path Make(const std::filesystem::path& where) {
        std::filesystem::create_directories(where.parent_path());
        std::filesystem::remove(where);
        switch (GetParam()) {
        case NotFile::Pipe: EXPECT_EQ(::mkfifo(where.c_str(), 0600), 0); break;
        case NotFile::Zero: std::filesystem::create_symlink("/dev/zero", where); break;
        case NotFile::Folder: std::filesystem::create_directory(where); break;
        }
        return where;
    }
    QString Make(const char* name) { return QString::fromStdString(Make(folder.path() / name).string()); }
    void ExpectRefused(const char* road) {
        ASSERT_EQ(Messages().size(), 1u) << road;
        EXPECT_TRUE(Messages()[0].contains(GetParam() == NotFile::Pipe   ? "named pipe"
                                           : GetParam() == NotFile::Zero ? "device"
                                                                         : "folder"))
            << road << ": " << Messages()[0].toStdString();
        EXPECT_EQ(state.DataLoaded, kFalse) << road;
        host.prompter.ClearRecords();
    }
};

TEST_P(NotAFileTest, EveryImportRefusesIt) {
    const QString path = Make("chosen.xls");
    ImportXls(path);
    ExpectRefused("spreadsheet import");
    ImportRoc(path);
    // Both readings of the .ROC import say why.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].contains("read as a sheet")) << Messages()[0].toStdString();
    ExpectRefused("ROC import");
    ImportAnalysis(path);
    ExpectRefused("analysis import");
}

TEST_P(NotAFileTest, EveryFileReaderRefusesIt) {
    QString why;
    const QString points = Make("points.txt");
    EXPECT_FALSE(ReadPointFile(points, 2, true, &why));
    EXPECT_FALSE(why.isEmpty());
    why.clear();
    Make(PartitionCoeffFile(state, QStringLiteral("Rb")));
    EXPECT_FALSE(PartitionCoeff(state, QStringLiteral("Rb"), &why));
    EXPECT_FALSE(why.isEmpty());
    why.clear();
    const auto model = Make(folder.path() / "1modello1.txt");
    EXPECT_FALSE(ReadModelDescription(model, &why));
    EXPECT_FALSE(why.isEmpty());
    why.clear();
    EXPECT_FALSE(ReadModelCurve(model, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(Workbook::OpenXls(model, &why));
    EXPECT_FALSE(Workbook::OpenCommaSeparated(model, &why));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileTest, ::testing::Values(NotFile::Pipe, NotFile::Zero, NotFile::Folder),
                         [](const auto& info) {
                             return std::string(info.param == NotFile::Pipe   ? "NamedPipe"
                                                : info.param == NotFile::Zero ? "DevZero"
                                                                              : "Folder");
                         });

}  // namespace
}  // namespace kalvora::test
