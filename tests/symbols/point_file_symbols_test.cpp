// Symbols drawn for every record of a point file, on linear and triangular
// graphs.  The linear graph is X 40..80, Y 0..10 at 500 x 300, where
// (47, 3.3) lies at (187.5, 199) on screen and at (170, 170.8) in the
// metafile's plot box (1700, 1708 in tenths).

#include "symbols/linear_symbols.h"
#include "symbols/point_file_symbols.h"
#include "symbols/ternary_symbols.h"

#include "support/test_env.h"
#include "symbols/symbol_test_fixture.h"

#include <string>

namespace kalvora {
namespace {

using test::kRed;

std::string Text(const QStringList& l) { return l.join("\n").toStdString(); }

// Tests write a small point file, run one of the file-reading procedures on it, and then look at
// the two recordings, the registry and the prompter's messages.
class PointFileSymbols : public test::SymbolTest {
protected:
    // Files go into the test's own data folder. Writing the same name again replaces the content,
    // so a path from an earlier call then leads to the new records.
    QString WriteFile(const std::string& name, const std::string& bytes) {
        const auto p = folder.data() / name;
        test::WriteFileBytes(p, bytes);
        return QString::fromStdString(p.string());
    }
    // Builds files around the 500-record limit from one repeated line.
    QString Records(int n, const std::string& record) {
        std::string s;
        for (int i = 0; i < n; ++i) s += record + "\r\n";
        return WriteFile("many.txt", s);
    }
    void ExpectNoMessage() { EXPECT_TRUE(prompter.records.empty()); }
};

TEST_F(PointFileSymbols, OpenCirclesAreRegisteredInFileOrderAndDrawnTenfold) {
    Linear(1, 40, 80, 0, 10);
    // The quoted and the bare names must both arrive without quotes. The second and third records
    // sit on the lower and upper limits of the axes.
    const QString f = WriteFile("points.txt", "47,3.3,\"first\"\r\n40,0,second\r\n80,10,third\r\n");
    ASSERT_TRUE(CerVuot(state, f, 4, kRed, prompter));
    ASSERT_EQ(Count(1), 3);
    const PointRegistry& r = state.points;
    EXPECT_EQ(r.PointSampleName(1, 1), "first");
    EXPECT_EQ(r.PointSampleName(2, 1), "second");
    EXPECT_EQ(r.PointSampleName(3, 1), "third");
    EXPECT_EQ(r.PointScreenX(1, 1), 187);
    EXPECT_EQ(r.PointScreenY(1, 1), 199);
    EXPECT_EQ(r.PointDataY(1, 1), 3.3f);
    // The upper limits land on the far corner of the screen plot: 100 + 500 = 600 and 100 + 300 =
    // 400.
    EXPECT_EQ(r.PointScreenX(3, 1), 600);
    EXPECT_EQ(r.PointScreenY(3, 1), 400);
    // Every screen circle first, then every metafile circle, at ten times the
    // plot-box position and size, with the thinnest pen.
    EXPECT_EQ(test::DrawingLines(screen).filter("Ellipse").size(), 3);
    // Position and size are both multiplied by ten before rounding: 1700 and 1708, 40 each way,
    // give 1660 to 1740 and 1668 to 1748, so the fraction in 170.8 survives.
    EXPECT_EQ(
        Text(test::DrawingLines(meta).filter("Ellipse")),
        Text({"Ellipse (1660,1668)-(1740,1748)", "Ellipse (960,2460)-(1040,2540)", "Ellipse (4960,60)-(5040,140)"}));
    ASSERT_FALSE(meta.Lines().filter("CreatePen").isEmpty());
    EXPECT_EQ(meta.Lines().filter("CreatePen").first(), "CreatePen style 0 width 0 colour 0000ff -> 1");
    ExpectNoMessage();
}

TEST_F(PointFileSymbols, TheOtherShapesRegisterNothing) {
    Linear(1, 40, 80, 0, 10);
    const QString f = WriteFile("xy.txt", "47,3.3\r\n");
    ASSERT_TRUE(QuadVuot(state, f, 4, kRed, prompter));
    EXPECT_EQ(Text(test::DrawingLines(meta)), "Polyline (1660,1668) (1740,1668) (1740,1748) (1660,1748) (1660,1668)");
    // The recording grows from call to call, so it is emptied before the next shape is compared as
    // a whole.
    meta.Clear();
    ASSERT_TRUE(RombVuot(state, f, 2, kRed, prompter));
    // The rhombus is drawn at plain plot-box scale, not tenfold: the centre (170, 170.8) is
    // rounded to (170, 171), with 2 each way.
    EXPECT_EQ(Text(test::DrawingLines(meta)), "Polyline (168,171) (170,173) (172,171) (170,169) (168,171)");
    meta.Clear();
    ASSERT_TRUE(CerPien(state, f, 4, kRed, prompter));
    EXPECT_EQ(Text(test::DrawingLines(meta)), "Ellipse (1660,1668)-(1740,1748)");
    EXPECT_EQ(Count(1), 0);
}

TEST_F(PointFileSymbols, TheRhombusReachesTwiceItsSizeOnScreenAndItsSizeInTheMetafile) {
    Linear(1, 40, 80, 0, 10);
    ASSERT_TRUE(RombVuot(state, WriteFile("xy.txt", "47,3.3\r\n"), 2, kRed, prompter));
    // Screen: (187.5, 199) +- 2 across and +- 4 up and down; picture1 is 430
    // pixels high, y up.
    EXPECT_EQ(Text(test::DrawingLines(screen)), Text({"Polyline (186,231) (188,227)", "Polyline (188,227) (190,231)",
                                                      "Polyline (190,231) (188,235)", "Polyline (188,235) (186,231)"}));
}

TEST_F(PointFileSymbols, TheTriangleLandsWhereTheLinearTriangleDoes) {
    Linear(1, 40, 80, 0, 10);
    ASSERT_TRUE(Un_TriaVuotSu(state, "s", 47, 3.3, 4, kRed));
    // Keep the single symbol's drawing before the recording is emptied for the file version.
    const QStringList one = test::DrawingLines(meta);
    meta.Clear();
    ASSERT_TRUE(TriaVuotSu(state, WriteFile("xy.txt", "47,3.3\r\n"), 4, kRed, prompter));
    EXPECT_EQ(Text(test::DrawingLines(meta)), Text(one));
    // The fixed text guards against both procedures agreeing on a wrong or empty result. Pens are
    // not part of the drawing lines, so the pen is checked on its own below.
    EXPECT_EQ(Text(one), "Polyline (174,175) (170,167) (166,175) (174,175)");
    ASSERT_FALSE(meta.Lines().filter("CreatePen").isEmpty());
    EXPECT_EQ(meta.Lines().filter("CreatePen").first(), "CreatePen style 0 width 0 colour 0000ff -> 1");
}

TEST_F(PointFileSymbols, AnEmptyFileDrawsNothing) {
    Linear(1, 40, 80, 0, 10);
    // A file holding only a line end counts as read without records: the result is true and no
    // message appears.
    EXPECT_TRUE(CerVuot(state, WriteFile("empty.txt", "\r\n"), 4, kRed, prompter));
    EXPECT_EQ(Count(1), 0);
    EXPECT_TRUE(meta.Lines().isEmpty());
    ExpectNoMessage();
}

// At most 500 records are read; the user is told that the rest were left out.
TEST_F(PointFileSymbols, PastFiveHundredRecordsTheRestIsLeftOutAndSaid) {
    Linear(1, 40, 80, 0, 10);
    // One record over the limit is not a failure: the result stays true, the first 500 are drawn
    // and registered, and one message tells the user.
    ASSERT_TRUE(CerVuot(state, Records(501, "47,3.3,s"), 4, kRed, prompter));
    EXPECT_EQ(Count(1), 500);
    EXPECT_EQ(test::DrawingLines(meta).filter("Ellipse").size(), 500);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.startsWith("Attention!"));
    EXPECT_TRUE(prompter.records[0].text.contains("500"));
    EXPECT_EQ(prompter.records[0].title, "Attention!");

    prompter.ClearRecords();
    // Setting up the graph again starts its registry over; without that the count would go on from
    // 500.
    Linear(1, 40, 80, 0, 10);
    // Exactly 500 records fit, so there must be no message.
    ASSERT_TRUE(CerVuot(state, Records(500, "47,3.3,s"), 4, kRed, prompter));
    EXPECT_EQ(Count(1), 500);
    ExpectNoMessage();
}

TEST_F(PointFileSymbols, AFileThatCannotBeReadDrawsNothingAndSaysSo) {
    Linear(1, 40, 80, 0, 10);
    // The three files that exist begin with a good record. As nothing may be drawn or registered,
    // the whole file has to be read before the first symbol is placed. The value 1e39 is a valid
    // number but exceeds the single-precision maximum of about 3.4e38.
    const struct {
        const char* name;
        QString path;
    } cases[] = {{"missing", QString::fromStdString((folder.data() / "none.txt").string())},
                 {"not a number", WriteFile("bad.txt", "47,3.3,a\r\n48,x,b\r\n")},
                 {"short record", WriteFile("short.txt", "47,3.3,a\r\n48\r\n")},
                 {"a value beyond the single range", WriteFile("far.txt", "47,3.3,a\r\n48,1e39,b\r\n")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and both recordings are emptied for each case, so the single message expected
        // below belongs to this file.
        prompter.ClearRecords();
        meta.Clear();
        screen.Clear();
        EXPECT_FALSE(CerVuot(state, c.path, 4, kRed, prompter));
        EXPECT_EQ(Count(1), 0);
        EXPECT_TRUE(meta.Lines().isEmpty());
        EXPECT_TRUE(test::DrawingLines(screen).isEmpty());
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_TRUE(prompter.records[0].text.startsWith("An Error Occurred"));
        EXPECT_EQ(prompter.records[0].title, "Error");
    }
}

TEST_F(PointFileSymbols, TernaryPointFileRegistersThePercentages) {
    Triangular(1);
    // The bottom-left value is read as a whole number: 30.4 counts as 30.
    const QString f = WriteFile("tern.txt", "50,30.4,20,p\r\n1,0,0,q\r\n0,0,0,zero\r\n");
    // The three parts are divided by their sum, so the record 0,0,0 has no position and is passed
    // over without failing the file: three records leave two points.
    ASSERT_TRUE(TCerVuot(state, f, 4, kRed, prompter));
    ASSERT_EQ(Count(1), 2);
    const PointRegistry& r = state.points;
    EXPECT_EQ(r.PointSampleName(1, 1), "p");
    EXPECT_EQ(r.PointScreenX(1, 1), 33);
    // With 30.4 read as 30 the sum is exactly 100 and the height is 50; the unrounded value would
    // give 50 / 100.4, just below 50.
    EXPECT_EQ(r.PointScreenY(1, 1), 50);
    EXPECT_EQ(r.PointDataX(1, 1), 50.0f);
    EXPECT_EQ(r.PointDataY(1, 1), 30.0f);
    EXPECT_EQ(r.PointDataZ(1, 1), 20.0f);
    EXPECT_EQ(r.PointSampleName(2, 1), "q");
    EXPECT_EQ(r.PointScreenX(2, 1), 37);
    EXPECT_EQ(r.PointScreenY(2, 1), 100);
    // The registry keeps percentages rather than the numbers in the file, so 1,0,0 is stored with
    // 100 as its first part.
    EXPECT_EQ(r.PointDataX(2, 1), 100.0f);
    // Screen circles only, of radius 4 picture units (21 pixels across 95
    // units in 500).
    const QStringList circles = test::DrawingLines(screen);
    ASSERT_EQ(circles.size(), 2);
    EXPECT_TRUE(meta.Lines().isEmpty());

    Triangular(1);
    prompter.ClearRecords();
    // The limit of 500 holds for triangular files too: of 600 records the first 500 are
    // registered, and the call still succeeds.
    ASSERT_TRUE(TCerVuot(state, Records(600, "1,1,1,s"), 4, kRed, prompter));
    EXPECT_EQ(Count(1), 500);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].title, "Attention!");
}

}  // namespace
}  // namespace kalvora
