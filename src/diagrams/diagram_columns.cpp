#include "diagrams/diagram_columns.h"

#include "dataset/data_set.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/text_record_file.h"

namespace kalvora {

namespace {

QString Latin1(const char* s) { return QString::fromLatin1(s); }

bool Found(int16_t column) { return column != kColumnNotFound; }

// The new name goes to the column lists of the Binary Plot and Triangular
// Plot dialogs (and of the Operation window for FeOtot).
void ListColumn(AppState& st, const QString& name, bool operationWindowToo) {
    emit st.events.columnAdded(name, operationWindowToo ? ColumnLists::All : ColumnLists::PlotDialogs);
}

}  // namespace

QString Derived::Name() const {
    const ArithmeticOperation& o = OperationOf(op);
    return OperationColumnName(o, a, o.second == SecondOperand::Constant ? ConstantText(c) : b);
}

Derived Sum(const char* a, const char* b) { return {ArithmeticOp::Sum, Latin1(a), Latin1(b)}; }
Derived Ratio(const char* a, const char* b) { return {ArithmeticOp::Ratio, Latin1(a), Latin1(b)}; }
Derived DivideBy(const char* a, float c) { return {ArithmeticOp::DividedByConstant, Latin1(a), QString(), c}; }
Derived Times(const char* a, float c) { return {ArithmeticOp::TimesConstant, Latin1(a), QString(), c}; }

// A column derived earlier in this data set (one above the columns loaded)
// that bears the name; 0 when there is none.
int16_t DerivedColumnNamed(const AppState& st, const QString& name) {
    for (int e = st.ElementCount; e > st.ElementCountLoaded && e >= 1; --e)
        if (st.ElementNames[static_cast<size_t>(e)] == name) return static_cast<int16_t>(e);
    return 0;
}

// The values that the data operation gives the column, written into column n.
void RecomputeInPlace(AppState& st, const Derived& d, int16_t n) {
    const ArithmeticOperation& op = OperationOf(d.op);
    const int16_t ca = FindColumn(st, d.a);
    const int16_t cb = op.second == SecondOperand::Column ? FindColumn(st, d.b) : ca;
    const double C = d.c;
    for (int s = 1; s <= st.SampleCount; ++s)
        st.SampleValues(s, n) =
            DataSetValue(op, st.SampleValues(s, ca), op.second == SecondOperand::Constant ? C : st.SampleValues(s, cb));
}

// The column of a derived quantity: the one derived before, computed again,
// or a new one appended and listed.  0 when the operation failed (it said why on p).
int16_t Derive(AppState& st, Prompter& p, const Derived& d) {
    if (const int16_t n = DerivedColumnNamed(st, d.Name())) {
        RecomputeInPlace(st, d, n);
        return n;
    }
    ElabDatiObj(st).Arithmetic(p, d.op, d.a, d.b, d.c);
    if (st.operations.OperationFailed != 0) return 0;
    ListColumn(st, st.ElementNames[static_cast<size_t>(st.ElementCount)], false);
    return st.ElementCount;
}

int NewColumnsFor(const AppState& st, const std::vector<Derived>& derived) {
    int n = 0;
    for (const Derived& d : derived)
        if (!DerivedColumnNamed(st, d.Name())) ++n;
    return n;
}

bool RoomFor(const AppState& st, Prompter& p, int columns) {
    if (st.ElementCount + columns <= kMaxColumns) return true;
    p.Message(QStringLiteral("An Error Occurred: this diagram needs %1 more column(s), but the data set already holds "
                             "%2 of at most %3")
                  .arg(columns)
                  .arg(st.ElementCount)
                  .arg(kMaxColumns),
              MsgButtons::Ok, QStringLiteral("Error"));
    return false;
}

// FeOtot: the column of that name, else one made from FeO and Fe2O3.
bool FeOtotAvailable(const AppState& st) {
    return Found(FindColumn(st, "FeOtot")) || Found(FindColumn(st, "FeO")) || Found(FindColumn(st, "Fe2O3"));
}
int16_t FeOtotColumn(AppState& st, Prompter& p) {
    const int16_t c = FindColumn(st, "FeOtot");
    if (Found(c)) return c;
    ElabDatiObj(st).Feototale(p);
    if (st.operations.OperationFailed != 0) return 0;
    ListColumn(st, st.ElementNames[static_cast<size_t>(st.ElementCount)], true);
    return st.ElementCount;
}

}  // namespace kalvora
