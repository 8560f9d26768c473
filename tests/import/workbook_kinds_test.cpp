// Every workbook import, run on the .xls workbook and on the same cells as
// .xlsx from two writers (LibreOffice's conversion of the .xls, openpyxl):
// each kind gives the same data set, the same files in the data folder and
// the same messages, refusals included.

#include "import/import_fixture.h"

#include <QRegularExpression>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace kalvora::test {
namespace {

enum class Command { Spreadsheet, Analysis };

// The steps of a case run in order on one state, so a Spreadsheet step after one that loaded data
// is an append. The name carries no extension because FixtureOf builds one file name per kind from
// it.
struct Step {
    Command command;
    const char* workbook;  // the .xls fixture's name without ".xls"
};

// The name also becomes the last part of the GoogleTest name, so it must be unique in the list and
// consist of letters, digits and underscores.
struct KindsCase {
    const char* name;
    std::vector<Step> steps;
};

// The first kind sets the standard: the .xls run supplies the snapshot that the two .xlsx runs are
// compared with, so "xls" must stay in front.
const char* const kKinds[] = {"xls", "LibreOffice", "openpyxl"};

std::string FixtureOf(const char* workbook, const std::string& kind) {
    const std::string base(workbook);
    if (kind == "xls") return base + ".xls";
    if (kind == "LibreOffice") return base + ".xlsx";
    return base + "_openpyxl.xlsx";
}

// What an import leaves, one line a fact.
std::vector<std::string> Snapshot(const AppState& s, const RecordingHost& host, const std::filesystem::path& data,
                                  const QString& base) {
    std::vector<std::string> out;
    auto put = [&](const std::string& key, const QString& v) { out.push_back(key + " = " + v.toStdString()); };
    put("DataLoaded", QString::number(s.DataLoaded));
    put("SampleCount", QString::number(s.SampleCount));
    put("ElementCount", QString::number(s.ElementCount));
    put("ElementCountLoaded", QString::number(s.ElementCountLoaded));
    put("ElementCountLoaded2", QString::number(s.ElementCountLoaded2));
    // Each session has a folder of its own, so paths in messages and in the base name would differ
    // from run to run; the folder is replaced by a fixed mark. An empty base leaves the text
    // alone, for snapshots compared within one session.
    auto relative = [&](QString t) { return base.isEmpty() ? t : t.replace(base, QStringLiteral("<book>")); };
    put("DataFileBaseName", relative(s.DataFileBaseName));
    for (int e = 1; e <= s.ElementCount; ++e) put("ElementNames " + std::to_string(e), s.ElementNames[e]);
    for (int k = 1; k <= s.SampleCount; ++k) {
        put("SampleNames " + std::to_string(k), s.SampleNames[k]);
        put("ImportSymbols " + std::to_string(k), QString::number(s.imports.ImportSymbols[k]));
        // Values are written with 17 significant digits, enough to tell any two doubles apart, so
        // a difference in the last bit between two readers shows up.
        for (int e = 1; e <= s.ElementCount; ++e)
            put("SampleValues " + std::to_string(k) + "," + std::to_string(e),
                QString::number(s.SampleValues(k, e), 'g', 17));
    }
    for (int r = 0; r < s.DataGrid.Rows(); ++r)
        for (int c = 0; c < s.DataGrid.Cols(); ++c)
            put("DataGrid " + std::to_string(r) + "," + std::to_string(c), s.DataGrid.TextMatrix(r, c));
    for (const QString& m : host.prompter.MessageTexts()) put("Message", relative(m));
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(data))
        for (const auto& e : std::filesystem::directory_iterator(data)) files.push_back(e.path());
    // A directory is listed in no fixed order; without the sort, equal folders could give
    // snapshots in different orders.
    std::sort(files.begin(), files.end());
    // File contents are put as hex digits, so that line breaks and bytes outside ASCII still leave
    // one line a file and a difference in any byte shows.
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        put("file " + f.filename().string(), QString::fromLatin1(QByteArray::fromStdString(bytes.str()).toHex()));
    }
    return out;
}

class WorkbookKindsTest : public ::testing::TestWithParam<KindsCase> {};

// One import session in a fresh program folder: the steps run on `kind`.
struct Session : public ImportTest {
    // GoogleTest's Test class leaves TestBody pure virtual; the empty body lets a test create a
    // Session as an ordinary object.
    void TestBody() override {}
    std::vector<std::string> Run(const std::vector<Step>& steps, const std::string& kind) {
        // GoogleTest calls SetUp just for the tests it runs itself, so a Session made by hand has
        // to call it before the first step.
        SetUp();
        for (size_t i = 0; i < steps.size(); ++i) {
            // Each workbook is copied under one name per kind, so that the
            // messages and the base name are alike but for the extension.
            const std::string file = FixtureOf(steps[i].workbook, kind);
            const std::string ext = kind == "xls" ? ".xls" : ".xlsx";
            // The first step's copy is book0.xls or book0.xlsx, the second's book1 with the same
            // extension. The replacement below counts on a single digit, so a case may have ten
            // steps at most.
            const std::string as = "book" + std::to_string(i) + ext;
            std::filesystem::copy_file(FixturePath(file), folder.path() / as,
                                       std::filesystem::copy_options::overwrite_existing);
            const QString path = QString::fromStdString((folder.path() / as).string());
            if (steps[i].command == Command::Spreadsheet) ImportXls(path);
            else ImportAnalysis(path);
        }
        std::vector<std::string> snap =
            Snapshot(state, host, folder.data(), QString::fromStdString(folder.path().string()));
        // The chosen file's extension is all that may differ in a message.
        for (std::string& line : snap)
            for (const char* ext : {".xlsx", ".xls"}) {
                // ".xlsx" is tried before ".xls", which is its own beginning; the other way round
                // book0.xlsx would keep a stray x. The word book and the digit take five
                // characters, which puts the extension at at + 5.
                const std::string e(ext);
                for (size_t at = line.find("book"); at != std::string::npos; at = line.find("book", at + 1))
                    if (line.compare(at + 5, e.size(), e) == 0) line.replace(at + 5, e.size(), ".<ext>");
            }
        return snap;
    }
};

TEST_P(WorkbookKindsTest, EveryKindGivesTheDataSetOfTheXls) {
    const KindsCase& c = GetParam();
    std::vector<std::string> want;
    for (const char* kind : kKinds) {
        Session session;
        const std::vector<std::string> got = session.Run(c.steps, kind);
        // An empty want means the first kind. Snapshot puts at least the six lines for the counts
        // and the base name, so the reference is never empty after that.
        if (want.empty()) {
            want = got;
            ASSERT_GT(want.size(), 5u);
            continue;
        }
        // Comparing line by line names the first fact that differs, where comparing whole vectors
        // would print them both. The loop stops at the shorter snapshot, and the size check after
        // it catches lines added at the end.
        for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
            ASSERT_EQ(got[i], want[i]) << c.name << ", " << kind << ": line " << i;
        EXPECT_EQ(got.size(), want.size()) << c.name << ", " << kind;
    }
}

// A case with two steps builds a data set and then appends to it. For a refused workbook the
// message of the .xls run is the expected text, so no wording is spelled out here.
INSTANTIATE_TEST_SUITE_P(
    Imports, WorkbookKindsTest,
    ::testing::Values(KindsCase{"new", {{Command::Spreadsheet, "import_new"}}},
                      KindsCase{"derived", {{Command::Spreadsheet, "import_derived"}}},
                      KindsCase{"brackets", {{Command::Spreadsheet, "import_brackets"}}},
                      KindsCase{"gaps", {{Command::Spreadsheet, "import_gaps"}}},
                      KindsCase{"full_width", {{Command::Spreadsheet, "import_full_width"}}},
                      KindsCase{"active_second", {{Command::Spreadsheet, "active_second"}}},
                      KindsCase{"cells", {{Command::Spreadsheet, "cells_new"}, {Command::Spreadsheet, "cells_append"}}},
                      KindsCase{"append_other_order",
                                {{Command::Spreadsheet, "import_new"}, {Command::Spreadsheet, "append_other_order"}}},
                      KindsCase{"append_same_order",
                                {{Command::Spreadsheet, "import_new"}, {Command::Spreadsheet, "append_same_order"}}},
                      KindsCase{"append_derived",
                                {{Command::Spreadsheet, "import_derived"}, {Command::Spreadsheet, "append_derived"}}},
                      // Name and code cells by their number formats ("000", "0", "0.00").
                      KindsCase{"formatted_names", {{Command::Spreadsheet, "formatted_names"}}},
                      KindsCase{"analysis", {{Command::Analysis, "analysis"}}},
                      KindsCase{"analysis_names", {{Command::Analysis, "analysis_names"}}},
                      KindsCase{"analysis_cells", {{Command::Analysis, "cells_analysis"}}},
                      // Refused: the same message, nothing loaded or the data set as it was.
                      KindsCase{"bad_key", {{Command::Spreadsheet, "import_bad_key"}}},
                      KindsCase{"too_wide", {{Command::Spreadsheet, "import_too_wide"}}},
                      KindsCase{"too_deep", {{Command::Spreadsheet, "import_too_deep"}}},
                      KindsCase{"title_gap", {{Command::Spreadsheet, "import_title_gap"}}},
                      KindsCase{"no_samples", {{Command::Spreadsheet, "import_no_samples"}}},
                      KindsCase{"append_bad_key",
                                {{Command::Spreadsheet, "import_new"}, {Command::Spreadsheet, "append_bad_key"}}},
                      KindsCase{"append_bad_value",
                                {{Command::Spreadsheet, "import_new"}, {Command::Spreadsheet, "append_bad_value"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class WorkbookDialogTest : public ImportTest {};

TEST_F(WorkbookDialogTest, TheWorkbookDialogsListXlsAndXlsxInEitherCase) {
    ImportXls(std::nullopt);
    ImportAnalysis(std::nullopt);
    state.DataLoaded = kTrue;  // the append's dialog
    ImportXls(std::nullopt);
    int dialogs = 0;
    for (const auto& r : host.prompter.records) {
        if (r.kind != ScriptedPrompter::Record::OpenFile) continue;
        ++dialogs;
        // The filter is split at blanks and parentheses so that a pattern must match a whole
        // piece; a plain substring search would find *.xls inside *.xlsx.
        for (const char* pattern : {"*.xls", "*.XLS", "*.xlsx", "*.XLSX"})
            EXPECT_TRUE(r.filter.split(QRegularExpression("[ ()]")).contains(pattern)) << r.filter.toStdString();
    }
    EXPECT_EQ(dialogs, 3);
}

// The kind of a workbook is told by its first bytes, not by its name; the
// base name is the path without its extension, however long.
TEST_F(WorkbookDialogTest, AWorkbookIsReadByItsBytesWhateverItsName) {
    // The cases cross contents and names: .xlsx bytes called rocks.xls, .xls bytes called
    // rocks.xlsx. Only the last extension is dropped from the base name, so rocks.data.workbook
    // gives rocks.data, and a name without a dot stays whole.
    const struct {
        const char* fixture;
        const char* as;
        const char* base;
    } kCases[] = {
        {"import_new.xlsx", "rocks.XLSX", "rocks"}, {"import_new_openpyxl.xlsx", "rocks.xls", "rocks"},
        {"import_new.xls", "rocks.xlsx", "rocks"},  {"import_new.xlsx", "rocks.data.workbook", "rocks.data"},
        {"import_new.xlsx", "rocks", "rocks"},
    };
    for (const auto& c : kCases) {
        host.prompter.ClearRecords();
        // Without this the second and later cases would append to the data set of the case before,
        // and SampleCount would grow beyond 5.
        state.DataLoaded = kFalse;
        std::filesystem::copy_file(FixturePath(c.fixture), folder.path() / c.as,
                                   std::filesystem::copy_options::overwrite_existing);
        ImportXls(QString::fromStdString((folder.path() / c.as).string()));
        ASSERT_TRUE(Messages().empty()) << c.as << ": " << Messages().front().toStdString();
        EXPECT_EQ(state.SampleCount, 5) << c.as;
        EXPECT_EQ(state.DataFileBaseName, QString::fromStdString((folder.path() / c.base).string())) << c.as;
    }
}

// A package that cannot be read, over a loaded data set: the message says
// why, and the data set and the data folder are as they were.
TEST_F(WorkbookDialogTest, RefusedPackagesLeaveTheLoadedDataSetAsItWas) {
    ImportXls(Fixture("import_new.xls"));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    // An append writes its backup before it opens the workbook.
    ImportXls(Fixture("bad_ods.ods"));
    host.prompter.ClearRecords();
    const std::vector<std::string> before = Snapshot(state, host, folder.data(), QString());
    const struct {
        const char* file;
        const char* says;
    } kCases[] = {
        {"bad_part_too_large.xlsx", "expands to more than 256 MiB"},
        {"bad_not_well_formed.xlsx", "is not well-formed XML"},
        {"bad_missing_sheet_part.xlsx", "is missing"},
        {"bad_string_index.xlsx", "names shared string 2"},
        {"bad_column_beyond.xlsx", "lies beyond XFD1048576"},
        {"bad_ods.ods", "the workbooks read are .xls (BIFF5, BIFF8) and .xlsx"},
    };
    for (const auto& c : kCases) {
        // Both commands get each package. With a data set loaded ImportXls is an append, while
        // ImportAnalysis is a command of its own, and the two must refuse with the same reason.
        for (const bool analysis : {false, true}) {
            host.prompter.ClearRecords();
            const QString path = Fixture(c.file);
            if (analysis) ImportAnalysis(path);
            else ImportXls(path);
            ASSERT_EQ(Messages().size(), 1u) << c.file;
            EXPECT_TRUE(Messages()[0].startsWith(kXlsOpenFailed)) << Messages()[0].toStdString();
            EXPECT_TRUE(Messages()[0].contains(path + " cannot be read: ")) << Messages()[0].toStdString();
            EXPECT_TRUE(Messages()[0].contains(QString::fromLatin1(c.says))) << Messages()[0].toStdString();
            host.prompter.ClearRecords();
            EXPECT_EQ(Snapshot(state, host, folder.data(), QString()), before) << c.file;
        }
    }
}

}  // namespace
}  // namespace kalvora::test
