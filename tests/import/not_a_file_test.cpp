// A named pipe, /dev/zero, a folder and a file of 1 GB (sparse, so it takes
// no disk) chosen where a file is read: every reader refuses them with a
// message before it opens anything, so none blocks or runs out of memory.  These tests run under a time limit that
// ctest sets (a reader that blocks fails by it), not a timed assertion.

#include "dataset/kvd_file.h"
#include "import/import_fixture.h"
#include "models/partition_coeff.h"
#include "output/graph_export.h"
#include "output/project_file.h"
#include "platform/spreadsheet.h"
#include "state/models_state.h"
#include "symbols/point_file.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <vector>

namespace kalvora::test {
namespace {

enum class NotFile { Pipe, Zero, Folder, Huge };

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
        case NotFile::Huge:
            std::ofstream(where).put('x');
            std::filesystem::resize_file(where, std::uintmax_t{1} << 30);
            break;
        }
        return where;
    }
    const char* Says() const {
        switch (GetParam()) {
        case NotFile::Pipe: return "named pipe";
        case NotFile::Zero: return "device";
        case NotFile::Folder: return "folder";
        case NotFile::Huge: return "larger than";
        }
        return "";
    }
    QString Make(const char* name) { return QString::fromStdString(Make(folder.path() / name).string()); }
    void ExpectRefused(const char* road) {
        ASSERT_EQ(Messages().size(), 1u) << road;
        EXPECT_TRUE(Messages()[0].contains(Says())) << road << ": " << Messages()[0].toStdString();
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
    // The data file and the project file, opened from the File menu.
    const QString data = Make("chosen.KVD");
    why.clear();
    EXPECT_FALSE(ReadDataSetFile(data.toStdString(), &why));
    EXPECT_TRUE(why.contains(Says())) << why.toStdString();
    why.clear();
    EXPECT_FALSE(OpenDataSetFile(state, data, &why));
    EXPECT_TRUE(why.contains(Says())) << why.toStdString();
    EXPECT_EQ(state.DataLoaded, kFalse);
    const QString project = Make("chosen.PRJ");
    why.clear();
    EXPECT_FALSE(ReadProjectFile(state, project, &why));
    EXPECT_TRUE(why.contains(Says())) << why.toStdString();
    // The picture that Copy Graph and Save Graph hand on.
    const auto picture = Make(folder.path() / "data" / "g101.wmf");
    why.clear();
    EXPECT_FALSE(ReadPictureFile(picture, &why));
    EXPECT_TRUE(why.contains(Says())) << why.toStdString();
}

// An empty file chosen anywhere a file is read gives a message and loads
// nothing.
TEST_F(ImportTest, AnEmptyFileIsRefusedEverywhere) {
    const std::filesystem::path empty = folder.path() / "empty.xls";
    std::ofstream{empty};
    const QString path = QString::fromStdString(empty.string());
    struct Road {
        const char* name;
        std::function<void()> run;
    };
    for (const Road& road : std::vector<Road>{{"spreadsheet import", [&] { ImportXls(path); }},
                                              {"ROC import", [&] { ImportRoc(path); }},
                                              {"analysis import", [&] { ImportAnalysis(path); }}}) {
        SCOPED_TRACE(road.name);
        host.prompter.ClearRecords();
        road.run();
        EXPECT_FALSE(Messages().empty());
        EXPECT_EQ(state.DataLoaded, kFalse);
    }
    QString why;
    EXPECT_FALSE(OpenDataSetFile(state, path, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(state.DataLoaded, kFalse);
    why.clear();
    EXPECT_FALSE(ReadProjectFile(state, path, &why));
    EXPECT_FALSE(why.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileTest,
                         ::testing::Values(NotFile::Pipe, NotFile::Zero, NotFile::Folder, NotFile::Huge),
                         [](const auto& info) {
                             return std::string(info.param == NotFile::Pipe   ? "NamedPipe"
                                                : info.param == NotFile::Zero ? "DevZero"
                                                : info.param == NotFile::Huge ? "OneGigabyte"
                                                                              : "Folder");
                         });

}  // namespace
}  // namespace kalvora::test
