// Replacing a file: every save keeps the mode of the file it replaces,
// writes through a symbolic link, clears the temporary files a killed save
// left, and says why it failed; files replaced together are never seen
// half replaced.

#include "platform/file_replace.h"

#include "dataset/kvd_file.h"
#include "models/model_files.h"
#include "output/graph_export.h"
#include "output/project_file.h"
#include "state/app_state.h"
#include "state/models_state.h"
#include "state/text_record_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The mask drops the file type bits of st_mode, so the result compares directly with the value
// given to chmod. stat follows symbolic links, so for a link this is the mode of the file behind
// it.
unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// A set, because a directory is listed in no fixed order; two snapshots of a folder can then be
// compared whole.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// Each road by which the program saves a file for the user.
struct Road {
    const char* name;
    std::function<bool(AppState&, const fs::path&, QString*)> save;
};

// GoogleTest finds this by its name and signature and uses it to print the parameter in messages;
// without it the struct would be dumped as bytes.
void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

// The least a data set needs here: one element, one sample and one value, all counted from 1, and
// the grid filled from them. Only the data file and project file roads read it; the others ignore
// the state they are given.
void SmallDataSet(AppState& s) {
    s.ElementCount = 1;
    s.ElementNames[1] = "SiO2";
    s.ElementCountLoaded = 1;
    s.SampleCount = 1;
    s.SampleNames[1] = "B1";
    s.SampleValues(1, 1) = 48.5;
    FillDataGrid(s, {1}, {1});
    s.DataLoaded = kTrue;
}

// None of the roads writes the bytes "old", which lets the tests below tell by content alone that
// a save took place.
const Road kRoads[] = {
    {"replacer", [](AppState&, const fs::path& p, QString* e) { return ReplaceFile(p, "new bytes", e); }},
    {"text record writer",
     [](AppState&, const fs::path& p, QString* e) {
         TextRecordWriter w(p);
         w.Record({1, 2}, LineEnd::End);
         return w.Commit(e);
     }},
    {"data file", [](AppState& s, const fs::path& p, QString* e) { return WriteDataSetFile(s, Q(p), e); }},
    {"project file", [](AppState& s, const fs::path& p, QString* e) { return WriteProjectFile(s, Q(p), e); }},
    {"saved graph", [](AppState&, const fs::path& p, QString* e) { return SavePictureFile(p, "EMF bytes", e); }},
    {"model file", [](AppState&, const fs::path& p, QString* e) { return WriteFileReplacing(p, "model", e); }},
};

class SaveRoad : public ::testing::TestWithParam<Road> {
protected:
    // Runs anew for each test and road, so no road sees files or state left by another.
    void SetUp() override {
        state.ProgramFolder = folder.path();
        SmallDataSet(state);
    }
    // Uses EXPECT_TRUE because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value. The callers wrap the result in ASSERT_TRUE to stop there, after the road's
    // own reason has been printed.
    bool Save(const fs::path& p, QString* error = nullptr) {
        QString why;
        const bool ok = GetParam().save(state, p, &why);
        if (error) *error = why;
        EXPECT_TRUE(ok) << why.toStdString();
        return ok;
    }
    test::TempProgramFolder folder;
    AppState state;
};

TEST_P(SaveRoad, KeepsTheModeOfTheFileItReplaces) {
    const fs::path target = folder.path() / "rocks.KVD";
    // 0755 is the telling one: a newly made file starts from 0666 and could never have its execute
    // bits, so they can only come from the file replaced.
    for (unsigned mode : {0600u, 0640u, 0604u, 0755u}) {
        SCOPED_TRACE(mode);
        test::WriteFileBytes(target, "old");
        // Set by chmod, since the mode a file is created with is cut by the user's mask.
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(Save(target));
        EXPECT_EQ(ModeOf(target), mode);
        EXPECT_NE(test::ReadFileBytes(target), "old");
    }
    // A new file gets the mode the user's mask leaves.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With the old file gone there is no mode to keep. The mask could only be read by setting it,
    // so it was set to 0 and put back at once, before this save.
    fs::remove(target);
    ASSERT_TRUE(Save(target));
    // With a mask of 022, for instance, this is 0644.
    EXPECT_EQ(ModeOf(target), 0666u & ~static_cast<unsigned>(mask));
}

TEST_P(SaveRoad, WritesThroughASymbolicLink) {
    fs::create_directory(folder.path() / "real");
    const fs::path target = folder.path() / "real" / "rocks.KVD";
    const fs::path link = folder.path() / "link.KVD";
    const fs::path chain = folder.path() / "chain.KVD";
    test::WriteFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    fs::create_symlink("real/rocks.KVD", link);  // relative, as users make them
    // chain leads to link and link to real/rocks.KVD, so a save through chain has two steps to
    // follow. The relative target counts from the folder the link lies in, not from the working
    // directory.
    fs::create_symlink(link, chain);
    for (const fs::path& through : {link, chain}) {
        SCOPED_TRACE(through.string());
        test::WriteFileBytes(target, "old");
        ASSERT_TRUE(Save(through));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(chain));
        EXPECT_NE(test::ReadFileBytes(target), "old");
        EXPECT_EQ(ModeOf(target), 0600u);
    }
    // The folder of the real file must hold no leftover temporary file after the saves through the
    // links.
    EXPECT_EQ(Names(folder.path() / "real"), std::set<std::string>{"rocks.KVD"});
    // A link whose file does not exist yet: the file is made where it points.
    fs::remove(target);
    ASSERT_TRUE(Save(link));
    EXPECT_TRUE(fs::is_symlink(link));
    // symlink_status does not follow links, so this shows that the target itself is a plain file
    // and not another link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
}

TEST_P(SaveRoad, RemovesTheTemporaryFilesAKilledSaveLeft) {
    const fs::path target = folder.path() / "rocks.KVD";
    // A temporary name is the target's name, .kalvora-, eight lower-case letters or digits, and
    // .tmp. The names kept below each miss that in one way: capitals, too few characters, another
    // pattern, another target, or something behind the .tmp.
    const std::vector<std::string> stale = {"rocks.KVD.kalvora-abcd1234.tmp", "rocks.KVD.kalvora-00000000.tmp"};
    // Not ours, or of another file: they stay.
    const std::vector<std::string> kept = {"rocks.KVD.kalvora-ABCD1234.tmp", "rocks.KVD.kalvora-abc.tmp",
                                           "rocks.KVD.tmp123456", "other.KVD.kalvora-abcd1234.tmp",
                                           "rocks.KVD.kalvora-abcd1234.tmp.bak"};
    for (const auto& n : stale) test::WriteFileBytes(folder.path() / n, "half");
    for (const auto& n : kept) test::WriteFileBytes(folder.path() / n, "keep");
    ASSERT_TRUE(Save(target));
    const std::set<std::string> names = Names(folder.path());
    for (const auto& n : stale) EXPECT_EQ(names.count(n), 0u) << n;
    for (const auto& n : kept) EXPECT_EQ(names.count(n), 1u) << n;
    // And a save leaves none of its own.
    for (const auto& n : names) EXPECT_FALSE(IsTemporaryNameOf(n, "rocks.KVD")) << n;
}

// Test names may hold only letters, digits and underscores, so the spaces are replaced: "text
// record writer" becomes text_record_writer.
INSTANTIATE_TEST_SUITE_P(Roads, SaveRoad, ::testing::ValuesIn(kRoads), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

class FileReplace : public ::testing::Test {
protected:
    test::TempProgramFolder folder;
};

// A failed save names the file and the system's reason, keeps the old file
// and leaves no temporary file.
TEST_F(FileReplace, AFailureSaysWhyAndChangesNothing) {
    const fs::path good = folder.path() / "good.KVD";
    const fs::path busy = folder.path() / "busy.KVD";
    fs::create_directory(busy);
    struct Case {
        const char* what;
        fs::path path;
        const char* why;
        bool limitSize;
    } cases[] = {
        {"a folder stands in the way", busy, "Is a directory", false},
        {"the folder does not exist", folder.path() / "none" / "x.KVD", "No such file or directory", false},
        // A file size limit stands in for a full disk: the write itself fails.
        {"the write fails", good, "File too large", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case and before the snapshot, so that the old content and the
        // list of names are both known when the save fails.
        test::WriteFileBytes(good, "the good file");
        const std::set<std::string> before = Names(folder.path());
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write return an error instead, and that error is the "File too
        // large" expected above.
        auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (c.limitSize) {
            rlimit small = old;
            // Only the soft limit is lowered, so the process may raise it again afterwards. Four
            // bytes are far fewer than the 1000 about to be written.
            small.rlim_cur = 4;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        QString why;
        // The limit holds for the whole process, so it spans just this call; the result is kept
        // and checked once the limit and the signal handler are back.
        const bool ok = ReplaceFile(c.path, std::string(1000, 'x'), &why);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(why.contains(Q(c.path))) << why.toStdString();
        EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
        EXPECT_EQ(test::ReadFileBytes(good), "the good file");
        // The snapshot also covers the folder in the way: busy.KVD must still be there, and no
        // temporary file beside it.
        EXPECT_EQ(Names(folder.path()), before);
    }
}

TEST_F(FileReplace, TemporaryNamesAreOurOwnForm) {
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {"a.txt.kalvora-0a1b2c3d.tmp", true},  {"a.txt.kalvora-0a1b2c3.tmp", false},
        {"a.txt.kalvora-0A1B2C3D.tmp", false}, {"a.txt.kalvora-0a1b2c3d.tm", false},
        {"b.txt.kalvora-0a1b2c3d.tmp", false}, {"xa.txt.kalvora-0a1b2c3d.tmp", false},
        {"a.txt.kalvora-0a1b2c/d.tmp", false}, {"a.txt", false},
    };
    // The part before .kalvora- must be the whole target name, so xa.txt is refused although it
    // ends in a.txt. The slash case has eight characters between the dash and .tmp, but a slash is
    // not one of those allowed.
    for (const auto& c : cases) EXPECT_EQ(IsTemporaryNameOf(c.name, "a.txt"), c.ours) << c.name;
}

// A model's description and curve in the writer's form, told apart by
// their title and values.
std::string Description(const char* title) {
    std::string d = std::string(title) + "\r\n";
    for (int i = 0; i < 9; ++i) d += "/\r\n";
    return d + " 1 \r\nSr\r\n/\r\n";
}
// The curve holds two values, v and v + 1, so Curve(10) is read back as 10 and 11; the checks look
// at the first.
std::string Curve(double v) {
    return " 1             2             1             0             1             2             0             1 "
           "\r\nSr\r\n " +
           NumberText(v).toStdString() + " \r\n " + NumberText(v + 1).toStdString() + " \r\n";
}

// The parameter is the number of renames after which the replacement stops. With 0 both old files
// are still in place, with 1 the pair is mixed, and with 2 both are new but the journal has not
// been cleared away.
class HalfDonePair : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        explain = ModelExplainFileName(folder.data(), 1, 1);
        curve = ModelCurveFileName(folder.data(), 1, 1);
        ASSERT_TRUE(ReplaceFilesTogether({{explain, Description("old")}, {curve, Curve(10)}}));
    }
    std::vector<FileBytes> NewPair() const { return {{explain, Description("new")}, {curve, Curve(20)}}; }
    // Reads the description before the curve. After a stopped replacement it is therefore the
    // description's reader that has to finish the work, unless the caller has read the curve
    // already.
    void ExpectPair(const char* title, double first) {
        const auto d = ReadModelDescription(explain);
        const auto c = ReadModelCurve(curve);
        ASSERT_TRUE(d);
        ASSERT_TRUE(c);
        EXPECT_EQ(d->title, title);
        ASSERT_EQ(c->values.size(), 2u);
        EXPECT_EQ(c->values[0], first);
    }
    test::TempProgramFolder folder;
    fs::path explain, curve;
};

// The program is stopped after 0, 1 or both renames, as a kill would stop
// it: the readers see the whole new pair, whichever file they read first,
// and the journal and the temporary files are gone.
TEST_P(HalfDonePair, TheReadersSeeOnePairWhole) {
    for (bool curveFirst : {false, true}) {
        SCOPED_TRACE(curveFirst ? "curve read first" : "description read first");
        // The round before left the new pair in place, so the old one is put back for each reading
        // order.
        ASSERT_TRUE(ReplaceFilesTogether({{explain, Description("old")}, {curve, Curve(10)}}));
        QString why;
        // Stopping early counts as a failure even after both renames, since the journal is still
        // there.
        EXPECT_FALSE(ReplaceFilesTogether(NewPair(), &why, GetParam()));
        ASSERT_TRUE(fs::exists(ReplaceJournalPath(folder.data())));
        if (curveFirst) {
            const auto c = ReadModelCurve(curve);
            ASSERT_TRUE(c);
            // With 0 renames done the file still held 10, so reading 20 shows that the reader
            // completes the replacement from the journal before it reads.
            EXPECT_EQ(c->values[0], 20);
        }
        ExpectPair("new", 20);
        EXPECT_FALSE(fs::exists(ReplaceJournalPath(folder.data())));
        for (const auto& n : Names(folder.data())) EXPECT_EQ(n.find(".kalvora-"), std::string::npos) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(StoppedAfterRenames, HalfDonePair, ::testing::Values(0u, 1u, 2u));

// Killed before its journal was written, a replacement changed nothing: the
// readers see the old pair, and the next write clears what it left.
TEST_F(FileReplace, AReplacementStoppedBeforeItsJournalChangedNothing) {
    const fs::path explain = ModelExplainFileName(folder.data(), 2, 1);
    const fs::path curve = ModelCurveFileName(folder.data(), 2, 1);
    ASSERT_TRUE(ReplaceFilesTogether({{explain, Description("old")}, {curve, Curve(10)}}));
    // The eight letters fit the temporary name form, so the next write recognises this file as its
    // own leftover. With no journal beside it, nothing tells the readers to use it.
    const std::string leftover = explain.filename().string() + ".kalvora-abcdefgh.tmp";
    test::WriteFileBytes(folder.data() / leftover, Description("new"));
    const auto d = ReadModelDescription(explain);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "old");
    EXPECT_EQ(ReadModelCurve(curve)->values[0], 10);
    ASSERT_TRUE(ReplaceFilesTogether({{explain, Description("next")}, {curve, Curve(30)}}));
    EXPECT_FALSE(fs::exists(folder.data() / leftover));
    EXPECT_EQ(ReadModelDescription(explain)->title, "next");
}

TEST_F(FileReplace, FilesReplacedTogetherLieInOneFolder) {
    fs::create_directory(folder.path() / "other");
    QString why;
    // The journal belongs to a single folder, as ReplaceJournalPath shows by taking one, so a pair
    // spread over two is refused. That has to happen before the first file is put in place: a.txt
    // must not appear although its own folder would do.
    EXPECT_FALSE(
        ReplaceFilesTogether({{folder.path() / "a.txt", "a"}, {folder.path() / "other" / "b.txt", "b"}}, &why));
    EXPECT_TRUE(why.contains("one folder")) << why.toStdString();
    EXPECT_FALSE(fs::exists(folder.path() / "a.txt"));
}

}  // namespace
}  // namespace kalvora
