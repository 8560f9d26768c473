/*
 * Draws small pictures through Metafile, closes them and parses the files with ReadEmf to check
 * record order, field values, wrapped text, handle numbers and character advances. Other tests
 * watch the folder instead: what stands at the target path while a picture is drawn, after Close
 * succeeds and after it fails. The usual course is Create, then drawing calls that add records,
 * then Close; the new picture can be read at its path only after that. Each test that writes works
 * in its own temporary folder, so no picture of one test is seen by another.
 */
#include "platform/metafile.h"

#include "canvas/canvas_test_util.h"
#include "support/test_env.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace kalvora {
namespace {

using test::EmfFile;
using test::ReadEmf;

TEST(Metafile, WritesEveryRecordKindInOrderAndAnIndependentReaderAcceptsIt) {
    test::TempProgramFolder folder;
    const auto path = folder.data() / "every.wmf";
    auto mf = Metafile::Create(path, Metafile::Frame{0, 0, 16790, 10264});
    ASSERT_TRUE(mf);
    mf->SetMapMode(kMapModeText);
    mf->SetBkMode(kBkTransparent);
    const GdiHandle pen = mf->CreatePen(PenSpec{kPenSolid, 2, MakeColorRef(255, 0, 0)});
    const GdiHandle brush = mf->CreateBrush(BrushSpec{true, 4, MakeColorRef(0, 0, 255)});
    // SelectObject returns the object it replaces, so the first selection of each kind must hand
    // back the stock object a new picture starts with.
    EXPECT_EQ(mf->SelectObject(pen), kStockBlackPen);
    EXPECT_EQ(mf->SelectObject(brush), kStockWhiteBrush);
    mf->MoveTo(1, 1);
    mf->LineTo(100, 100);
    mf->Polyline({QPoint(0, 0), QPoint(10, 10), QPoint(20, 0)});
    mf->Polygon({QPoint(0, 0), QPoint(10, 10), QPoint(20, 0), QPoint(0, 0)});
    mf->Rectangle(5, 5, 50, 40);
    // SetROP2 likewise returns the mode it replaces. The pair around the ellipse shows up as two
    // records, one on each side of it.
    EXPECT_EQ(mf->SetROP2(kRop2MaskPen), kRop2CopyPen);
    mf->Ellipse(10, 10, 30, 30);
    EXPECT_EQ(mf->SetROP2(kRop2CopyPen), kRop2MaskPen);
    FontSpec font;
    font.height = -20;
    font.escapement = font.orientation = 900;
    font.face = QStringLiteral("Arial");
    const GdiHandle f = mf->CreateFont(font);
    EXPECT_EQ(mf->SelectObject(f), kStockSystemFont);
    mf->TextOut(100, 200, QByteArray("SiO2 wt% \xe9"));
    mf->SetClipRects({QRect(0, 0, 50, 50), QRect(60, 0, 10, 10)});
    mf->SetClipRects({});
    // The stock objects go back in before the deletes, so that no object is deleted while it is
    // still selected. Each call also confirms that the object chosen earlier was still the current
    // one.
    EXPECT_EQ(mf->SelectObject(kStockSystemFont), f);
    EXPECT_EQ(mf->SelectObject(kStockWhiteBrush), brush);
    EXPECT_EQ(mf->SelectObject(kStockBlackPen), pen);
    EXPECT_TRUE(mf->DeleteObject(f));
    EXPECT_TRUE(mf->DeleteObject(brush));
    EXPECT_TRUE(mf->DeleteObject(pen));
    EXPECT_FALSE(mf->DeleteObject(pen));  // already gone
    EXPECT_TRUE(mf->Close());
    // Close works once; a second call reports failure.
    EXPECT_FALSE(mf->Close());

    const EmfFile emf = ReadEmf(path);
    ASSERT_TRUE(emf.wellFormed);
    using namespace test;
    // The refused second delete of the pen leaves no trace, so there are three delete records,
    // while clearing the clip with an empty list does write one. The header and the end record
    // come from the metafile itself.
    const std::vector<uint32_t> expected = {
        kEmrHeader,        kEmrSetMapMode,   kEmrSetBkMode,    kEmrCreatePen,        kEmrCreateBrush,
        kEmrSelectObject,  kEmrSelectObject, kEmrMoveTo,       kEmrLineTo,           kEmrPolyline,
        kEmrPolygon,       kEmrRectangle,    kEmrSetRop2,      kEmrEllipse,          kEmrSetRop2,
        kEmrExtCreateFont, kEmrSelectObject, kEmrExtTextOutA,  kEmrExtSelectClipRgn, kEmrExtSelectClipRgn,
        kEmrSelectObject,  kEmrSelectObject, kEmrSelectObject, kEmrDeleteObject,     kEmrDeleteObject,
        kEmrDeleteObject,  kEmrEof};
    EXPECT_EQ(emf.Types(), expected);
    EXPECT_EQ(emf.frame[2], 16790);
    EXPECT_EQ(emf.frame[3], 10264);
    // Bounds: the frame in pixels of the 96 dpi reference device.
    EXPECT_EQ(emf.bounds[2], 635);
    // The frame is in hundredths of a millimetre: 16790 * 96 / 2540 is 634.58, stored as 635, and
    // 10264 gives 387.93, stored as 388.
    EXPECT_EQ(emf.bounds[3], 388);
    // The create-pen record: handle 1, solid, width 2, red.
    ASSERT_GT(emf.records.size(), 3u);
    const auto& penRec = emf.records[3];
    // Offsets count from the start of the record, whose type and size fill the first 8 bytes. The
    // colour keeps red in its lowest byte, so pure red reads 0x0000FF.
    EXPECT_EQ(penRec.I32(8), 1);
    EXPECT_EQ(penRec.I32(12), kPenSolid);
    EXPECT_EQ(penRec.I32(16), 2);
    EXPECT_EQ(penRec.I32(24), 0x0000FF);
    KALVORA_EXPECT_CONVERTS(path);
}

// The text lines a wrapped-text drawing wrote: reference point and string
// of each text record.
struct TextLine {
    int x, y;
    std::string text;
    // Lets whole vectors of lines be compared in one expectation; the stream operator below makes
    // a mismatch readable.
    bool operator==(const TextLine& o) const { return x == o.x && y == o.y && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const TextLine& l) {
    return os << "(" << l.x << "," << l.y << ") \"" << l.text << "\"";
}

std::vector<TextLine> TextLines(const EmfFile& emf) {
    std::vector<TextLine> out;
    for (const auto& r : emf.records) {
        if (r.type != test::kEmrExtTextOutA) continue;
        // In this record the reference point is at bytes 36 and 40, the character count at 44 and
        // the string's offset, counted from the start of the record, at 48.
        const int chars = r.I32(44), offset = r.I32(48);
        std::string text;
        // A string that would reach past the record is left empty, but its line is still listed,
        // so the comparison fails instead of reading out of bounds.
        if (offset >= 0 && chars >= 0 && static_cast<size_t>(offset + chars) <= r.bytes.size())
            text.assign(reinterpret_cast<const char*>(r.bytes.data()) + offset, static_cast<size_t>(chars));
        out.push_back(TextLine{r.I32(36), r.I32(40), text});
    }
    return out;
}

TEST(Metafile, LineEndsInAWrappedTextStartNewLines) {
    // Font 20 units high; with external leading each line takes 22.
    struct Case {
        const char* name;
        QByteArray text;
        int width;
        std::vector<TextLine> expected;
    };
    // Lines start at the rectangle's top, 20, and step by 22. An empty line writes no text record
    // but still takes its step, so "b" after a blank line lands at 20 + 2 * 22 = 64. At width 60,
    // "aaaa" needs about 44 units and fits, while "aaaa bbbb" needs about 94 and wraps.
    const std::vector<Case> cases = {
        {"CR LF", "first\r\nsecond", 1000, {{10, 20, "first"}, {10, 42, "second"}}},
        {"LF alone", "first\nsecond\nthird", 1000, {{10, 20, "first"}, {10, 42, "second"}, {10, 64, "third"}}},
        {"CR alone", "first\rsecond", 1000, {{10, 20, "first"}, {10, 42, "second"}}},
        {"an empty line keeps its height", "a\r\n\r\nb", 1000, {{10, 20, "a"}, {10, 64, "b"}}},
        {"a closing CR LF adds nothing", "only\r\n", 1000, {{10, 20, "only"}}},
        {"words still wrap within a line", "aaaa bbbb\r\ncc", 60, {{10, 20, "aaaa"}, {10, 42, "bbbb"}, {10, 64, "cc"}}},
        {"no line end: one line", "one two", 1000, {{10, 20, "one two"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder folder;
        const auto path = folder.data() / "box.wmf";
        auto mf = Metafile::Create(path, Metafile::Frame{0, 0, 3723, 2701});
        ASSERT_TRUE(mf);
        FontSpec font;
        font.height = -20;
        font.face = QStringLiteral("Arial");
        const GdiHandle f = mf->CreateFont(font);
        mf->SelectObject(f);
        // The font must be selected before this call, because the line step and the wrapping both
        // depend on its metrics.
        mf->DrawTextInRect(QRect(10, 20, c.width, 200), c.text, kDtWordBreak | kDtExternalLeading);
        mf->SelectObject(kStockSystemFont);
        mf->DeleteObject(f);
        ASSERT_TRUE(mf->Close());
        const EmfFile emf = ReadEmf(path);
        ASSERT_TRUE(emf.wellFormed);
        EXPECT_EQ(TextLines(emf), c.expected);
    }
}

TEST(Metafile, HandlesTakeTheLowestFreeSlot) {
    test::TempProgramFolder folder;
    auto mf = Metafile::Create(folder.data() / "h.wmf", Metafile::Frame{0, 0, 100, 100});
    ASSERT_TRUE(mf);
    const GdiHandle a = mf->CreatePen(PenSpec{});
    const GdiHandle b = mf->CreateBrush(BrushSpec{});
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    mf->DeleteObject(a);
    // Slot 1 is free again while the brush still holds 2, so the new pen takes 1 and not 3.
    EXPECT_EQ(mf->CreatePen(PenSpec{}), 1u);
    EXPECT_EQ(mf->SelectObject(99), 0u);  // names no object: nothing written
    EXPECT_TRUE(mf->Close());
    const EmfFile emf = ReadEmf(folder.data() / "h.wmf");
    EXPECT_TRUE(emf.wellFormed);
    // The header's count includes the reserved index 0, so two live handles make at least 3. Both
    // objects are still undeleted at Close, and the file must be well formed all the same.
    EXPECT_GE(emf.headerHandles, 3);
}

// The file of an earlier picture at the same path, read whole.
std::string FileBytes(const std::filesystem::path& p) {
    // Binary mode and the stream buffer iterators keep every byte, white space included. A file
    // that can't be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int OpenDescriptors() {
    int n = 0;
    // The iterator's own descriptor is counted too. It adds the same one to each call, so only
    // differences between two results mean anything.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST(Metafile, AnEarlierPictureStaysWholeWhileTheNextIsDrawn) {
    test::TempProgramFolder folder;
    const auto path = folder.data() / "g101.wmf";
    auto first = Metafile::Create(path, Metafile::Frame{0, 0, 100, 100});
    ASSERT_TRUE(first);
    first->Rectangle(1, 1, 50, 50);
    ASSERT_TRUE(first->Close());
    const std::string before = FileBytes(path);
    ASSERT_TRUE(ReadEmf(path).wellFormed);

    auto next = Metafile::Create(path, Metafile::Frame{0, 0, 200, 200});
    ASSERT_TRUE(next);
    next->Ellipse(1, 1, 150, 150);
    // The second picture already has a shape in it, yet the path must still hold the first one
    // byte for byte. Only Close puts the new picture there, and it must leave no ".writing" file
    // beside it.
    EXPECT_EQ(FileBytes(path), before) << "the earlier picture is untouched until the next one is whole";
    ASSERT_TRUE(next->Close());
    const EmfFile emf = ReadEmf(path);
    EXPECT_TRUE(emf.wellFormed);
    EXPECT_EQ(emf.frame[2], 200);
    EXPECT_FALSE(std::filesystem::exists(folder.data() / "g101.wmf.writing"));
}

// A disk that fills up (here: a file-size limit the write runs into) makes
// the close fail; the earlier picture survives, nothing half-written is
// left, and no file descriptor stays open.
TEST(Metafile, AWriteThatRunsOutOfRoomFailsAndKeepsTheEarlierPicture) {
    test::TempProgramFolder folder;
    const auto path = folder.data() / "g102.wmf";
    auto first = Metafile::Create(path, Metafile::Frame{0, 0, 100, 100});
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->Close());
    const std::string before = FileBytes(path);

    const int descriptors = OpenDescriptors();
    auto big = Metafile::Create(path, Metafile::Frame{0, 0, 100, 100});
    ASSERT_TRUE(big);
    // A rectangle record takes 24 bytes, so 20000 of them come to 480000 bytes, far over the 65536
    // allowed below.
    for (int i = 0; i < 20000; ++i) big->Rectangle(i, i, i + 10, i + 10);  // about 480 kB
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default, exceeding the limit raises a signal that ends the process. With it ignored, the
    // write returns an error that Close can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool closed = big->Close();
    // The limit and then the handler are restored before anything is checked, so that a failing
    // expectation can't leave the small limit in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(folder.data() / "g102.wmf.writing"));
    // The object is destroyed before counting, so the total can be compared with the one taken
    // before it was created.
    big.reset();
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

// The character advances come from the metrics of Arial (by Liberation
// Sans), whatever the machine's default font: at a font 2048 units high they
// are Arial's widths in its own 2048 units per em.
TEST(Metafile, TextAdvancesAreArialsWidthsWhateverTheDefaultFont) {
    ASSERT_TRUE(test::EnsureGuiApplication());
    // Qt silently substitutes another family for a missing one, so the name that was really
    // resolved is compared. Skipping here comes before the default font is changed, which leaves
    // nothing to restore.
    if (QFontInfo(QFont(QStringLiteral("Liberation Sans"))).family() != QStringLiteral("Liberation Sans"))
        GTEST_SKIP() << "Liberation Sans is not installed (scripts/install-deps.sh installs it)";
    const QFont previous = QGuiApplication::font();
    // An unlike default font is set on purpose: if the advances were taken from it, the expected
    // widths would not match.
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 17));
    test::TempProgramFolder folder;
    const auto path = folder.data() / "advances.wmf";
    auto mf = Metafile::Create(path, Metafile::Frame{0, 0, 100, 100});
    ASSERT_TRUE(mf);
    // At 2048 units a font unit is one drawing unit, so the widths appear unscaled. At 20 the
    // rounding shows: O is 15.56 wide and would round to 16 alone, but its ends 27.78 and 43.34
    // round to 28 and 43, which gives 15.
    for (int height : {2048, 20}) {
        FontSpec font;
        font.height = -height;
        font.face = QStringLiteral("Arial");
        const GdiHandle f = mf->CreateFont(font);
        mf->SelectObject(f);
        mf->TextOut(0, 0, QByteArray("MgO Wi0"));
        mf->SelectObject(kStockSystemFont);
        mf->DeleteObject(f);
    }
    ASSERT_TRUE(mf->Close());
    QGuiApplication::setFont(previous);
    std::vector<std::vector<int32_t>> advances;
    for (const auto& r : ReadEmf(path).records) {
        if (r.type != test::kEmrExtTextOutA) continue;
        std::vector<int32_t> dx;
        // Byte 72 holds the offset of the advance array, again from the start of the record, with
        // one 4-byte value for each character.
        for (int i = 0; i < r.I32(44); ++i) dx.push_back(r.I32(r.I32(72) + 4 * i));
        advances.push_back(dx);
    }
    ASSERT_EQ(advances.size(), 2u);
    EXPECT_EQ(advances[0], (std::vector<int32_t>{1706, 1139, 1593, 569, 1933, 455, 1139}));
    // At 20 units the widths are summed as reals and rounded at each end:
    // 16.66, 27.78, 43.34, 48.90, 67.77, 72.21, 83.34.
    EXPECT_EQ(advances[1], (std::vector<int32_t>{17, 11, 15, 6, 19, 4, 11}));
}

TEST(Metafile, ReportsAFileThatCannotBeCreated) {
    test::TempProgramFolder folder;
    QString error;
    // The parent folder doesn't exist, so Create must return null and fill in the error text at
    // once, without waiting for Close.
    auto mf = Metafile::Create(folder.path() / "no-such-folder" / "g101.wmf", Metafile::Frame{0, 0, 10, 10}, &error);
    EXPECT_EQ(mf, nullptr);
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace kalvora
