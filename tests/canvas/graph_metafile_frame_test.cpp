/*
 * Draws graphs of different kinds, one slot each, and measures the metafiles they leave on disk. A
 * case fills its slot, draws, and ends the pass with Finegraph before the file is read back. The
 * extent of the recorded drawing is then compared with the frame in the file's header, both in
 * pixels of the reference device. Last, the size of the converter's SVG is held against the same
 * two measures.
 */
#include "canvas/graph_slots.h"
#include "canvas/kalplot.h"

#include "canvas/canvas_graph_fixture.h"
#include "canvas/canvas_test_util.h"
#include "platform/metafile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kalvora {
namespace {

class GraphMetafileFrames : public test::CanvasGraphTest {};

// At the reference device every graph kind's frame holds all it draws (the
// white rectangle over the whole drawing, the triangle with its labels and
// key), and another program's reader makes the picture as large.
TEST_F(GraphMetafileFrames, EveryKindsFrameHoldsItsDrawingAndTheConvertedPictureIsAsLarge) {
    struct Case {
        const char* name;
        std::function<void(Kalplot&, QString&)> draw;
        int right, bottom;  // what the drawing must reach: the white rectangle or the triangle
    };
    const std::vector<Case> cases = {
        {"linear 500 x 300", [](Kalplot& k, QString& f) { k.NewRectGraph(f, 500, 300); }, 510, 369},
        {"REE 500 x 300", [](Kalplot& k, QString& f) { k.REENewSpiderREEGraph(f, 500, 300, "Chondrite"); }, 510, 369},
        {"spider 500 x 300", [](Kalplot& k, QString& f) { k.NewSpiderGraph(f, 500, 300, "Primitive mantle", 20); }, 510,
         369},
        {"linear x, log y 500 x 300", [](Kalplot& k, QString& f) { k.NewXnormLogYGraph(f, 500, 300); }, 510, 369},
        {"log x, linear y 500 x 300", [](Kalplot& k, QString& f) { k.NewLogXNormYGraph(f, 500, 300); }, 510, 369},
        {"log x, linear y 500 x 350", [](Kalplot& k, QString& f) { k.NewLogXNormYGraph(f, 500, 350); }, 510, 409},
        {"REE 300 x 500", [](Kalplot& k, QString& f) { k.REENewSpiderREEGraph(f, 300, 500, "Chondrite"); }, 510, 796},
        {"log-log 300", [this](Kalplot& k, QString& f) { k.NewLogLogGraph(f, 1, prompter); }, 510, 529},
        {"log-log 700", [this](Kalplot& k, QString& f) { k.NewLogLogGraph(f, 3, prompter); }, 510, 529},
        {"triangular with its labels and key",
         [this](Kalplot& k, QString& f) {
             k.NewTriplot(f, 2, prompter);
             for (double y : {100.0, 95.0, 90.0, 85.0, 80.0, 75.0, 70.0})
                 k.T_Testo1(y, "A: Islan-Arc Tholeiites", 0, 10);
             k.T_Testo(0, 0, 100, "Na2O+K2O", 0, 10);
             k.TAssi(qRgb(0, 0, 128));
         },
         523, 453},
    };
    int g = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Raised before use, so the ten cases take slots 1 to 10; slot 0 is not a graph.
        ++g;
        Slot(g, 1, 100, 1, 1000);
        // Slot() fills only the x and y elements, so the apexes are set here: 1, 3 and 2 are SiO2,
        // Al2O3 and MgO in the fixture's names.
        state.graphs.GraphApexTop[g] = 1;
        state.graphs.GraphApexLeft[g] = 3;
        state.graphs.GraphApexRight[g] = 2;
        QString file = GraphMetafileBase(state, g);
        c.draw(kp, file);
        kp.Finegraph();
        const auto path = GraphMetafilePath(state, g);
        const test::EmfFile emf = test::ReadEmf(path);
        // Reading a file that breaks off inside a record leaves the frame at zero, and the
        // comparisons below would then mean nothing.
        ASSERT_TRUE(emf.wellFormed);
        // The frame is stored as left, top, right, bottom in hundredths of a millimetre; a
        // difference of 2540 becomes 96 pixels.
        const int frameW = test::FramePixels(emf.frame[2] - emf.frame[0]),
                  frameH = test::FramePixels(emf.frame[3] - emf.frame[1]);
        const test::Extent e = test::DrawnExtent(emf);
        // An empty extent starts at minus 2^30 for its maxima and plus 2^30 for its minima, so it
        // would pass the four frame checks below. These two lower limits are what make it fail.
        EXPECT_GE(e.maxX, c.right);
        EXPECT_GE(e.maxY, c.bottom);
        EXPECT_GE(e.minX, 0) << "nothing left of the frame";
        EXPECT_GE(e.minY, 0) << "nothing above the frame";
        EXPECT_LE(e.maxX, frameW) << "frame " << frameW << " x " << frameH;
        EXPECT_LE(e.maxY, frameH) << "frame " << frameW << " x " << frameH;
        if (std::string(c.name).rfind("triangular", 0) == 0) {
            EXPECT_EQ(e.texts, 11);  // seven key lines, a label, three apexes
        }
        const int rc = test::ConvertWithEmf2Svg(path);
        if (rc == -1) GTEST_SKIP() << "emf2svg-conv is not installed";
        ASSERT_EQ(rc, 0);
        double w = 0, h = 0;
        // The converter's output is the metafile's full name with ".svg" added, so this name must
        // match the one built in ConvertWithEmf2Svg.
        ASSERT_TRUE(test::SvgSize(path.string() + ".svg", w, h));
        EXPECT_GE(w, e.maxX) << "converted " << w << " x " << h;
        EXPECT_GE(h, e.maxY) << "converted " << w << " x " << h;
        // FramePixels rounds to whole pixels while the SVG's size may have a fraction, hence the
        // tolerance of one pixel.
        EXPECT_NEAR(w, frameW, 1.0);
        EXPECT_NEAR(h, frameH, 1.0);
    }
}

}  // namespace
}  // namespace kalvora
