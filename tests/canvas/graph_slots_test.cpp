/*
 * Checks how graph slots 1 to 15 are taken, closed and freed, with the state's tables set by hand
 * where a case needs it. Taking a slot hands out the lowest free number, makes it current and
 * raises the highest-slot bound if needed; closing one clears its own entries and drops its window
 * model. Window models are made on first reference, apart from the taking of a slot, so some tests
 * use one without the other.
 */
#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"

#include "platform/scripted_prompter.h"
#include "state/app_state.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

// Compared character for character with the prompter's record, so it must stay spelled exactly as
// the program's message.
const QString kFull = QStringLiteral("I'm not able to open more than 15 windows. Please close one or more winndows!!!");

TEST(GraphSlots, FirstFreeSlotAndHighestSlot) {
    struct Step {
        char op;  // 't' take, 'c' close
        int slot;
        int expectedSlot;  // taken slot (for 't')
        int highest;
    };
    // Three taken, slot 2 closed: the next take is 2 and the highest stays 3;
    // closing down to slot 1 alone and then slot 1 gives 0.
    const std::vector<Step> steps = {{'t', 0, 1, 1}, {'t', 0, 2, 2}, {'t', 0, 3, 3}, {'c', 2, 0, 3}, {'t', 0, 2, 3},
                                     {'c', 3, 0, 2}, {'c', 2, 0, 1}, {'c', 1, 0, 0}, {'t', 0, 1, 1}};
    // One state runs through all the steps, so each expectation depends on the steps before it and
    // their order matters.
    GraphState gs;
    ScriptedPrompter prompter;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        if (s.op == 't') {
            EXPECT_EQ(TakeGraphSlot(gs, prompter), s.expectedSlot);
            EXPECT_EQ(gs.CurrentGraph, s.expectedSlot);
            EXPECT_EQ(gs.GraphSlotUsed[s.expectedSlot], 1);
        } else {
            CloseGraphWindow(gs, s.slot);
            EXPECT_EQ(gs.GraphSlotUsed[s.slot], 0);
        }
        EXPECT_EQ(gs.HighestGraphSlot, s.highest);
    }
    // Taking a free slot or closing one puts no message on screen.
    EXPECT_TRUE(prompter.records.empty());
}

// HighestGraphSlot is an upper bound, not always the highest slot in use. Here slots 1 to 3 are
// free when 4 closes, and the bound stays at 4, whereas closing 3 above slot 2 in the steps before
// brought it down to 2. The next take still finds slot 1, since the search goes by free slots.
TEST(GraphSlots, ClosingTheOnlyWindowInSlotFourKeepsTheBound) {
    GraphState gs;
    gs.GraphSlotUsed[4] = 1;
    gs.HighestGraphSlot = 4;
    CloseGraphWindow(gs, 4);
    EXPECT_EQ(gs.HighestGraphSlot, 4);
    ScriptedPrompter prompter;
    EXPECT_EQ(TakeGraphSlot(gs, prompter), 1);
}

TEST(GraphSlots, AllFifteenInUseIsRefusedAndChangesNothing) {
    GraphState gs;
    ScriptedPrompter prompter;
    // An assertion that stops the test, because the refusal below only happens with all fifteen
    // taken.
    for (int i = 1; i <= 15; ++i) ASSERT_EQ(TakeGraphSlot(gs, prompter), i);
    // The fifteenth take left 15 here; moving to 7 lets a refused take that wrote the current
    // graph show up.
    gs.CurrentGraph = 7;
    // 0 means no slot was given, which cannot be mistaken for one because slots count from 1.
    EXPECT_EQ(TakeGraphSlot(gs, prompter), 0);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].text, kFull);
    EXPECT_EQ(prompter.records[0].title, "Attention!");
    EXPECT_EQ(gs.CurrentGraph, 7);
    EXPECT_EQ(gs.HighestGraphSlot, 15);
}

TEST(GraphSlots, ClosingAWindowResetsItsOwnSlotOnlyAndTheNextReferenceIsFresh) {
    GraphState gs;
    AppEvents events;
    // Set before the first window reference, since the creation signal is counted from there on.
    gs.events.to = &events;
    int created = 0;
    QObject::connect(&events, &AppEvents::graphWindowCreated, [&](int) { ++created; });
    for (int s : {3, 5}) {
        gs.GraphSlotUsed[s] = 1;
        gs.GraphModelCount[s] = 4;
        gs.GraphSpiderNormFile[s] = "\\data\\chondrite.txt";
        gs.GraphSpiderSampleList[s] = "|a|b";
        gs.GraphSpiderSampleCount[s] = 2;
        gs.PatternLog[s][3][7] = 1.5f;
        // The first reference creates the model and marks the slot as loaded with -1; the caption
        // differs from the default so that a reused model would be noticed below.
        gs.GraphWindows(s).SetCaption("Fig.");
    }
    gs.HighestGraphSlot = 5;
    EXPECT_EQ(created, 2);
    EXPECT_EQ(gs.GraphWindowLoaded[3], -1);
    bool closedSignal = false;
    QObject::connect(&gs.GraphWindows(3), &GraphWindowModel::closed, [&] { closedSignal = true; });
    // This copy of the stored pointer keeps the model alive after the slot lets go of it, so
    // IsClosed can still be asked.
    auto keep = gs.graphWindowStore[3];  // a widget may still hold the model

    CloseGraphWindow(gs, 3);
    EXPECT_TRUE(closedSignal);
    EXPECT_TRUE(keep->IsClosed());
    EXPECT_FALSE(gs.HasGraphWindow(3));
    EXPECT_EQ(gs.GraphSlotUsed[3], 0);
    EXPECT_EQ(gs.GraphModelCount[3], 0);
    EXPECT_EQ(gs.GraphWindowLoaded[3], 0);
    EXPECT_TRUE(gs.GraphSpiderNormFile[3].isEmpty());
    EXPECT_TRUE(gs.GraphSpiderSampleList[3].isEmpty());
    EXPECT_EQ(gs.GraphSpiderSampleCount[3], 0);
    EXPECT_EQ(gs.PatternLog[3][3][7], 0.0f);
    // Slot 5 is still in use above the closed one, so the bound does not move.
    EXPECT_EQ(gs.HighestGraphSlot, 5);
    // Slot 5 keeps everything.
    EXPECT_EQ(gs.GraphModelCount[5], 4);
    EXPECT_EQ(gs.GraphSpiderSampleCount[5], 2);
    EXPECT_EQ(gs.PatternLog[5][3][7], 1.5f);
    EXPECT_TRUE(gs.HasGraphWindow(5));

    // Slot 3 is marked unused at this point, yet a reference still makes a new model, with the
    // default caption and not "Fig.".
    GraphWindowModel& fresh = gs.GraphWindows(3);
    EXPECT_EQ(created, 3);
    EXPECT_EQ(fresh.Caption(), "Form2");
    EXPECT_EQ(fresh.WidthTwips(), GraphWindowModel::kInitialWidthTwips);
    EXPECT_FALSE(fresh.IsShown());
    EXPECT_FALSE(fresh.Picture2.Visible());
    EXPECT_EQ(fresh.picture1.DrawWidth, 2);
}

TEST(GraphSlots, ClosingAWindowClearsElementsOneToFifteenOfEveryPatternAndNothingElse) {
    GraphState gs;
    // Slot 4 is filled as well, to show that clearing slot 3 does not run over into its neighbour.
    for (int s : {3, 4})
        for (int i = 0; i <= 50; ++i)
            for (int p = 0; p <= 50; ++p) gs.PatternLog[s][i][p] = 1.5f;
    gs.GraphSlotUsed[3] = 1;
    CloseGraphWindow(gs, 3);
    for (int i = 0; i <= 50; ++i) {
        for (int p = 0; p <= 50; ++p) {
            // Row and column 0 and elements 16 to 50 keep their value: element 15 of pattern 50
            // becomes 0, element 16 of the same pattern stays 1.5.
            const bool cleared = i >= 1 && i <= 15 && p >= 1 && p <= 50;
            ASSERT_EQ(gs.PatternLog[3][i][p], cleared ? 0.0f : 1.5f) << "element " << i << ", pattern " << p;
            ASSERT_EQ(gs.PatternLog[4][i][p], 1.5f) << "another slot, element " << i << ", pattern " << p;
        }
    }
}

TEST(GraphSlots, ClosingTheDataWindowFreesEverySlot) {
    GraphState gs;
    ScriptedPrompter prompter;
    for (int i = 1; i <= 4; ++i) {
        TakeGraphSlot(gs, prompter);
        // The reference alone creates the window, so that there are models to remove as well as
        // slot marks.
        gs.GraphWindows(i);
    }
    FreeAllGraphSlots(gs);
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(gs.GraphSlotUsed[i], 0);
        EXPECT_FALSE(gs.HasGraphWindow(i));
    }
    EXPECT_EQ(gs.HighestGraphSlot, 0);
    EXPECT_EQ(TakeGraphSlot(gs, prompter), 1);
}

// 0 and 16 lie just outside the valid range on either side. Closing them returns quietly, while
// asking for their window throws.
TEST(GraphSlots, OutOfRangeSlotsNeverReachTheTables) {
    GraphState gs;
    CloseGraphWindow(gs, 0);
    CloseGraphWindow(gs, 16);
    EXPECT_THROW(gs.GraphWindows(16), std::out_of_range);
    EXPECT_THROW(gs.GraphWindows(0), std::out_of_range);
}

}  // namespace
}  // namespace kalvora
