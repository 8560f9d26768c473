// Operation records of derived columns and their replay on model rows.

#include "operations/elab_dati.h"

#include "platform/prompter.h"
#include "state/number_format.h"
#include "state/single_range.h"
#include "state/text_record_file.h"

#include <cmath>
#include <string>
#include <system_error>

namespace kalvora {

namespace {

const QString kElaborationFailed = QStringLiteral("An Error Occurred During Data Elaboration");

// Tells whether the second field of a record is a plain number and not a column number. An unknown
// code counts as not constant.
bool IsConstantCode(const QString& code) {
    const ArithmeticOperation* op = OperationForCode(code);
    return op && op->second == SecondOperand::Constant;
}

}  // namespace

// The file name starts with a blank: column 12 gives " 12.txt". Writing, reading and removing all
// build the path here, so the three cannot drift apart.
std::filesystem::path OperationRecordPath(const AppState& state, int n) {
    return state.DataFolder() / (" " + std::to_string(n) + ".txt");
}

// Writes three lines whose order readRecord depends on: first operand column, second operand,
// operation code. The second is a column number or a constant, which only the code can tell.
// numcolF, the column that was made, appears in the file name alone. A failed commit is reported
// to the user but not returned to the caller.
void ElabDati::RegistraOperazione(Prompter& prompter, int16_t numcolA, double numcolB, int16_t numcolF,
                                  const QString& operaz) {
    TextRecordWriter w(OperationRecordPath(s_, numcolF));
    w.Record(RecordItem(static_cast<int>(numcolA)), LineEnd::End);
    w.Record(RecordItem(numcolB), LineEnd::End);
    w.Record(RecordItem(operaz), LineEnd::End);
    QString error;
    if (!w.Commit(&error)) errorMessage(prompter, kElaborationFailed + QStringLiteral(": ") + error);
}

void ElabDati::RemoveOperationRecords() {
    // Every possible column number is tried, so no list of existing records is needed.
    for (int n = 1; n <= kMaxColumns; ++n) {
        std::error_code ec;
        // This form reports errors through ec instead of throwing, so a file that is absent or
        // cannot be deleted does not stop the loop.
        std::filesystem::remove(OperationRecordPath(s_, n), ec);
    }
}

// ------------------------------------------------------ reading records --

namespace {

// Thrown by readRecord at any depth and caught once in RecuperoXY, which clears the recipes and
// shows the reason.
struct RecordRefusal {
    QString reason;
};

}  // namespace

// Appends the three fields of one record to list. Refusals leave by exception, so true is the only
// value returned. The fields are collected first and pushed last, so a refused record adds nothing
// to the list.
bool ElabDati::readRecord(int16_t column, std::vector<QString>& list) {
    // The range is tested before the name is looked up; a number outside it is shown as a number
    // in the message.
    const QString name = (column >= 1 && column <= kMaxColumns) ? s_.ElementNames[column] : QString::number(column);
    TextRecordReader r;
    if (column < 1 || column > kMaxColumns || !r.Open(OperationRecordPath(s_, column))) {
        throw RecordRefusal{
            QStringLiteral("the column \"%1\" was not made by an operation that a model can repeat").arg(name)};
    }
    QString fields[3];
    try {
        for (QString& f : fields) f = r.ReadField().text;
    } catch (const TextRecordError&) {
        throw RecordRefusal{QStringLiteral("the operation record of the column \"%1\" is incomplete").arg(name)};
    }
    if (fields[2] == QLatin1String("m"))
        throw RecordRefusal{QStringLiteral("a model cannot repeat the molar column \"%1\"").arg(name)};
    for (QString& f : fields) list.push_back(f);
    return true;
}

// Builds the replay recipes for the two axis columns a and da. For a derived column it gathers its
// record, those of its operands and those of their operands, then stores the fields in reverse so
// that deeper steps come first. It also collects the loaded elements the recipes start from. On
// refusal both lengths and the element count are 0 and the result is false.
bool ElabDati::RecuperoXY(Prompter& prompter, int16_t a, int16_t da) {
    ModelReplayState& m = s_.operations.models;
    const int loaded = s_.ElementCountLoaded;
    // Loaded columns are numbered 1 to loaded; a higher number is a column made by an operation,
    // which has a record to read.
    auto derived = [loaded](const QString& text) { return LeadingNumber(text) > loaded; };
    auto column = [](const QString& text) { return static_cast<int16_t>(LeadingNumber(text)); };

    auto readAxis = [&](int16_t col, std::vector<QString>& list) {
        if (col <= loaded) {
            // A loaded column needs no step, but its list still has three fields, the same shape
            // as a record.
            list = {QString::number(col), QString(), QString()};
            return;
        }
        readRecord(col, list);
        const QString a1 = list[0], b1 = list[1], code1 = list[2];
        std::vector<QString> level2a, level2b;
        if (derived(a1)) readRecord(column(a1), level2a);
        // A constant must not be followed as a column: with 10 loaded columns, a constant of 25
        // would otherwise look like derived column 25.
        if (!IsConstantCode(code1) && derived(b1)) readRecord(column(b1), level2b);
        list.insert(list.end(), level2a.begin(), level2a.end());
        list.insert(list.end(), level2b.begin(), level2b.end());
        // Third-level records go to the end of list, behind both second-level ones, so the
        // reversal puts them first. At most 1 + 2 + 4 = 7 records are read, which makes 21 fields.
        for (const std::vector<QString>* r2 : {&level2a, &level2b}) {
            if (r2->empty()) continue;
            const QString a2 = (*r2)[0], b2 = (*r2)[1], code2 = (*r2)[2];
            if (derived(a2)) readRecord(column(a2), list);
            if (!IsConstantCode(code2) && derived(b2)) readRecord(column(b2), list);
        }
    };

    std::vector<QString> xl, yl;
    // Used on each refusal, so that no part of a recipe is left behind for a replay.
    auto clear = [&m] {
        m.XRecipeLength = 0;
        m.YRecipeLength = 0;
        m.ModelElementCount = 0;
    };
    try {
        readAxis(a, xl);
        readAxis(da, yl);
    } catch (const RecordRefusal& refusal) {
        clear();
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": ") + refusal.reason);
        return false;
    }

    // Reset once for both axes: an element used by x and y is listed a single time.
    m.ModelElementCount = 0;
    auto build = [&](const std::vector<QString>& list, std::vector<QString>& recipe, int16_t& length) {
        const int len = static_cast<int>(list.size());
        for (int i = len - 1; i >= 0; --i) {
            // Recipes count from 1. With one record of three fields, i = 2, 1, 0 fills entries 1,
            // 2, 3, so the order becomes code, second operand, first operand.
            recipe[static_cast<size_t>(len - i)] = list[static_cast<size_t>(i)];
            const double v = LeadingNumber(list[static_cast<size_t>(i)]);
            // Derived columns are passed over because their rows are made during the replay.
            if (v < 1 || v > loaded) continue;
            // The field just before a constant code is the constant itself, so it names no element
            // even when its value lies within the loaded columns.
            if (i + 1 < len && IsConstantCode(list[static_cast<size_t>(i + 1)])) continue;
            const QString& name = s_.ElementNames[static_cast<int>(v)];
            bool listed = false;
            for (int r = 1; r <= m.ModelElementCount; ++r)
                if (m.ModelElementNames[static_cast<size_t>(r)] == name) listed = true;
            if (!listed && m.ModelElementCount < kMaxModelElementNames)
                m.ModelElementNames[static_cast<size_t>(++m.ModelElementCount)] = name;
        }
        length = static_cast<int16_t>(len);
    };
    build(xl, m.XRecipe, m.XRecipeLength);
    build(yl, m.YRecipe, m.YRecipeLength);

    // Every plain row and every replayed step needs a model row.
    const int steps =
        (a > loaded ? static_cast<int>(xl.size() / 3) : 0) + (da > loaded ? static_cast<int>(yl.size() / 3) : 0);
    // Three fields make one step, while a loaded column makes none although its list has three
    // fields. An axis with six fields beside a loaded one adds 2 steps; with 3 listed elements
    // that asks for 5 rows.
    if (m.ModelElementCount + steps > kMaxModelRows) {
        // Taken before clear() sets the element count to 0, as the message needs it.
        const int needed = m.ModelElementCount + steps;
        clear();
        errorMessage(prompter,
                     kElaborationFailed + QStringLiteral(": the axes of this graph need %1 model rows, more than the "
                                                         "%2 a model holds")
                                              .arg(needed)
                                              .arg(kMaxModelRows));
        return false;
    }
    return true;
}

// ------------------------------------------------------------- replay --

int ElabDati::modelRowOf(int column, bool* found) const {
    const ModelReplayState& m = s_.operations.models;
    *found = false;
    // Rows are matched by element name and the first match wins. Without a match the column number
    // comes back unchanged, and it can look like a row number, so callers must test *found.
    if (column < 1 || column > kMaxColumns) return column;
    for (int i = 1; i <= m.ModelElementCount; ++i)
        if (m.ModelElementNames[static_cast<size_t>(i)] == s_.ElementNames[column]) {
            *found = true;
            return i;
        }
    return column;
}

// Replays one recorded step by the kind of its second operand. a and b are copies, so the row
// numbers that the replay functions write back end here in ia and ib.
bool ElabDati::ModOperazione(Prompter& prompter, double a, double b, const QString& c) {
    const ArithmeticOperation* op = OperationForCode(c);
    // A code that stands for no operation adds no row and still counts as success.
    if (!op) return true;
    // A recorded column number is taken whole; one beyond the int range (an
    // edited record) names no column, so it has no model row.
    const auto column = [&](double v, int& into) {
        // Converting a double outside the int range is undefined, hence the test first. The bounds
        // lie one beyond the int limits because the cast drops the fraction: 2147483647.5 still
        // becomes 2147483647. A NaN fails both comparisons and is refused.
        if (v > -2147483649.0 && v < 2147483648.0) {
            into = static_cast<int>(v);
            return true;
        }
        errorMessage(prompter,
                     kElaborationFailed + QStringLiteral(": the model has no row for \"%1\"").arg(GeneralText(v)));
        return false;
    };
    int ia = 0;
    if (!column(a, ia)) return false;
    int ib = 0;
    switch (op->second) {
    case SecondOperand::Column: return column(b, ib) && replayTwo(prompter, ia, ib, *op);
    // b goes on as a double, since a constant may have a fraction.
    case SecondOperand::Constant: return replayConstant(prompter, ia, b, *op);
    case SecondOperand::None: return replayOne(prompter, ia, *op);
    }
    return true;
}

namespace {

// Tested before a step raises the element count, so the new row number stays within kMaxModelRows.
bool RowsFull(const ModelReplayState& m) { return m.ModelElementCount >= kMaxModelRows; }

}  // namespace

// Turns a failed lookup into a message. On false, row holds the column number and must not be used
// as a row.
bool ElabDati::operandRow(Prompter& prompter, int column, int& row) {
    bool found = false;
    row = modelRowOf(column, &found);
    if (found) return true;
    errorMessage(prompter,
                 kElaborationFailed + QStringLiteral(": the model has no row for \"%1\"")
                                          .arg(column >= 1 && column <= kMaxColumns ? s_.ElementNames[column]
                                                                                    : QString::number(column)));
    return false;
}

// The model rows hold no missing values: a sum, difference, product or
// quotient of two rows, a square and a multiple are taken of every value as
// it stands, a reciprocal and a square root give the missing value for a
// value that is not positive.  The rows keep the unrounded result; the
// model files round it to the model's decimals when they are written.
bool ElabDati::replayTwo(Prompter& prompter, int& a, int& b, const ArithmeticOperation& op) {
    ModelReplayState& m = s_.operations.models;
    int ra = 0;
    if (!operandRow(prompter, a, ra)) return false;
    int rb = 0;
    if (!operandRow(prompter, b, rb)) return false;
    if (RowsFull(m)) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": the model rows are full"));
        return false;
    }
    // The whole divisor row is searched before a row is added, so a refusal leaves the element
    // count and the results as they were.
    if (op.op == ArithmeticOp::Ratio) {
        for (int k = 1; k <= m.ModelStepCount; ++k)
            if (m.ModelResults(k, rb) == 0) {
                message(prompter, QStringLiteral("An Error Occurred: division by Zero"), kProgramTitle);
                a = ra;
                b = rb;
                return false;
            }
    }
    // The result goes into a fresh row behind the existing ones, so neither operand row is
    // overwritten.
    const int n = ++m.ModelElementCount;
    for (int k = 1; k <= m.ModelStepCount; ++k)
        m.ModelResults(k, n) = op.value(m.ModelResults(k, ra), m.ModelResults(k, rb));
    // The name is more than a label: modelRowOf finds this row for a later step only if it equals
    // the element name of the derived column.
    m.ModelElementNames[static_cast<size_t>(n)] = OperationColumnName(op, m.ModelElementNames[static_cast<size_t>(ra)],
                                                                      m.ModelElementNames[static_cast<size_t>(rb)]);
    // a and b came in as column numbers and go back as model rows.
    a = ra;
    b = rb;
    return true;
}

bool ElabDati::replayConstant(Prompter& prompter, int& a, double b, const ArithmeticOperation& op) {
    ModelReplayState& m = s_.operations.models;
    int ra = 0;
    if (!operandRow(prompter, a, ra)) return false;
    // A zero constant would spoil every value of the row, so it is refused before the row is
    // added.
    if (op.op == ArithmeticOp::DividedByConstant && b == 0) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": division by a constant C of 0"));
        return false;
    }
    // The constant was recorded in single precision; an edited record may
    // hold more.
    if (!FitsSingle(b)) {
        errorMessage(prompter,
                     kElaborationFailed + QStringLiteral(": the recorded constant C: ") + BeyondSingleText(b));
        return false;
    }
    if (RowsFull(m)) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": the model rows are full"));
        return false;
    }
    const int n = ++m.ModelElementCount;
    for (int k = 1; k <= m.ModelStepCount; ++k) m.ModelResults(k, n) = op.value(m.ModelResults(k, ra), b);
    // A multiple names its row trimmed, a quotient as it stands.
    const QString& name = m.ModelElementNames[static_cast<size_t>(ra)];
    // The cast to float relies on the FitsSingle test above, since a double beyond the float range
    // cannot be converted with a defined result.
    m.ModelElementNames[static_cast<size_t>(n)] = OperationColumnName(
        op, op.op == ArithmeticOp::TimesConstant ? name.trimmed() : name, ConstantText(static_cast<float>(b)));
    a = ra;
    return true;
}

bool ElabDati::replayOne(Prompter& prompter, int& a, const ArithmeticOperation& op) {
    ModelReplayState& m = s_.operations.models;
    int ra = 0;
    if (!operandRow(prompter, a, ra)) return false;
    if (RowsFull(m)) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": the model rows are full"));
        return false;
    }
    const int n = ++m.ModelElementCount;
    // Tells the square apart from the other one-operand operations: -4 has a square of 16, but no
    // square root.
    const bool positiveOnly = op.op != ArithmeticOp::Square;
    for (int k = 1; k <= m.ModelStepCount; ++k) {
        const double A = m.ModelResults(k, ra);
        // A value of 0 under a reciprocal gives the missing value for that step alone, whereas a
        // zero divisor in replayTwo refuses the whole operation. The 0 passed to op.value only
        // fills the place of the absent second operand.
        m.ModelResults(k, n) = positiveOnly && A <= 0 ? kMissingValue : op.value(A, 0);
    }
    m.ModelElementNames[static_cast<size_t>(n)] =
        OperationColumnName(op, m.ModelElementNames[static_cast<size_t>(ra)], {});
    a = ra;
    return true;
}

// The functions from here on each fix one operation and pass the rest to the shared replay code.
// With two operands, a and b enter as column numbers and hold model rows after success.
bool ElabDati::ModAddizione(Prompter& prompter, int& a, int& b) {
    return replayTwo(prompter, a, b, OperationOf(ArithmeticOp::Sum));
}
bool ElabDati::ModSottrazione(Prompter& prompter, int& a, int& b) {
    return replayTwo(prompter, a, b, OperationOf(ArithmeticOp::Difference));
}
bool ElabDati::ModProdotto(Prompter& prompter, int& a, int& b) {
    return replayTwo(prompter, a, b, OperationOf(ArithmeticOp::Product));
}
bool ElabDati::ModDivisione(Prompter& prompter, int& a, int& b) {
    return replayTwo(prompter, a, b, OperationOf(ArithmeticOp::Ratio));
}
// Here b is the constant itself, passed by value, so only a is turned into a row number.
bool ElabDati::ModAxConst(Prompter& prompter, int& a, double b) {
    return replayConstant(prompter, a, b, OperationOf(ArithmeticOp::TimesConstant));
}
bool ElabDati::ModASuConst(Prompter& prompter, int& a, double b) {
    return replayConstant(prompter, a, b, OperationOf(ArithmeticOp::DividedByConstant));
}
// With a single operand there is no b, and a is again replaced by its row on success.
bool ElabDati::ModUnoSuA(Prompter& prompter, int& a) {
    return replayOne(prompter, a, OperationOf(ArithmeticOp::Reciprocal));
}
bool ElabDati::ModAxA(Prompter& prompter, int& a) { return replayOne(prompter, a, OperationOf(ArithmeticOp::Square)); }
bool ElabDati::ModSQRA(Prompter& prompter, int& a) {
    return replayOne(prompter, a, OperationOf(ArithmeticOp::SquareRoot));
}

}  // namespace kalvora
