// The rules the model windows share: which sample a preselection takes, the
// texts of the D boxes, and which window makes models of a title.

#include "modelwindows/model_commands.h"

#include "state/app_state.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

void Samples(AppState& s, const QStringList& names) {
    s.SampleCount = static_cast<int16_t>(names.size());
    for (int i = 0; i < names.size(); ++i) s.SampleNames[static_cast<size_t>(i + 1)] = names[i];
}

TEST(ModelCommandsTest, ThePreselectionTakesTheFirstSampleOfItsExactNames) {
    struct Case {
        QStringList samples;
        SampleClass cls;
        QString expected;
    };
    const Case cases[] = {
        {{"x", "co", "y", "C0"}, SampleClass::C0, "co"},  // the first in data order
        {{"C0 ", "c0"}, SampleClass::C0, "c0"},           // a trailing blank is another name
        {{"CO", "cO"}, SampleClass::C0, "CO"},            // the letter O counts as the digit
        {{"SOURCE", "Source"}, SampleClass::Source, "SOURCE"},
        {{"SoUrce", "sOURCE"}, SampleClass::Source, ""},  // only three spellings
        {{"C0", "source"}, SampleClass::Source, "source"},
        {{"CA", "Ca"}, SampleClass::CA, "CA"},
        {{"cA"}, SampleClass::CA, "cA"},
        {{"C0"}, SampleClass::CA, ""},
    };
    for (const Case& c : cases) {
        AppState s;
        Samples(s, c.samples);
        EXPECT_EQ(PreselectedSample(s, c.cls), c.expected) << c.samples.join(",").toStdString();
    }
}

TEST(ModelCommandsTest, DBoxesShowSingleValuesInTheirShortestText) {
    struct Case {
        float v;
        const char* single;
        const char* box;
    };
    const Case cases[] = {
        {0.0f, "0", "nd"},         {1.0f / 3.0f, "0.3333333", "0.3333333"},
        {1.5f, "1.5", "1.5"},      {0.1f, "0.1", "0.1"},
        {1e-5f, "1E-05", "1E-05"}, {20.1f, "20.1", "20.1"},
        {-2.0f, "-2", "-2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SingleText(c.v), QString::fromLatin1(c.single)) << c.v;
        EXPECT_EQ(DBoxText(c.v), QString::fromLatin1(c.box)) << c.v;
    }
}

TEST(ModelCommandsTest, EachTitleGoesToTheWindowThatMakesIt) {
    struct Case {
        const char* title;
        const char* form;
    };
    const Case cases[] = {
        {"FC", "Form12"},
        {"ISC", "Form12"},
        {"Batch melting(non modal)", "Form12"},
        {"FM", "Form12"},
        {"CM", "Form12"},
        {"RFT", "Form12"},
        {"RAFC", "Form12"},
        {"mixing (Elem Vs Elem)", "Form12"},
        {"Mixing(R-R)", "Form26"},
        {"Mixing(R-E)", "Form26"},
        {"Mixing(R-1/E)", "Form26"},
        {"AFCiso", "Form27"},
        {"Batch melting(non-modal)", ""},  // the combo's text, not a title
        {"fc", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormOfModelTitle(QString::fromLatin1(c.title)), QString::fromLatin1(c.form)) << c.title;
}

}  // namespace
}  // namespace kalvora
