// The legend build's entries and labels, its list file and its picture.

#include "output/legend.h"

#include "canvas/canvas_graph_fixture.h"
#include "canvas/canvas_test_util.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kalvora {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Follows the legend from the symbol and colour columns of the data grid to the distinct pairs,
// their labels, the list file and the picture. Table fills the grid and Entries reads the
// resulting pairs back; Stored plants a label together with its pair, which is where
// LegendLabelOfPair looks. The picture tests set count, symbols and colours in the state but pass
// the labels separately, then read the drawing from the recorded calls or from the metafile's
// bytes.
class Legend : public test::CanvasGraphTest {
protected:
    void Table(const Pairs& rows) {
        state.SampleCount = static_cast<int16_t>(rows.size());
        // Row 0 is not a sample, so the grid needs one row more than there are samples.
        state.DataGrid.SetRows(state.SampleCount + 1);
        state.DataGrid.SetCols(6);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            state.DataGrid.SetTextMatrix(r, 1, QString::number(rows[i].first));
            state.DataGrid.SetTextMatrix(r, 2, QString::number(rows[i].second));
        }
    }
    // Turned into plain pairs so that whole lists can be compared with EXPECT_EQ.
    Pairs Entries() {
        Pairs out;
        for (const LegendPair& p : LegendEntriesOfTable(state)) out.emplace_back(p.symbol, p.colour);
        return out;
    }
    void Stored(int k, const QString& label, int sym, int col) {
        state.LegendLabel[k] = label;
        state.StoredLegendSymbol[k] = int16_t(sym);
        state.StoredLegendColour[k] = int16_t(col);
    }
};

TEST_F(Legend, EntriesAreTheDistinctPairsInOrderOfFirstAppearance) {
    struct Case {
        const char* what;
        Pairs rows;
        Pairs entries;
    };
    // The first row with a non-zero symbol opens the list whatever its sign; after that only
    // positive symbols add a pair, so (-2,7) is dropped in the first case but (-4,2) is kept in
    // the third. With nothing to open the list the result is the single pair (0,0), not an empty
    // list, and its colour does not come from the table.
    const Case cases[] = {
        {"zero and negative symbols add nothing; a pair counts once",
         {{0, 4}, {3, 5}, {3, 5}, {1, 2}, {3, 2}, {-2, 7}, {12, 12}},
         {{3, 5}, {1, 2}, {3, 2}, {12, 12}}},
        {"all symbols 0: one entry, symbol 0 colour 0", {{0, 3}, {0, 1}}, {{0, 0}}},
        {"a negative symbol in the first non-zero row is entry 1",
         {{0, 1}, {-4, 2}, {2, 2}, {-4, 2}},
         {{-4, 2}, {2, 2}}},
        {"the same symbol in two colours gives two entries", {{5, 1}, {5, 2}, {5, 1}}, {{5, 1}, {5, 2}}},
        {"no samples", {}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        Table(c.rows);
        EXPECT_EQ(Entries(), c.entries) << c.what;
    }
}

TEST_F(Legend, AtMostThirtyEntriesTheFirstInTableOrder) {
    Pairs rows;
    // The remainder gives the symbol and the quotient the colour, so the 35 pairs all differ. The
    // last one kept is i = 30, which is (7,3).
    for (int i = 1; i <= 35; ++i) rows.emplace_back(1 + i % 12, 1 + i / 12);
    Table(rows);
    const Pairs e = Entries();
    ASSERT_EQ(e.size(), 30u);
    EXPECT_EQ(e.front(), rows.front());
    EXPECT_EQ(e.back(), rows[29]);
}

TEST_F(Legend, CellsReadAsTheirLeadingNumberRoundedToAWholeCode) {
    state.SampleCount = 3;
    state.DataGrid.SetRows(4);
    state.DataGrid.SetCols(6);
    // "2.6" rounds to 3 and "4abc" reads as 4. The empty cell and "x" read as symbol 0 and add no
    // entry.
    const char* cells[3][2] = {{"2.6", "4abc"}, {"", "1"}, {"x", "2"}};
    for (int r = 1; r <= 3; ++r) {
        state.DataGrid.SetTextMatrix(r, 1, cells[r - 1][0]);
        state.DataGrid.SetTextMatrix(r, 2, cells[r - 1][1]);
    }
    EXPECT_EQ(Entries(), (Pairs{{3, 4}}));
}

TEST_F(Legend, LabelOfAPairIsTheLowestStoredPositionUpToThirty) {
    Stored(2, "second", 3, 5);
    Stored(4, "fourth", 3, 5);
    // The arrays have room for position 31, but the lookup ends at 30, so this pair counts as
    // having no label.
    Stored(31, "beyond the slots", 1, 1);
    EXPECT_EQ(LegendLabelOfPair(state, {3, 5}), "second");
    EXPECT_EQ(LegendLabelOfPair(state, {1, 1}), "");
    EXPECT_EQ(LegendLabelOfPair(state, {7, 7}), "");
}

TEST_F(Legend, ListFileWritesEachEntryWithTheLabelItsSlotShows) {
    // Stored (3,5) "Basalt" first, (1,2) "Andesite" second, while the table
    // gives (1,2) first: each line carries the label of its own pair.
    Stored(1, "Basalt", 3, 5);
    Stored(2, "Andesite", 1, 2);
    Table({{1, 2}, {3, 5}, {-1, 3}});
    const std::vector<LegendPair> entries = LegendEntriesOfTable(state);
    LegendLabels labels;
    // Entries count from 0 and label slots from 1, so entry 0 belongs to labels[1].
    for (size_t k = 0; k < entries.size(); ++k) labels[k + 1] = LegendLabelOfPair(state, entries[k]);
    QString error;
    ASSERT_TRUE(WriteLegendListFile(state, entries, labels, &error)) << error.toStdString();
    // Codes are bare, labels are quoted and lines end in carriage return and line feed. The pair
    // (-1,3) adds no line, as its symbol is negative and not the first.
    EXPECT_EQ(test::ReadFileBytes(folder.path() / "legend.txt"), "1,2,\"Andesite\"\r\n3,5,\"Basalt\"\r\n");
}

TEST_F(Legend, ListFileThatCannotBeWrittenIsAFailure) {
    // A folder where the file should be: nothing can replace it.
    std::filesystem::create_directory(folder.path() / "legend.txt");
    QString error;
    EXPECT_FALSE(WriteLegendListFile(state, {{1, 1}}, {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Legend, PictureRowsAndTheWhiteFrameBeforeThem) {
    state.LegendCount = 2;
    state.LegendSymbol[1] = 2;
    state.LegendColour[1] = 12;
    state.LegendSymbol[2] = 4;
    state.LegendColour[2] = 40;  // no palette colour: the label alone
    state.ResetPalette();
    LegendLabels labels;
    labels[1] = "Andesite";
    labels[2] = "Basalt";
    // Differs from labels[1] on purpose: the picture has to draw the labels passed to it, not
    // those in the state.
    state.LegendLabel[1] = "not what the slot shows";
    for (const LegendPictureUse use : {LegendPictureUse::Copy, LegendPictureUse::Save}) {
        // The recorder keeps its calls, so it is emptied before each use or the second pass would
        // see the rows of both.
        meta.Clear();
        QString error;
        ASSERT_TRUE(WriteLegendMetafile(state, use, labels, &error)) << error.toStdString();
        const QStringList lines = meta.Lines();
        // The first outline is the white frame from the top left, before any row.
        const QString frame = test::LinesStartingWith(meta, "Polyline").value(0);
        EXPECT_TRUE(frame.contains("(0,0)")) << frame.toStdString();
        EXPECT_FALSE(lines.filter("colour ffffff").isEmpty());  // the invisible white frame
        // Rows are 10 apart, the first label at height 53. The entry without a palette colour
        // still takes up its row.
        EXPECT_EQ(test::LinesStartingWith(meta, "TextOut"),
                  (QStringList{"TextOut (60,53) \"Andesite\"", "TextOut (60,63) \"Basalt\""}));
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.data() / "legend"));
    }
    EXPECT_EQ(kp.LineColor, qRgb(0, 0, 0));  // the graphs' default pen is black again
}

// Copy and Save give one picture whose frame holds every row and label and
// little more, as another program's reader shows it: not the corner of a
// page nor a blank.
TEST_F(Legend, PictureFrameHoldsTheDrawingAndTheDrawingFillsIt) {
    ASSERT_TRUE(test::EnsureGuiApplication());
    struct Case {
        const char* what;
        int count;
        const char* label;  // of every entry
    };
    const Case cases[] = {
        {"two short labels", 2, "Basalt"},
        {"one long label", 1, "Rhyolite dome of the northern rim, welded"},
        {"thirty entries", 30, "Trachyandesite"},
        {"no label", 3, ""},
    };
    state.ResetPalette();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.LegendCount = static_cast<int16_t>(c.count);
        LegendLabels labels;
        for (int k = 1; k <= c.count; ++k) {
            // The remainder keeps the codes within 1 to 12, also with thirty entries: k = 12 wraps
            // round to 1.
            state.LegendSymbol[k] = static_cast<int16_t>(1 + k % 12);
            state.LegendColour[k] = static_cast<int16_t>(1 + k % 12);
            labels[k] = c.label;
        }
        std::string copy;
        for (const LegendPictureUse use : {LegendPictureUse::Copy, LegendPictureUse::Save}) {
            ASSERT_TRUE(WriteLegendMetafile(state, use, labels, nullptr));
            const auto path = folder.data() / "legend";
            const std::string bytes = test::ReadFileBytes(path);
            // Copy has to come first in the loop, since its bytes are the measure for Save.
            if (use == LegendPictureUse::Copy) copy = bytes;
            else EXPECT_EQ(bytes, copy) << "Save's picture is Copy's";
            const test::EmfFile emf = test::ReadEmf(path);
            ASSERT_TRUE(emf.wellFormed);
            // An EMF header gives its frame as left, top, right and bottom in hundredths of a
            // millimetre, so the sides are turned into pixels before they are compared with drawn
            // coordinates.
            const int frameW = test::FramePixels(emf.frame[2] - emf.frame[0]);
            // Checked below against the foot of the last row: for thirty entries that is 43 + 300
            // + 10 = 353, so the height may be at most 365.
            const int frameH = test::FramePixels(emf.frame[3] - emf.frame[1]);
            const test::Extent e = test::DrawnExtent(emf);
            // An empty label leaves no text record at all, not a record of length 0.
            EXPECT_EQ(e.texts, c.label[0] ? c.count : 0);
            EXPECT_GE(e.minX, 0);
            EXPECT_GE(e.minY, 0);
            EXPECT_LE(e.maxX, frameW) << "frame " << frameW << " x " << frameH;
            EXPECT_LE(e.maxY, frameH) << "frame " << frameW << " x " << frameH;
            // The rows reach to within a margin of the frame's right and
            // bottom sides.
            EXPECT_LE(frameH - (43 + 10 * c.count + 10), 12) << "the last row ends near the foot";
            if (c.label[0]) {
                int textRight = 0;
                for (const test::EmfRecord& rec : emf.records) {
                    if (rec.type != test::kEmrExtTextOutA) continue;
                    int w = 0;
                    // Byte offsets within a text record: 36 holds the reference x, 44 the number
                    // of characters and 72 the offset of the array of advances, 4 bytes each.
                    // Their sum is the width of the label as drawn.
                    for (int i = 0; i < rec.I32(44); ++i) w += rec.I32(rec.I32(72) + 4 * i);
                    textRight = std::max(textRight, rec.I32(36) + w);
                }
                // The allowance grows by one pixel a character: for "Basalt" it is 12 + 6 = 18.
                EXPECT_LE(frameW - textRight, 12 + static_cast<int>(std::strlen(c.label)))
                    << "the widest label ends near the right side";
            }
            const int rc = test::ConvertWithEmf2Svg(path);
            // With -1 the checks on the converted picture are skipped and those above still count;
            // any other value but 0 fails the test.
            if (rc == -1) continue;
            ASSERT_EQ(rc, 0);
            double w = 0, h = 0;
            ASSERT_TRUE(test::SvgSize(path.string() + ".svg", w, h));
            EXPECT_NEAR(w, frameW, 1.0);
            EXPECT_NEAR(h, frameH, 1.0);
            EXPECT_GE(w, e.maxX);
            EXPECT_GE(h, e.maxY);
        }
    }
}

TEST_F(Legend, PictureOfNoEntriesIsTheWhiteFrameAlone) {
    state.LegendCount = 0;
    ASSERT_TRUE(WriteLegendMetafile(state, LegendPictureUse::Copy, {}, nullptr));
    EXPECT_TRUE(test::LinesStartingWith(meta, "TextOut").isEmpty());
    EXPECT_EQ(test::LinesStartingWith(meta, "Polyline").size(), 1);
}

TEST_F(Legend, PictureThatCannotBeCreatedIsAFailure) {
    // Without the data folder the picture file cannot be created, and the message has to name it.
    std::filesystem::remove_all(folder.data());
    QString error;
    EXPECT_FALSE(WriteLegendMetafile(state, LegendPictureUse::Save, {}, &error));
    EXPECT_TRUE(error.contains("legend")) << error.toStdString();
}

TEST_F(Legend, NamesAndWidths) {
    const std::pair<const char*, const char*> names[] = {
        {"x", "x.emf"}, {"x.emf", "x.emf"}, {"x.EMF", "x.EMF.emf"}, {"Legend.emf", "Legend.emf"}};
    for (const auto& [chosen, saved] : names) EXPECT_EQ(LegendSaveName(chosen), saved) << chosen;
    // The width goes up with each started column of ten entries: up to 10, up to 20 and up to 30.
    const std::pair<int, int> widths[] = {{1, 1890}, {10, 1890}, {11, 3700}, {20, 3700}, {21, 5590}, {30, 5590}};
    for (const auto& [count, width] : widths) EXPECT_EQ(LegendWindowWidth(count), width) << count;
}

TEST_F(Legend, StoringALabelRecordsTheSlotsPresentPair) {
    state.LegendSymbol[3] = 7;
    state.LegendColour[3] = 9;
    // The index passed counts from 0 and the slots from 1, so 2 stores into slot 3, together with
    // the symbol and colour which that slot has at this moment.
    StoreLegendLabel(state, 2, "Trachyte");
    EXPECT_EQ(state.LegendLabel[3], "Trachyte");
    EXPECT_EQ(state.StoredLegendSymbol[3], 7);
    EXPECT_EQ(state.StoredLegendColour[3], 9);
    EXPECT_EQ(LegendLabelOfPair(state, {7, 9}), "Trachyte");
}

}  // namespace
}  // namespace kalvora
