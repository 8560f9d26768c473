/*
 * Checks the comma-separated record format from both sides, and the helpers that turn single
 * numbers into text and back. A writer gathers its lines in memory, where Bytes shows them, and
 * only Commit puts them in the target file. A reader takes its bytes from memory or from a file
 * and moves forward with each read, so the reads within a test depend on their order. Bad input
 * comes back as a TextRecordError, a file that cannot be opened as a false result with a reason.
 * The tests at the end work on real files in a temporary folder.
 */
#include "state/text_record_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include <sys/stat.h>

#include "support/test_env.h"

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// Feeds the reader from memory, so the field rules can be checked without a file on disk.
TextRecordReader ReaderOf(const std::string& bytes) {
    TextRecordReader r;
    r.OpenBytes(bytes);
    return r;
}

// Continue leaves a comma after the last value and the line open, so the next Record goes on in
// the same line; EndLine then adds only the line end. That is why "3,5,0," keeps its last comma.
// Texts are written in quotes, so the comma in "a, b" does not split the field.
TEST(TextRecordWriter, RecordStatementsContinueAndEndLines) {
    TextRecordWriter w("unused");
    w.Record({3, 5, 0}, LineEnd::Continue);
    w.EndLine();
    w.Record({"SAMPLE", "SYMBOL"}, LineEnd::Continue);
    w.Record(QStringLiteral("SiO2"), LineEnd::Continue);
    w.EndLine();
    w.Record({QStringLiteral("a, b"), 3, int16_t(-1)}, LineEnd::End);
    w.Record({-12345.67, 0.5, 1e-5, 2.0}, LineEnd::End);
    EXPECT_EQ(w.Bytes(),
              "3,5,0,\r\n"
              "\"SAMPLE\",\"SYMBOL\",\"SiO2\",\r\n"
              "\"a, b\",3,-1\r\n"
              "-12345.67,0.5,1e-05,2\r\n");
}

// A value starts at the next multiple of 14 columns. The label of 36 characters runs through two
// zones into the third, so the 7 starts after column 42, with the blank of a positive number in
// front of it.
TEST(TextRecordWriter, PlainPrintUsesZonesOfFourteenAndBlanksAroundNumbers) {
    TextRecordWriter w("unused");
    w.Print({2, 15});
    w.Print({"abc", -1.5, "x"});
    w.Print({"a label that is longer than one zone", 7});
    EXPECT_EQ(w.Bytes(),
              " 2            "  // zone 1: blank, 2, blank, filled to column 14
              " 15 \r\n"
              "abc           -1.5          x\r\n"
              "a label that is longer than one zone       7 \r\n");
}

TEST(TextRecordWriter, WritesLatin1) {
    TextRecordWriter w("unused");
    w.Record(QStringLiteral("Gr\u00FCn"), LineEnd::End);
    // The umlaut is the single byte FC here; UTF-8 would need two.
    EXPECT_EQ(w.Bytes(), "\"Gr\xFCn\"\r\n");
}

TEST(TextRecordReader, FieldRules) {
    // A line ended by a comma yields one empty field; the next read starts
    // on the next line.
    auto r = ReaderOf("1,2,\r\n\"a, quoted\" junk ,x\r\n12.5 7\r\n  lead  ,,\r\n");
    EXPECT_EQ(r.ReadNumber(), 1);
    EXPECT_EQ(r.ReadNumber(), 2);
    EXPECT_TRUE(r.ReadField().empty());
    EXPECT_EQ(r.LineNumber(), 2);
    EXPECT_EQ(r.ReadText(), QStringLiteral("a, quoted"));  // junk after the quote is skipped
    EXPECT_EQ(r.ReadText(), QStringLiteral("x"));
    EXPECT_EQ(r.ReadNumber(), 12.5);  // a blank ends a number
    EXPECT_EQ(r.ReadNumber(), 7);
    EXPECT_EQ(r.ReadText(), QStringLiteral("lead"));
    EXPECT_EQ(r.ReadNumber(), 0);  // empty field reads as 0
    // The last comma promises one more field, so this read still takes an empty one; only the read
    // after it finds nothing and throws.
    EXPECT_EQ(r.ReadText(), QString());
    EXPECT_TRUE(r.AtEnd());
    EXPECT_THROW(r.ReadText(), TextRecordError);
}

// ReadField leaves the kind to the caller: a quoted "12" stays a text without a number, a bare 12
// carries its number, and a bare abc is a text although it has no quotes.
TEST(TextRecordReader, UndeterminedFieldKeepsItsKind) {
    auto r = ReaderOf("\"12\",12,,abc\r\n");
    RecordField f = r.ReadField();
    EXPECT_TRUE(f.quoted);
    EXPECT_FALSE(f.number.has_value());
    EXPECT_EQ(f.text, QStringLiteral("12"));
    f = r.ReadField();
    ASSERT_TRUE(f.number.has_value());
    EXPECT_EQ(*f.number, 12);
    EXPECT_TRUE(r.ReadField().empty());
    f = r.ReadField();
    EXPECT_FALSE(f.number.has_value());
    EXPECT_EQ(f.text, QStringLiteral("abc"));
}

TEST(TextRecordReader, LastLineWithoutLineEndAndLineReads) {
    auto r = ReaderOf("first line, with comma\r\n3,4");
    // ReadLine takes the line whole, commas included, and leaves the reader at the start of the
    // next one.
    EXPECT_EQ(r.ReadLine(), QStringLiteral("first line, with comma"));
    EXPECT_EQ(r.ReadNumber(), 3);
    EXPECT_EQ(r.ReadNumber(), 4);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_THROW(r.ReadNumber(), TextRecordError);
    EXPECT_THROW(r.ReadLine(), TextRecordError);
}

TEST(TextRecordReader, NotANumberIsAnError) {
    // A number followed by other characters is refused as a whole: 12x does not read as 12, unlike
    // in LeadingNumber.
    for (const char* text : {"abc,", "1.2.3,", "12x,", "\"SiO2\","}) {
        auto r = ReaderOf(text);
        EXPECT_THROW(r.ReadNumber(), TextRecordError) << text;
    }
    auto r = ReaderOf("40000,2.5,3.5,-2.5");
    // The refused field is used up all the same, so the next read gets 2.5. Halves go to the even
    // neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_THROW(r.ReadInt16(), TextRecordError);
    EXPECT_EQ(r.ReadInt16(), 2);
    EXPECT_EQ(r.ReadInt16(), 4);
    EXPECT_EQ(r.ReadInt16(), -2);
}

// A refused field is named by its own line, also when a line end ends it.
TEST(TextRecordReader, AnErrorNamesTheLineOfTheField) {
    struct Case {
        const char* text;
        int numbersBefore;
        const char* what;
    } cases[] = {{"abc\r\n1,\r\n", 0, "line 1: a field is not a number"},
                 {"1\r\n2,x\r\n", 2, "line 2: a field is not a number"},
                 {"1e400\r\n", 0, "line 1: a number is too large"},
                 {"1\r\n9e999\r\n", 1, "line 2: a number is too large"},
                 {"40000\r\n", 0, "line 1: a number is outside the 16-bit range"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = ReaderOf(c.text);
        for (int i = 0; i < c.numbersBefore; ++i) r.ReadNumber();
        try {
            // ReadInt16 can raise each of the three errors in the table, the 16-bit range among
            // them, which ReadNumber does not check.
            r.ReadInt16();
            ADD_FAILURE() << "no error";
        } catch (const TextRecordError& e) {
            EXPECT_EQ(std::string(e.what()), c.what);
        }
    }
}

TEST(TextRecordReader, AQuotedFieldRunsOverLineEnds) {
    auto r = ReaderOf("\"two\r\nlines\",5\r\n\"lone\nLF and\rCR\" tail\r\n\"next\"\r\n");
    EXPECT_EQ(r.ReadText(), QStringLiteral("two\r\nlines"));
    EXPECT_EQ(r.LineNumber(), 2);  // the line end inside the quotes counts
    EXPECT_EQ(r.ReadNumber(), 5);
    EXPECT_EQ(r.LineNumber(), 3);
    const RecordField f = r.ReadField();
    EXPECT_TRUE(f.quoted);
    EXPECT_EQ(f.text, QStringLiteral("lone\nLF and\rCR"));
    EXPECT_EQ(r.LineNumber(), 6);
    EXPECT_EQ(r.ReadText(), QStringLiteral("next"));
    EXPECT_TRUE(r.AtEnd());
}

TEST(TextRecordReader, AQuoteThatNeverClosesIsAnError) {
    for (const char* text : {"\"open", "\"open\r\nand more,1,2\r\n", "1,\"x\r\n"}) {
        SCOPED_TRACE(text);
        auto r = ReaderOf(text);
        std::string what;
        // Only an exception ends this loop.
        try {
            while (true) (void)r.ReadField();
        } catch (const TextRecordError& e) {
            what = e.what();
        }
        // Reading past the end throws the same type, so the message has to show that the open
        // quote was the cause.
        EXPECT_NE(what.find("no closing quote"), std::string::npos) << what;
    }
    // Read as a number the same.
    auto r = ReaderOf("1,\"2");
    EXPECT_EQ(r.ReadNumber(), 1);
    EXPECT_THROW(r.ReadNumber(), TextRecordError);
}

// The quick way through the usual "1.5," fields and the general field rules
// give the same numbers, the same errors and leave the reader at the same
// place.
TEST(TextRecordReader, BulkNumberReadsFollowTheFieldRules) {
    const char* inputs[] = {
        "1.5,-2,3e2,.5,-.25,+4,0,\r\n",  // usual fields, a leading period, a plus sign
        "1, 2 ,3 4,\r\n5\r\n",           // blanks before and after, a blank between two numbers
        "7,,8,\r\n",                     // an empty field reads 0
        "\"9\",10,\r\n",                 // a quoted number
        "1e-400,2,\r\n",                 // too small to tell from 0: the nearest double
        "-0,1\r\n2,3",                   // the end without a line end
        "1,2x,3\r\n",                    // not a number
        "1,1e400,3\r\n",                 // too large
        "1,inf,3\r\n",                   // not a number here
        "1,-nan,3\r\n",
        "1,0x10,3\r\n",
        "1,2,",  // a comma promises one more empty field
        "1,2",   // past the end
    };
    for (const char* text : inputs) {
        SCOPED_TRACE(text);
        // Two readers take the same text, one with three single reads and the other with one bulk
        // read of three; whatever can be seen from outside has to agree.
        auto one = ReaderOf(text);
        auto bulk = ReaderOf(text);
        std::vector<double> a, b(3);
        std::string errorOne, errorBulk;
        try {
            for (int i = 0; i < 3; ++i) a.push_back(one.ReadNumber());
        } catch (const TextRecordError& e) {
            errorOne = e.what();
        }
        try {
            bulk.ReadNumbers(b.data(), b.size());
        } catch (const TextRecordError& e) {
            errorBulk = e.what();
        }
        EXPECT_EQ(errorOne, errorBulk);
        // After an error only the messages are compared, not the values or the position.
        if (!errorOne.empty()) continue;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(a[i], b[i]) << i;
            // "-0" has to keep its sign, which EXPECT_EQ does not see, as -0.0 equals 0.0.
            EXPECT_EQ(std::signbit(a[i]), std::signbit(b[i])) << i;
        }
        EXPECT_EQ(one.LineNumber(), bulk.LineNumber());
        EXPECT_EQ(one.AtEnd(), bulk.AtEnd());
        if (!one.AtEnd()) {
            // The next field shows whether both stopped at the same place within the line, which
            // the line number alone cannot tell.
            EXPECT_EQ(one.ReadText(), bulk.ReadText());
        } else {
            // At the end the two must agree on whether one more read throws.
            bool endOne = false, endBulk = false;
            try {
                (void)one.ReadField();
            } catch (const TextRecordError&) {
                endOne = true;
            }
            try {
                (void)bulk.ReadField();
            } catch (const TextRecordError&) {
                endBulk = true;
            }
            EXPECT_EQ(endOne, endBulk);
        }
    }
    auto r = ReaderOf("1.5,-2,3e2,.5,-.25,+4,0,\r\n");
    std::vector<double> v(7);
    r.ReadNumbers(v.data(), v.size());
    EXPECT_EQ(v, (std::vector<double>{1.5, -2, 300, 0.5, -0.25, 4, 0}));
    EXPECT_TRUE(r.ReadField().empty());
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.LineNumber(), 2);
}

// The text needs enough digits to give back the same double: the neighbour of 1.0 needs 17, while
// 49.2 has to stay as short as it was typed.
TEST(NumberText, EveryValueReadsBackExactly) {
    const double values[] = {0.0,
                             1.0,
                             -12345.67,
                             0.1,
                             1.0 / 3.0,
                             52.7 * 1.1,
                             1e-5,
                             1e-300,
                             1e300,
                             123456789,
                             5e-324,
                             -0.000123,
                             2.5,
                             std::nextafter(1.0, 2.0),
                             std::numeric_limits<double>::max()};
    for (double v : values) {
        const QString t = NumberText(v);
        // The comma ends the field, as it would in a file.
        auto r = ReaderOf(t.toStdString() + ",");
        EXPECT_EQ(r.ReadNumber(), v) << t.toStdString();
        EXPECT_EQ(LeadingNumber(t), v) << t.toStdString();
    }
    EXPECT_EQ(NumberText(-12345.67), QStringLiteral("-12345.67"));
    EXPECT_EQ(NumberText(49.2), QStringLiteral("49.2"));
}

// Blanks in front are skipped and the longest start that forms a number counts: "1e" gives 1,
// because an exponent without digits is left out. A text with no number at its start gives 0, not
// an error.
TEST(LeadingNumber, TakesTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double v;
    } cases[] = {{"2.5abc", 2.5}, {"  7", 7},  {"x", 0},  {"", 0},  {"-3", -3},
                 {"+4.5e1z", 45}, {".5", 0.5}, {"1e", 1}, {"-", 0}, {"3\t4", 3}};
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.v) << c.text;
    EXPECT_EQ(RoundToInt16(2.5), 2);
    EXPECT_EQ(RoundToInt16(3.5), 4);
    EXPECT_EQ(RoundToInt16(-0.5), 0);
    // A value beyond the 16-bit range is held at its end, where ReadInt16 throws.
    EXPECT_EQ(RoundToInt16(1e9), 32767);
}

// A typed box is read whole: the texts LeadingNumber cuts to their leading
// number are refused, and a file's reading is not changed by it.
TEST(TypedNumber, TheWholeTextIsOneNumber) {
    // An empty v means the text is refused. Blanks and tabs around the number are allowed, blanks
    // inside it are not, and a number too large for a double is refused too.
    struct Case {
        const char* text;
        std::optional<double> v;
    } cases[] = {{"48.5", 48.5},
                 {" 48.5 ", 48.5},
                 {"\t-3\t", -3},
                 {"+4.5e1", 45},
                 {".5", 0.5},
                 {"5.", 5},
                 {"-.25", -0.25},
                 {"1E-3", 0.001},
                 {"48,5", {}},
                 {"4x.5", {}},
                 {"8o", {}},
                 {"", {}},
                 {"  ", {}},
                 {"-", {}},
                 {".", {}},
                 {"1e", {}},
                 {"1e5x", {}},
                 {"3 4", {}},
                 {"0x10", {}},
                 {"inf", {}},
                 {"nan", {}},
                 {"1e400", {}},
                 {"/", {}},
                 {"\xb5"
                  "48",
                  {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(TypedNumber(t), c.v);
    }
    EXPECT_EQ(LeadingNumber("48,5"), 48);  // files keep their reading
    // The message quotes the text without the blanks around it, and an empty text gets a wording
    // of its own.
    EXPECT_EQ(NotANumberMessage(" 48,5 "), "An Error Occurred: 48,5 is not a number");
    EXPECT_EQ(NotANumberMessage(""), "An Error Occurred: an empty box is not a number");
}

// GoogleTest builds a new fixture object for each test, so each one starts with a fresh folder
// that goes away with the object.
class TextRecordFileOnDisk : public ::testing::Test {
protected:
    test::TempProgramFolder folder;
};

TEST_F(TextRecordFileOnDisk, CommitReplacesTheFileAndLeavesNoTemporary) {
    const fs::path target = folder.path() / "out.txt";
    test::WriteFileBytes(target, "old contents\r\n");
    TextRecordWriter w(target);
    w.Record({1, 2}, LineEnd::End);
    QString error;
    ASSERT_TRUE(w.Commit(&error)) << error.toStdString();
    EXPECT_EQ(test::ReadFileBytes(target), "1,2\r\n");
    // The copied data folder also lies here, but it is a directory and the iterator does not go
    // into it, so a count of 1 means that only out.txt is left.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.is_regular_file()) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(TextRecordFileOnDisk, FailedCommitKeepsTheOldFile) {
    // A folder stands where the file should go: the rename fails.
    const fs::path target = folder.path() / "busy";
    fs::create_directory(target);
    // The file inside shows afterwards that the failed commit left the folder and its contents
    // alone.
    test::WriteFileBytes(target / "inside.txt", "keep");
    TextRecordWriter w(target);
    w.Record({1}, LineEnd::End);
    QString error;
    EXPECT_FALSE(w.Commit(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::ReadFileBytes(target / "inside.txt"), "keep");
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // A folder that does not exist: nothing can be created.
    TextRecordWriter w2(folder.path() / "no such folder" / "x.txt");
    w2.EndLine();
    EXPECT_FALSE(w2.Commit(&error));
}

TEST_F(TextRecordFileOnDisk, UncommittedWriterTouchesNothing) {
    const fs::path target = folder.path() / "kept.txt";
    test::WriteFileBytes(target, "good");
    {
        // The inner block destroys the writer without a Commit, so its record must be dropped and
        // not written by the destructor.
        TextRecordWriter w(target);
        w.Record({1}, LineEnd::End);
    }
    EXPECT_EQ(test::ReadFileBytes(target), "good");
}

TEST_F(TextRecordFileOnDisk, OpenReadsOnlyRegularFiles) {
    const fs::path dir = folder.path() / "folder.txt";
    fs::create_directory(dir);
    const fs::path fifo = folder.path() / "pipe.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        OpenFailure failure;
        const char* says;
    } cases[] = {
        {dir, OpenFailure::NotAFile, "is a folder, not a file"},
        {fifo, OpenFailure::NotAFile, "is a named pipe (FIFO), not a file"},  // would wait for a writer
        {"/dev/zero", OpenFailure::NotAFile, "is a device, not a file"},      // would never end
        {"/dev/null", OpenFailure::NotAFile, "is a device, not a file"},
        {folder.path() / "missing.txt", OpenFailure::Missing, "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        // A new reader for each row, so that the failure and the end state come from this Open
        // alone.
        TextRecordReader r;
        QString error;
        EXPECT_FALSE(r.Open(c.path, &error));
        EXPECT_EQ(r.LastOpenFailure(), c.failure);
        EXPECT_TRUE(error.contains(QString::fromStdString(c.path.string()))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
        EXPECT_TRUE(r.AtEnd());
    }
    // A file without read permission (root may read it anyway).
    const fs::path locked = folder.path() / "locked.txt";
    test::WriteFileBytes(locked, "1,2\r\n");
    fs::permissions(locked, fs::perms::none);
    TextRecordReader r;
    QString error;
    // Where the open succeeds, as it does for root, there is no failure to check.
    if (!r.Open(locked, &error)) {
        EXPECT_EQ(r.LastOpenFailure(), OpenFailure::Unreadable);
        EXPECT_TRUE(error.startsWith(QLatin1String("cannot open"))) << error.toStdString();
    }
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(TextRecordFileOnDisk, OpenReadsTheWholeFile) {
    // Larger than any buffer, with a number split nowhere.
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += std::to_string(i) + (i % 10 == 9 ? "\r\n" : ",");
    const fs::path p = folder.path() / "many.txt";
    test::WriteFileBytes(p, bytes);
    TextRecordReader r;
    ASSERT_TRUE(r.Open(p));
    EXPECT_EQ(r.LastOpenFailure(), OpenFailure::None);
    std::vector<double> v(200000);
    r.ReadNumbers(v.data(), v.size());
    // Each number equals its index, so one lost or read twice on the way would shift the values
    // after it.
    EXPECT_EQ(v[123456], 123456);
    EXPECT_EQ(v.back(), 199999);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.LineNumber(), 20001);

    // A moved reader reads its own bytes, also short ones held in place.
    TextRecordReader a;
    a.OpenBytes("3,4");
    EXPECT_EQ(a.ReadNumber(), 3);
    // A short string may keep its characters inside the object, so they change address in the
    // move; a position held as a pointer would still point into a. Reading the 3 first shows that
    // the position moves along as well.
    TextRecordReader b = std::move(a);
    EXPECT_EQ(b.ReadNumber(), 4);
    TextRecordReader c;
    ASSERT_TRUE(c.Open(p));
    TextRecordReader d = std::move(c);
    EXPECT_EQ(d.ReadNumber(), 0);
}

TEST_F(TextRecordFileOnDisk, OpenMissingFileFails) {
    TextRecordReader r;
    QString error;
    EXPECT_FALSE(r.Open(folder.path() / "missing.txt", &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace kalvora
