#include "state/arithmetic_operations.h"

#include "state/app_state.h"
#include "state/decimal_rounding.h"

#include <array>
#include <cmath>

namespace kalvora {

namespace {

// The decimals differ by operation as the stored columns have always kept
// them: 10 for a sum and a constant product or quotient, 9 for a
// difference, 11 for the rest.
constexpr std::array<ArithmeticOperation, 9> kOperations = {{
    {ArithmeticOp::Sum, SecondOperand::Column, "A+B", "(%1+%2)", [](double a, double b) { return a + b; }, 10},
    {ArithmeticOp::Difference, SecondOperand::Column, "A-B", "(%1-%2)", [](double a, double b) { return a - b; }, 9},
    {ArithmeticOp::Product, SecondOperand::Column, "A*B", "(%1*%2)", [](double a, double b) { return a * b; }, 11},
    {ArithmeticOp::Ratio, SecondOperand::Column, "A/B", "(%1/%2)", [](double a, double b) { return a / b; }, 11},
    {ArithmeticOp::TimesConstant, SecondOperand::Constant, "A*C", "(%2*%1)", [](double a, double c) { return c * a; },
     10},
    {ArithmeticOp::DividedByConstant, SecondOperand::Constant, "A/C", "(%1/%2)",
     [](double a, double c) { return a / c; }, 10},
    {ArithmeticOp::Reciprocal, SecondOperand::None, "Uno/A", "(1/%1)", [](double a, double) { return 1.0 / a; }, 11},
    {ArithmeticOp::Square, SecondOperand::None, "AXA", "(%1^2)", [](double a, double) { return a * a; }, 11},
    {ArithmeticOp::SquareRoot, SecondOperand::None, "SQR(A)", "(SQR(%1))",
     [](double a, double) { return std::sqrt(a); }, 11},
}};

// OperationOf indexes the table by the operation.
constexpr bool InOrder() {
    for (size_t i = 0; i < kOperations.size(); ++i)
        if (static_cast<size_t>(kOperations[i].op) != i) return false;
    return true;
}
static_assert(InOrder());

}  // namespace

std::span<const ArithmeticOperation> ArithmeticOperations() { return kOperations; }

const ArithmeticOperation& OperationOf(ArithmeticOp op) { return kOperations[static_cast<size_t>(op)]; }

const ArithmeticOperation* OperationForCode(const QString& code) {
    for (const ArithmeticOperation& o : kOperations)
        if (code == QLatin1String(o.code)) return &o;
    return nullptr;
}

QString OperationColumnName(const ArithmeticOperation& op, const QString& a, const QString& second) {
    // One pass over the pattern: a name holding "%2" stays as it is.
    if (op.second == SecondOperand::None) return QString::fromLatin1(op.namePattern).arg(a);
    return QString::fromLatin1(op.namePattern).arg(a, second);
}

double DataSetValue(const ArithmeticOperation& op, double a, double b) {
    if (a <= 0 || (op.second == SecondOperand::Column && b <= 0)) return kMissingValue;
    return RoundDecimals(op.value(a, b), op.decimals);
}

}  // namespace kalvora
