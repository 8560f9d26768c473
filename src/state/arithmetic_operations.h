#pragma once
// The arithmetic operations of derived columns, one entry each: the code
// its operation record stores, the pattern of the column's name, the
// value, and the decimals the data set keeps.  The data set's columns
// (operations/derived_columns.cpp), their replay on model rows
// (operations/operation_records.cpp), the check of a model's recipe
// (IsModelOperation) and the diagrams' derived columns
// (diagrams/diagram_columns.cpp) all read it.

#include <QString>

#include <span>

namespace kalvora {

enum class ArithmeticOp {
    Sum,
    Difference,
    Product,
    Ratio,
    TimesConstant,
    DividedByConstant,
    Reciprocal,
    Square,
    SquareRoot
};

// What the second operand is: another column, a constant, or nothing.
enum class SecondOperand { Column, Constant, None };

struct ArithmeticOperation {
    ArithmeticOp op;
    SecondOperand second;
    // The code of the operation record ("A+B").
    const char* code;
    // The column's name: %1 is the first column's name, %2 the second
    // column's name or the constant as ConstantText writes it.
    const char* namePattern;
    // The value from A and B (B: the second column's value or the constant;
    // unused without a second operand), unrounded.
    double (*value)(double a, double b);
    // The decimals a data-set column keeps (RoundDecimals).
    int decimals;
};

// Every operation, in the order of ArithmeticOp.
std::span<const ArithmeticOperation> ArithmeticOperations();
const ArithmeticOperation& OperationOf(ArithmeticOp op);
// The operation a record code names; nullptr for a code that is not one.
const ArithmeticOperation* OperationForCode(const QString& code);

// The name of the column the operation makes from `a` and `second` (the
// second column's name, or the constant's text).
QString OperationColumnName(const ArithmeticOperation& op, const QString& a, const QString& second);

// The value a data-set column holds for A and B: the missing value when A,
// or B for a second column, is not positive; else the value rounded to
// the operation's decimals.
double DataSetValue(const ArithmeticOperation& op, double a, double b);

}  // namespace kalvora
