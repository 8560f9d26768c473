// The workbook reader and its answer block: the .xls cells as FreeXL reads
// them, the bound on the grid whatever the workbook claims, and the kinds of
// file the reader refuses.

#include "platform/sheet_answer.h"
#include "platform/spreadsheet.h"

#include <freexl.h>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_env.h"

namespace kalvora {
namespace {

using test::FixturePath;

// Every cell of every .xls fixture, read by the workbook reader, is the
// cell FreeXL reads there (a number the same number, a text or a date the
// same text); only the error cells, which FreeXL gives as the numbers of
// booleans, are told apart by the reader alone.
TEST(SheetReader, XlsCellsAreThoseFreeXlReads) {
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FixturePath(""))) {
        if (entry.path().extension() != ".xls") continue;
        const std::string name = entry.path().filename().string();
        if (name == "claims_many_rows.xls") continue;  // FreeXL would walk its 1.6e9 rows
        QString why;
        const auto wb = Workbook::OpenXls(entry.path(), &why);
        ASSERT_TRUE(wb) << name << ": " << why.toStdString();
        const void* h = nullptr;
        ASSERT_EQ(freexl_open(entry.path().c_str(), &h), FREEXL_OK) << name;
        unsigned sheets = 0;
        freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets);
        // The active sheet: the fixtures of a second active sheet name it.
        const unsigned short sheet = name.rfind("active_second", 0) == 0 ? 1 : 0;
        ASSERT_EQ(freexl_select_active_worksheet(h, sheet), FREEXL_OK) << name;
        unsigned rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(h, &rows, &cols);
        EXPECT_LE(wb->LastRow(), static_cast<int>(rows)) << name;
        EXPECT_LE(wb->LastColumn(), static_cast<int>(cols)) << name;
        for (unsigned r = 0; r < rows && r < 6000; ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                ASSERT_EQ(freexl_get_cell_value(h, r, c, &v), FREEXL_OK);
                const auto cell = wb->Cell(static_cast<int>(r) + 1, c + 1);
                if (r >= sheet::kAnswerRows || c >= sheet::kAnswerColumns) {
                    // Beyond what an import reads: not kept, but where it
                    // stands is known.
                    EXPECT_FALSE(cell && cell->kind != SheetCell::Kind::Empty);
                    if (v.type != FREEXL_CELL_NULL && r < sheet::kAnswerRows) {
                        EXPECT_GE(wb->LastFilledColumn(static_cast<int>(r) + 1, 1), c + 1) << name;
                    }
                    if (v.type != FREEXL_CELL_NULL && c < sheet::kAnswerColumns) {
                        EXPECT_GE(wb->LastFilledRow(c + 1, c + 1, 1), static_cast<int>(r) + 1) << name;
                    }
                    continue;
                }
                ASSERT_TRUE(cell);
                const std::string at = name + " " + ColumnLetters(c + 1).toStdString() + std::to_string(r + 1);
                if (cell->kind == SheetCell::Kind::Error) continue;
                switch (v.type) {
                case FREEXL_CELL_INT:
                case FREEXL_CELL_DOUBLE:
                    ASSERT_EQ(cell->kind, SheetCell::Kind::Number) << at;
                    EXPECT_EQ(cell->number, v.type == FREEXL_CELL_INT ? v.value.int_value : v.value.double_value) << at;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (*v.value.text_value == 0) {
                        EXPECT_EQ(cell->kind, SheetCell::Kind::Empty) << at;
                    } else {
                        ASSERT_EQ(cell->kind, SheetCell::Kind::Text) << at;
                        EXPECT_EQ(cell->text.toStdString(), v.value.text_value) << at;
                    }
                    break;
                default:
                    // A formula FreeXL leaves empty has its cached result.
                    if (cell->kind != SheetCell::Kind::Empty) {
                        EXPECT_NE(name.find("gnumeric"), std::string::npos) << at;
                    }
                    break;
                }
                ++compared;
            }
        freexl_close(h);
    }
    EXPECT_GT(compared, 1000);
}

TEST(SheetReader, FormatsAndKindsOfCells) {
    QString why;
    const auto wb = Workbook::OpenXls(FixturePath("cell_kinds.xls"), &why);
    ASSERT_TRUE(wb) << why.toStdString();
    const struct {
        int row, col;
        SheetCell::Kind kind;
        const char* shown;
    } kCells[] = {
        {1, 2, SheetCell::Kind::Text, "Ünïcödé ☃"},
        {1, 3, SheetCell::Kind::Text, "split across the CONTINUE record"},
        {2, 3, SheetCell::Kind::Number, "12.34"},
        {2, 5, SheetCell::Kind::Number, "8"},
        {3, 1, SheetCell::Kind::Number, "1"},
        {3, 2, SheetCell::Kind::Error, "#DIV/0!"},
        {4, 4, SheetCell::Kind::Text, "2023-03-15 12:00:00"},
        {5, 1, SheetCell::Kind::Number, "1,234,568"},
        {5, 2, SheetCell::Kind::Number, "12.30%"},
    };
    for (const auto& c : kCells) {
        const auto cell = wb->Cell(c.row, c.col);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->kind, c.kind) << c.row << "," << c.col;
        EXPECT_EQ(wb->DisplayText(c.row, c.col)->toStdString(), c.shown) << c.row << "," << c.col;
    }
    EXPECT_EQ(wb->Cell(5, 1)->format, "#,##0");
    EXPECT_EQ(wb->Cell(2, 1)->format, "") << "the general style";
}

TEST(SheetReader, ASheetClaimingBillionsOfRowsIsReadByItsCells) {
    QString why;
    const auto wb = Workbook::OpenXls(FixturePath("claims_many_rows.xls"), &why);
    ASSERT_TRUE(wb) << why.toStdString();
    EXPECT_EQ(wb->LastRow(), 0);
    EXPECT_EQ(wb->LastColumn(), 0);
}

TEST(SheetReader, OnlyWorkbooksAreRead) {
    test::TempProgramFolder tmp;
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } kFiles[] = {
        {"text", "Sample,Symbol\r\n", "it is neither a .xls nor a .xlsx workbook"},
        {"empty OLE2 signature", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), "cannot be read"},
        {"three bytes", "PK\x03", "it is neither a .xls nor a .xlsx workbook"},
    };
    for (const auto& f : kFiles) {
        const auto p = tmp.path() / "book.xls";
        test::WriteFileBytes(p, f.bytes);
        QString why;
        EXPECT_FALSE(Workbook::OpenXls(p, &why)) << f.what;
        EXPECT_TRUE(why.contains(QString::fromUtf8(f.says))) << f.what << ": " << why.toStdString();
    }
}

// The answer block: the grid stays within the rows and columns an import
// reads whatever extent is claimed; cells beyond the claim and inside the
// bound are kept, cells beyond the bound are counted where they stand.
TEST(SheetReader, TheAnswerGridIsBoundedAndCountsWhatLiesBeyond) {
    const struct {
        std::uint32_t rows, cols, gridRows, gridCols;
    } kClaims[] = {
        {1600000000u, 0, sheet::kAnswerRows, 0},
        {1600000000u, 16384, sheet::kAnswerRows, sheet::kAnswerColumns},
        {3, 2, 3, 2},
    };
    for (const auto& c : kClaims) {
        const int fd = ::memfd_create("answer", MFD_CLOEXEC);
        ASSERT_GE(fd, 0);
        {
            sheet::AnswerSink sink(fd, 1u << 30);
            std::string why;
            ASSERT_TRUE(sink.Extent(c.rows, c.cols, &why)) << why;
            EXPECT_EQ(sink.GridRows(), c.gridRows) << c.rows;
            EXPECT_EQ(sink.GridColumns(), c.gridCols) << c.rows;
            ASSERT_TRUE(sink.Finish(&why)) << why;
        }
        struct stat st {};
        ::fstat(fd, &st);
        EXPECT_LE(st.st_size, 128 + 16ll * c.gridRows * c.gridCols + 4ll * (c.gridRows + c.gridCols)) << c.rows;
        ::close(fd);
    }

    const int fd = ::memfd_create("answer", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        sheet::AnswerSink sink(fd, 1u << 30);
        std::string why;
        ASSERT_TRUE(sink.Extent(1, 1, &why));
        sink.Text(0, 0, "A1");
        sink.Number(3, 5, 2.5, "0.00");  // F4: beyond the claim, inside the bound
        sink.Number(1, 200, 1, "");      // GS2: beyond the columns
        sink.Number(7000, 2, 1, "");     // C7001: beyond the rows
        sink.Text(2, 0, "");             // an empty text: an empty cell
        // A shared text is kept once; a buffer reused for another text is
        // not taken for the first.
        std::string buffer = "shared";
        sink.Text(0, 1, buffer);
        sink.Text(1, 1, buffer);
        buffer = "other!";
        sink.Text(2, 1, buffer);
        ASSERT_TRUE(sink.Finish(&why)) << why;
    }
    sheet::AnswerView view;
    std::string why;
    ASSERT_TRUE(view.Open(fd, 1u << 30, &why)) << why;
    EXPECT_EQ(view.LastRow(), 7001u);
    EXPECT_EQ(view.LastColumn(), 201u);
    ASSERT_GE(view.Rows(), 4u);
    ASSERT_GE(view.Columns(), 6u);
    EXPECT_EQ(view.CellAt(3, 5).kind, sheet::AnswerKind::Number);
    EXPECT_EQ(view.CellAt(3, 5).number, 2.5);
    EXPECT_EQ(view.FormatCode(view.CellAt(3, 5).format), "0.00");
    EXPECT_EQ(view.TextAt(view.CellAt(0, 0).text).value_or(""), "A1");
    EXPECT_EQ(view.CellAt(2, 0).kind, sheet::AnswerKind::Empty);
    EXPECT_EQ(view.CellAt(0, 1).text, view.CellAt(1, 1).text);
    EXPECT_EQ(view.TextAt(view.CellAt(1, 1).text).value_or(""), "shared");
    EXPECT_EQ(view.TextAt(view.CellAt(2, 1).text).value_or(""), "other!");
    EXPECT_EQ(view.RowEnd(1), 201u) << "row 2 ends at GS";
    EXPECT_EQ(view.ColumnEnd(2), 7001u) << "column C ends at row 7001";
    EXPECT_EQ(view.ColumnEnd(0), 1u);
    ::close(fd);
}

TEST(SheetReader, AMalformedAnswerIsRefused) {
    const int fd = ::memfd_create("answer", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string why;
    {
        sheet::AnswerView view;
        EXPECT_FALSE(view.Open(fd, 1u << 30, &why)) << "an empty block";
    }
    {
        sheet::AnswerSink sink(fd, 1u << 30);
        ASSERT_TRUE(sink.Extent(2, 2, &why));
        sink.Text(1, 1, "x");
        ASSERT_TRUE(sink.Finish(&why));
    }
    // A count changed: every offset after it no longer adds up.
    std::uint32_t rows = 5000;
    ASSERT_EQ(::pwrite(fd, &rows, 4, 4), 4);
    sheet::AnswerView view;
    EXPECT_FALSE(view.Open(fd, 1u << 30, &why));
    EXPECT_EQ(why, "the reader gave a malformed answer");
    ::close(fd);
}

}  // namespace
}  // namespace kalvora
