#include "state/arithmetic_operations.h"

#include "diagrams/diagram_columns.h"
#include "operations/elab_dati.h"
#include "operations_fixture.h"
#include "state/text_record_file.h"

#include <array>

namespace kalvora::test {
namespace {

// Three samples of a and b whose results every operation gives exactly
// within the decimals a column keeps, so that the data set, the model rows
// and the diagrams must agree to the last digit.
constexpr double kA[] = {4, 6.25, 16};
constexpr double kB[] = {2, 0.5, 8};
constexpr float kC = 2.5f;

struct Expected {
    ArithmeticOp op;
    const char* name;
    std::array<double, 3> values;
};

const Expected kExpected[] = {
    {ArithmeticOp::Sum, "(a+b)", {6, 6.75, 24}},
    {ArithmeticOp::Difference, "(a-b)", {2, 5.75, 8}},
    {ArithmeticOp::Product, "(a*b)", {8, 3.125, 128}},
    {ArithmeticOp::Ratio, "(a/b)", {2, 12.5, 2}},
    {ArithmeticOp::TimesConstant, "(2.5*a)", {10, 15.625, 40}},
    {ArithmeticOp::DividedByConstant, "(a/2.5)", {1.6, 2.5, 6.4}},
    {ArithmeticOp::Reciprocal, "(1/a)", {0.25, 0.16, 0.0625}},
    {ArithmeticOp::Square, "(a^2)", {16, 39.0625, 256}},
    {ArithmeticOp::SquareRoot, "(SQR(a))", {2, 2.5, 4}},
};

class ArithmeticOperations : public OperationsFixture {
protected:
    void SetUp() override {
        OperationsFixture::SetUp();
        Load({"a", "b"}, {{kA[0], kB[0]}, {kA[1], kB[1]}, {kA[2], kB[2]}});
    }

    std::array<double, 3> Column(int n) const { return {Value(1, n), Value(2, n), Value(3, n)}; }

    // The model rows a and b hold the samples' values as steps 1..3; the
    // operation record of column n is replayed on them, as a model run
    // replays an axis.  The new row's name and values.
    std::pair<QString, std::array<double, 3>> ReplayOnModelRows(int n) {
        ModelReplayState& m = state.operations.models;
        m.ModelElementCount = 2;
        m.ModelElementNames[1] = "a";
        m.ModelElementNames[2] = "b";
        m.ModelStepCount = 3;
        for (int k = 1; k <= 3; ++k) {
            m.ModelResults(k, 1) = kA[k - 1];
            m.ModelResults(k, 2) = kB[k - 1];
        }
        TextRecordReader r;
        EXPECT_TRUE(r.Open(OperationRecordPath(state, n)));
        const QString a = r.ReadField().text, b = r.ReadField().text, code = r.ReadField().text;
        EXPECT_TRUE(ops().ModOperazione(prompter, static_cast<int>(LeadingNumber(a)), LeadingNumber(b), code));
        const int row = m.ModelElementCount;
        EXPECT_EQ(row, 3);
        return {m.ModelElementNames[static_cast<size_t>(row)],
                {m.ModelResults(1, row), m.ModelResults(2, row), m.ModelResults(3, row)}};
    }
};

TEST_F(ArithmeticOperations, EveryOperationGivesOneColumnOnTheDataSetModelRowsAndDiagrams) {
    ASSERT_EQ(std::size(kExpected), ::kalvora::ArithmeticOperations().size());
    for (const ArithmeticOperation& op : ::kalvora::ArithmeticOperations()) {
        const Expected* e = nullptr;
        for (const Expected& x : kExpected)
            if (x.op == op.op) e = &x;
        ASSERT_NE(e, nullptr);
        SCOPED_TRACE(e->name);
        Load({"a", "b"}, {{kA[0], kB[0]}, {kA[1], kB[1]}, {kA[2], kB[2]}});

        // The data set: the operation of the Operation window.
        ops().Arithmetic(prompter, op.op, "a", "b", kC);
        ASSERT_EQ(state.operations.OperationFailed, 0);
        const int n = state.ElementCount;
        ASSERT_EQ(n, 3);
        EXPECT_EQ(LastName(), e->name);
        EXPECT_EQ(Column(n), e->values);
        EXPECT_EQ(OperationForCode(QString::fromLatin1(op.code)), &op);

        // A diagram: the same derived quantity has that name, and a second
        // drawing computes the column again in place.
        const Derived d{op.op, "a", op.second == SecondOperand::Column ? "b" : "", kC};
        EXPECT_EQ(d.Name(), e->name);
        for (int s = 1; s <= 3; ++s) state.SampleValues(s, n) = 999;
        EXPECT_EQ(Derive(state, prompter, d), n);
        EXPECT_EQ(state.ElementCount, n);
        EXPECT_EQ(Column(n), e->values);

        // The model rows: the column's record replayed.
        const auto [name, values] = ReplayOnModelRows(n);
        EXPECT_EQ(name, e->name);
        EXPECT_EQ(values, e->values);
    }
}

// A data-set column (and a diagram's) holds the missing value for an
// operand that is not positive, else the value rounded to its decimals.
TEST_F(ArithmeticOperations, DataSetValueIsMissingForAnOperandNotPositiveElseRounded) {
    struct Case {
        ArithmeticOp op;
        double a, b, dataSet;
    } cases[] = {
        {ArithmeticOp::Sum, 0, 2, kMissingValue},
        {ArithmeticOp::Difference, 3, -1, kMissingValue},
        {ArithmeticOp::TimesConstant, -2, 2.5, kMissingValue},
        {ArithmeticOp::Square, -3, 0, kMissingValue},
        {ArithmeticOp::SquareRoot, 0, 0, kMissingValue},
        {ArithmeticOp::Ratio, 1, 3, 0.33333333333},
        {ArithmeticOp::Sum, 0.1, 0.2, 0.3},
    };
    for (const Case& c : cases) {
        const ArithmeticOperation& op = OperationOf(c.op);
        SCOPED_TRACE(op.code);
        EXPECT_EQ(DataSetValue(op, c.a, c.b), c.dataSet);
    }
}

}  // namespace
}  // namespace kalvora::test
