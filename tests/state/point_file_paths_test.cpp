// The point files of the drawing object (a polygon's vertices, a broken
// line's points) go through the text record reader: a path that names no
// regular file, or a file that breaks off, draws nothing and never ends the
// program.

#include "canvas/canvas_graph_fixture.h"
#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "platform/recording_surface.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace kalvora {
namespace {

namespace fs = std::filesystem;
using test::LinesStartingWith;

class PointFilePaths : public test::CanvasGraphTest {
protected:
    void SetUp() override {
        test::CanvasGraphTest::SetUp();
        Slot(2, 0, 100, 0, 100);
        state.graphs.GraphWindows(2).picture1.AttachRecorder(&screen);
        QString file = GraphMetafileBase(state, 2);
        kp.NewRectGraph(file, 500, 300);
        meta.Clear();
        screen.Clear();
    }
    void TearDown() override {
        state.graphs.GraphWindows(2).picture1.AttachRecorder(nullptr);
        test::CanvasGraphTest::TearDown();
    }
    static QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

    RecordingSurface screen;
};

TEST_F(PointFilePaths, NoRegularFileDrawsNothing) {
    const fs::path dir = folder.path() / "points";
    fs::create_directory(dir);
    const fs::path fifo = folder.path() / "points.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path unclosed = folder.path() / "unclosed.txt";
    test::WriteFileBytes(unclosed, "1\r\n\"0,0\r\n10,10\r\n");
    for (const fs::path& p :
         {dir, fifo, fs::path("/dev/zero"), fs::path("/dev/null"), unclosed, folder.path() / "missing.txt"}) {
        SCOPED_TRACE(p.string());
        EXPECT_FALSE(kp.polP(Q(p), 0, 0, kDefaultColour, 0, kDefaultColour));
        EXPECT_FALSE(kp.Spezzata(Q(p), qRgb(255, 0, 0)));
        EXPECT_TRUE(meta.Ops().empty());
        EXPECT_TRUE(screen.Ops().empty());
    }

    // The same calls with a good file do draw: the paths above were refused,
    // not lost on the way.
    const fs::path good = folder.path() / "good.txt";
    test::WriteFileBytes(good, "2\r\n0,0\r\n50,0\r\n50,50\r\n");
    EXPECT_TRUE(kp.polP(Q(good), 0, 0, kDefaultColour, 0, kDefaultColour));
    EXPECT_FALSE(LinesStartingWith(meta, "Polygon").isEmpty());
    const fs::path line = folder.path() / "line.txt";
    test::WriteFileBytes(line, "10,10\r\n20,40\r\n30,20\r\n");
    EXPECT_TRUE(kp.Spezzata(Q(line), qRgb(255, 0, 0)));
    EXPECT_FALSE(LinesStartingWith(screen, "Polyline").isEmpty());
}

}  // namespace
}  // namespace kalvora
