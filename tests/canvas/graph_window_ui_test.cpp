// The graph window on screen: it opens in the first free slot with the
// caption the drawing gave it, shows the drawing, and closing it frees the
// slot for the next graph.

#include "canvas/graph_slots.h"
#include "canvas/graph_window.h"
#include "canvas/kalplot.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvora {
namespace {

class GraphWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.ProgramFolder = folder.path();
        state.ElementCount = 2;
        state.ElementNames[1] = QStringLiteral("SiO2");
        state.ElementNames[2] = QStringLiteral("MgO");
        area.resize(1200, 900);
        area.show();
        InstallGraphWindows(state, area, [this](FRMPICTURE& w) { windows.push_back(&w); });
    }

    // Takes a slot and draws an empty 500 by 300 linear graph of SiO2 vs MgO.
    int DrawGraph() {
        const int g = TakeGraphSlot(state.graphs, prompter);
        if (g == 0) return 0;
        state.graphs.GraphXElement[g] = 1;
        state.graphs.GraphYElement[g] = 2;
        QString file = GraphMetafileBase(state, g);
        Kalplot& kp = KalplotObj(state);
        kp.NewRectGraph(file, 500, 300);
        kp.Finegraph();
        QApplication::processEvents();
        return g;
    }

    // Lets closed windows go away.
    static void Settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FRMPICTURE* WindowOfSlot(int g) {
        for (QMdiSubWindow* w : area.subWindowList()) {
            auto* f = qobject_cast<FRMPICTURE*>(w);
            if (f && f->Slot() == g) return f;
        }
        return nullptr;
    }

    test::TempProgramFolder folder;
    AppState state;
    ScriptedPrompter prompter;
    QMdiArea area;
    std::vector<FRMPICTURE*> windows;
};

TEST_F(GraphWindowTest, OpensInFirstFreeSlotWithCaptionAndClosingFreesIt) {
    ASSERT_EQ(DrawGraph(), 1);
    ASSERT_EQ(DrawGraph(), 2);
    ASSERT_EQ(DrawGraph(), 3);

    FRMPICTURE* second = WindowOfSlot(2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->windowTitle(),
              QStringLiteral("Fig.2: SiO2 vs MgO (Right mouse click for option - Double click to change)"));
    // The picture shows the 630 by 430 pixel drawing.
    EXPECT_EQ(second->Pictures().minimumSize(), QSize(630, 430));
    EXPECT_TRUE(std::filesystem::exists(folder.data() / "g102.wmf"));

    second->close();
    Settle();
    EXPECT_EQ(state.graphs.GraphSlotUsed[2], 0);
    EXPECT_EQ(state.graphs.GraphWindowLoaded[2], 0);
    EXPECT_EQ(state.graphs.HighestGraphSlot, 3);
    EXPECT_EQ(WindowOfSlot(2), nullptr);

    // The next graph takes the freed slot and gets a fresh window.
    ASSERT_EQ(DrawGraph(), 2);
    FRMPICTURE* again = WindowOfSlot(2);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(state.graphs.GraphWindowLoaded[2], -1);
}

TEST_F(GraphWindowTest, FreeingEverySlotClosesEveryWindow) {
    ASSERT_EQ(DrawGraph(), 1);
    ASSERT_EQ(DrawGraph(), 2);
    FreeAllGraphSlots(state.graphs);
    Settle();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(state.graphs.HighestGraphSlot, 0);
    EXPECT_EQ(state.graphs.GraphSlotUsed[1], 0);
    EXPECT_EQ(state.graphs.GraphSlotUsed[2], 0);
    EXPECT_EQ(DrawGraph(), 1);
}

}  // namespace
}  // namespace kalvora
