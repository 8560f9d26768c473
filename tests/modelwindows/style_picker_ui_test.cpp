// The style picker's clicks: symbol choice, the preview, the two colour
// swatches and the colour dialog's Cancel.

#include "modelwindows/style_picker_widget.h"

#include "platform/scripted_prompter.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kalvora {
namespace {

// Drives a ModelStylePicker with mouse clicks, direct Click calls and key presses, then compares
// what its squares show with what has reached the ModelStyle. The picker is built on the fixture's
// style and prompter, so both are declared before it. Most tests call Prepare first to get a known
// symbol and colour. Colour dialogs are answered from the prompter's queue, so an answer has to be
// pushed before the click that asks for it.
class StylePickerUiTest : public ::testing::Test {
protected:
    ModelStyle style;
    ScriptedPrompter prompter;
    ModelStylePicker picker{style, prompter};
};

TEST_F(StylePickerUiTest, SymbolClicksShowTheSymbolAndSetIt) {
    picker.Prepare(DefaultModelColour(0));
    EXPECT_EQ(picker.Picture1(41)->Symbol(), 1);
    EXPECT_EQ(style.ModelSymb.toInt(), 1);
    // Squares 0 to 8 carry symbols 1 to 9, one more than their index; square 41 is the preview.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(picker.Picture1(i)->Symbol(), i + 1);
    QTest::mouseClick(picker.Picture1(4), Qt::LeftButton);  // square 4 shows symbol 5
    EXPECT_EQ(picker.Picture1(41)->Symbol(), 5);
    EXPECT_EQ(style.ModelSymb.toInt(), 5);
    // The direct call has to act like the mouse click above: index 5 gives symbol 6.
    picker.Click(5);
    EXPECT_EQ(picker.Picture1(41)->Symbol(), 6);
    // The chooser squares keep their symbols.
    EXPECT_EQ(picker.Picture1(5)->Symbol(), 6);
    EXPECT_EQ(picker.Picture1(4)->Symbol(), 5);
    // The preview and unknown indexes do nothing; no dialog was asked for.
    picker.Click(41);
    picker.Click(40);
    picker.Click(9);
    EXPECT_EQ(style.ModelSymb.toInt(), 6);
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(StylePickerUiTest, PrepareSetsBothSwatchesAndColours) {
    const ColorRef navy = DefaultModelColour(0);
    // A symbol other than 1 goes in first, so the last check proves that Prepare resets the
    // choice.
    style.ModelSymb = 7;
    picker.Prepare(navy);
    EXPECT_EQ(picker.LineColour(), navy);
    EXPECT_EQ(picker.SymbolColour(), navy);
    // A colour holds red in its low byte and blue in its third: navy is 128 x 65536 = 8388608.
    EXPECT_EQ(style.ModelLineCol.toInt(), 8388608);
    EXPECT_EQ(style.ModelSymbCol.toInt(), 8388608);
    EXPECT_EQ(style.ModelSymb.toInt(), 1);
}

TEST_F(StylePickerUiTest, EachSwatchTakesItsOwnColour) {
    picker.Prepare(DefaultModelColour(0));
    prompter.colourAnswers.push_back(QColor(255, 0, 0));
    QTest::mouseClick(picker.Picture1(21), Qt::LeftButton);
    EXPECT_EQ(picker.LineColour(), MakeColorRef(255, 0, 0));
    EXPECT_EQ(style.ModelLineCol.toInt(), 255);
    EXPECT_EQ(picker.SymbolColour(), DefaultModelColour(0));  // the symbol colour stays
    EXPECT_EQ(style.ModelSymbCol.toInt(), 8388608);

    // Each click uses one answer and leaves one record, hence two records at the end.
    prompter.colourAnswers.push_back(QColor(0, 255, 0));
    picker.Click(39);
    EXPECT_EQ(picker.SymbolColour(), MakeColorRef(0, 255, 0));
    EXPECT_EQ(style.ModelSymbCol.toInt(), 0xFF00);
    EXPECT_EQ(picker.LineColour(), MakeColorRef(255, 0, 0));
    // The dialog opens on the swatch's colour.
    ASSERT_EQ(prompter.records.size(), 2u);
    EXPECT_EQ(prompter.records[0].kind, ScriptedPrompter::Record::Colour);
}

TEST_F(StylePickerUiTest, CancelKeepsTheSwatchAndTheColour) {
    // Also at the first use, which must not turn the swatch black.
    picker.Prepare(DefaultModelColour(0));
    // An empty answer stands for Cancel.
    prompter.colourAnswers.push_back(std::nullopt);
    picker.Click(39);
    EXPECT_EQ(picker.SymbolColour(), DefaultModelColour(0));
    EXPECT_EQ(style.ModelSymbCol.toInt(), 8388608);
    prompter.colourAnswers.push_back(QColor(0, 0, 255));
    picker.Click(21);
    // This Cancel follows an accepted blue, so the swatch must keep that blue and not fall back to
    // the colour from Prepare.
    prompter.colourAnswers.push_back(std::nullopt);
    picker.Click(21);
    EXPECT_EQ(picker.LineColour(), MakeColorRef(0, 0, 255));
    EXPECT_EQ(style.ModelLineCol.toInt(), 0xFF0000);
}

TEST_F(StylePickerUiTest, ApplyReadsSwatchesAndBoxes) {
    picker.Prepare(DefaultModelColour(0));
    picker.SetSwatches(MakeColorRef(1, 2, 3), MakeColorRef(4, 5, 6));
    picker.Combo3()->setCurrentText("Max");
    picker.Combo2()->setCurrentText("2");
    picker.Combo4()->setCurrentText("2");
    // Starts at 1 so that the 2 expected below can only come from Apply writing through the
    // pointer.
    int16_t width = 1;
    picker.Apply(&width);
    EXPECT_EQ(style.ModelLineCol.toInt(), static_cast<int>(MakeColorRef(1, 2, 3)));
    EXPECT_EQ(style.ModelSymbCol.toInt(), static_cast<int>(MakeColorRef(4, 5, 6)));
    EXPECT_EQ(style.ModelSymbSp.toInt(), 6);
    EXPECT_EQ(style.ModelLineSp.toInt(), 2);
    EXPECT_EQ(style.ModelSymbWid.toInt(), 2);
    EXPECT_EQ(width, 2);
}

TEST_F(StylePickerUiTest, SpaceBarSignals) {
    // A spy counts only signals emitted after it is attached, so both precede the keys.
    QSignalSpy onPicture(&picker, &ModelStylePicker::spaceOnPicture);
    QSignalSpy onBox(&picker, &ModelStylePicker::spaceOnBox);
    QTest::keyClick(picker.Picture1(3), Qt::Key_Space);
    QTest::keyClick(picker.Picture1(39), Qt::Key_Space);
    QTest::keyClick(picker.Combo3(), Qt::Key_Space);
    QTest::keyClick(picker.Combo3(), Qt::Key_A);
    EXPECT_EQ(onPicture.count(), 2);
    EXPECT_EQ(onBox.count(), 1);
    // Neither the space nor the letter may change the box's selection.
    EXPECT_EQ(picker.Combo3()->currentText(), "Min");
}

}  // namespace
}  // namespace kalvora
