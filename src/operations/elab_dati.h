#pragma once
// The data-operations object: derived columns (arithmetic, geochemical,
// unit conversions), the column picker's captions and routing, the axis data
// files and their statistics, the operation records and their replay on
// model rows, and the sample filters.  One instance per program state,
// reached through ElabDatiObj(state).
//
// A derived-column operation checks everything it needs first (its input
// columns, room for its column(s)), computes the whole column into a scratch
// column, and appends it only when nothing went wrong: an operation either
// appends its column(s) complete and named, or changes nothing.  Each
// answers true when it appended its column(s) (the new column is the last
// one, ElementCount), false after its message when it appended nothing.

#include "state/arithmetic_operations.h"
#include "state/app_state.h"
#include "state/decimal_rounding.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kalvora {

// The form name of the column picker (ColumnPickerWindow), whose captions
// these operations set and which a pick hides.
inline constexpr char kColumnPickerForm[] = "Form13";

class Prompter;

// The five fields of one axis of the graph options dialog, as AutoAxisRange
// computes them.
struct AxisRangeFields {
    double maximum = 0;
    int topExponent = 0;
    double minimum = 0;
    int bottomExponent = 0;
    double step = 0;
};

enum class AxisKind { X, Y };

class ElabDati {
public:
    explicit ElabDati(AppState& state);
    ElabDati(const ElabDati&) = delete;
    ElabDati& operator=(const ElabDati&) = delete;

    // Every operation that can fail shows its message boxes on the prompter
    // the caller passes in; the object keeps none between calls.

    // ---- the frame ----
    // Appends a data-grid column at the right end showing column num.
    void InserisciTabella(int16_t num);
    // Appends values computed elsewhere (index s, 1..SampleCount) as column
    // ElementCount + 1 named `name`, through the check every derived column
    // passes: a value that is not finite gives no column and the message
    // "An Error Occurred During Data Elaboration: a value of <name> is not a
    // finite number", and 0.  Else the new column's number.  Room for the
    // column is the caller's to check; its grid column and list entries too.
    int16_t AppendValues(Prompter& prompter, const std::vector<double>& values, const QString& name);

    // ---- arithmetic ----
    // The column of one arithmetic operation on column a and column b or
    // the constant c (whichever the operation takes), recorded for replay.
    [[nodiscard]] bool Arithmetic(Prompter& prompter, ArithmeticOp op, const QString& a, const QString& b = {},
                                  float c = 0);
    [[nodiscard]] bool Addizione(Prompter& prompter, const QString& a, const QString& b);
    [[nodiscard]] bool Sottrazione(Prompter& prompter, const QString& a, const QString& b);
    [[nodiscard]] bool prodotto(Prompter& prompter, const QString& a, const QString& b);
    [[nodiscard]] bool Divisione(Prompter& prompter, const QString& a, const QString& b);
    [[nodiscard]] bool AxConst(Prompter& prompter, const QString& a, float c);
    [[nodiscard]] bool AsuConst(Prompter& prompter, const QString& a, float c);
    [[nodiscard]] bool UnoSuA(Prompter& prompter, const QString& a);
    [[nodiscard]] bool AxA(Prompter& prompter, const QString& a);
    [[nodiscard]] bool SqrA(Prompter& prompter, const QString& a);

    // ---- geochemical ----
    [[nodiscard]] bool Feototale(Prompter& prompter);
    [[nodiscard]] bool ASI(Prompter& prompter);
    [[nodiscard]] bool LarsenIndex(Prompter& prompter);
    [[nodiscard]] bool SolIndex(Prompter& prompter);
    [[nodiscard]] bool FeMgRatio(Prompter& prompter);
    [[nodiscard]] bool MgNumber(Prompter& prompter);
    [[nodiscard]] bool MgNumber1(Prompter& prompter);
    // The molar columns of the oxides present; true also when no column is
    // an oxide of the table (nothing to convert, no message).
    [[nodiscard]] bool molar(Prompter& prompter);
    void AggiungiTabella() {}

    // ---- unit conversions ----
    // c names the oxide column by name or by number; a matching name is
    // replaced by the column's number.  a receives the new column's symbol.
    [[nodiscard]] bool ConvertiPPM(Prompter& prompter, QString& a, QString& c);
    [[nodiscard]] bool ConvertiPerWt(Prompter& prompter, const QString& c);

    // ---- the column picker ----
    void ResettaForm13();
    void InserisciInForm13Start();
    void InserisciInForm13(int16_t id);
    // The pick of button id (0..99): writes the column's name where
    // ElementPickerTarget says, then hides the picker.
    void form13_Selezione(int id);

    // ---- axis data files and statistics ----
    // Writes data/datiinput.txt, datiinputx.txt and datiinputy.txt; false
    // (after its message) when a column is missing or a file cannot be written.
    bool SalvaABCamp(Prompter& prompter, const QString& a, const QString& b);
    // Each sets StatResult and returns true, or shows its message and keeps
    // StatResult when the file cannot be read or holds too few values.
    bool Max(Prompter& prompter, const std::filesystem::path& path);
    bool Min(Prompter& prompter, const std::filesystem::path& path);
    bool Media(Prompter& prompter, const std::filesystem::path& path);
    bool Var(Prompter& prompter, const std::filesystem::path& path);
    bool stdDev(Prompter& prompter, const std::filesystem::path& path);
    bool RegA(Prompter& prompter, const std::filesystem::path& path);
    bool RegB(Prompter& prompter, const std::filesystem::path& path);
    bool CoeffCorr(Prompter& prompter, const std::filesystem::path& path);
    // The range of one axis of the graph options dialog whose X and Y lists
    // hold xName and yName.  Empty when the axis files could not be written
    // (SalvaABCamp has said why), cannot be read, or no sample qualifies: the
    // dialog's fields then stay as they are.
    std::optional<AxisRangeFields> AutoAxisRange(Prompter& prompter, const QString& xName, const QString& yName,
                                                 AxisKind axis);

    // ---- operation records and their replay ----
    void RegistraOperazione(Prompter& prompter, int16_t numcolA, double numcolB, int16_t numcolF,
                            const QString& operaz);
    // Builds the axis recipes and the model element list for a graph with
    // X column a and Y column da.  False (after a message, with the recipes
    // and the element list cleared) when a record is missing, an axis is a
    // molar column, or more model rows are needed than a model holds.
    bool RecuperoXY(Prompter& prompter, int16_t a, int16_t da);
    // One replay step; false (after a message) when the model run must stop:
    // an operand has no model row, the model rows are full, or the step
    // itself failed (a division by zero).  Codes without a replay do nothing.
    // a is the first column, b the second column or the constant, as the
    // record holds them.
    bool ModOperazione(Prompter& prompter, double a, double b, const QString& c);
    bool ModAddizione(Prompter& prompter, int& a, int& b);
    bool ModSottrazione(Prompter& prompter, int& a, int& b);
    bool ModProdotto(Prompter& prompter, int& a, int& b);
    bool ModDivisione(Prompter& prompter, int& a, int& b);
    bool ModAxConst(Prompter& prompter, int& a, double b);
    bool ModASuConst(Prompter& prompter, int& a, double b);
    bool ModUnoSuA(Prompter& prompter, int& a);
    bool ModAxA(Prompter& prompter, int& a);
    bool ModSQRA(Prompter& prompter, int& a);
    // Removes the record files data/ 1.txt .. data/ 100.txt (a new data set
    // starts without records, so no old record describes a new column).
    void RemoveOperationRecords();

    // ---- sample filters ----
    // Recomputes SampleFilterPass from the filter list.  False (after a
    // message, with every flag as it was) when a condition names no loaded
    // column.
    bool Filtri(Prompter& prompter);

private:
    using ValueFn = std::function<double(int s)>;

    void message(Prompter& prompter, const QString& text, const QString& title);
    void errorMessage(Prompter& prompter, const QString& text) { message(prompter, text, QStringLiteral("Error")); }
    // "I'm not able to identify the necessary species"; answers false.
    bool speciesMissing(Prompter& prompter);
    bool roomFor(Prompter& prompter, int columns);
    // Computes fn for samples 1..SampleCount into a scratch column; fn
    // returns the missing value or the unrounded value, which is rounded to
    // `decimals` (negative: kept as it is).  Empty when a value, rounded, is
    // no finite number (NaN, an infinity): the operation failed.
    std::optional<std::vector<double>> compute(const ValueFn& fn, int decimals);
    // Appends the result of an operation as column ElementCount + 1 and
    // returns its number; a result that is empty (a value was not finite)
    // gives no column and the message, and returns 0.
    int16_t append(Prompter& prompter, const std::optional<std::vector<double>>& result, const QString& name);
    // FeOtot on demand for the indices: the column, or 101.
    int16_t feoTotOnDemand(Prompter& prompter);
    void listColumn(const QString& name);
    bool readRecord(int16_t column, std::vector<QString>& list);
    bool replayTwo(Prompter& prompter, int& a, int& b, const ArithmeticOperation& op);
    bool replayConstant(Prompter& prompter, int& a, double b, const ArithmeticOperation& op);
    bool replayOne(Prompter& prompter, int& a, const ArithmeticOperation& op);
    int modelRowOf(int column, bool* found) const;
    bool operandRow(Prompter& prompter, int column, int& row);
    bool readValues(Prompter& prompter, const std::filesystem::path& path, std::vector<double>& values, bool pairs);

    AppState& s_;
};

ElabDati& ElabDatiObj(AppState& state);

// ---- texts and roundings of derived values ----
// (RoundDecimals, the rounding of a stored value, is in state/decimal_rounding.h.)

// The constant C as a derived column's name writes it: at most 7
// significant digits, no trailing zeros, no 0 before the point of a value
// below 1, exponent form for the very large and the very small:
// 0.5 -> ".5", 100 -> "100", 2.5 -> "2.5", 1e-5 -> "1E-05".
QString ConstantText(float c);
// The path of the operation record of column n: data/" <n>.txt".
std::filesystem::path OperationRecordPath(const AppState& state, int n);

// ---- the column picker's place ----
// Moves an opening place (twips) left, then up, in steps of 20 until the
// picker lies within the main window's width and height.
void PlacePicker(int& left, int& top, int pickerWidth, int pickerHeight, int mainWidth, int mainHeight);

// ---- chondrite tables of the REE buttons ----
// The texts of the Operation window's chondrite list, in order.
QStringList ChondriteTableNames();
// The table file a text of that list names; empty for any other text.
std::optional<std::filesystem::path> ChondriteTableFile(const AppState& state, const QString& text);
// The total of the rare earths of every sample, as a new column "TotREE"
// (gaps filled from the normalised values, Pm never counted).  The table
// of `tableText` gives the reference values, Boynton's where it has none
// (with a message saying so).  False, with nothing appended, when the text
// names no table, the table cannot be read, the REE values cannot be had
// (state.operations.reeSampleValues), no column is free, or a total is
// not a finite number (the derived columns' message).
[[nodiscard]] bool AppendTotalRee(AppState& state, Prompter& prompter, const QString& tableText);

// ---- the seven column lists ----
// Appends name to every column list of the program (the plot dialogs' and
// the Operation window's).
void ListColumnEverywhere(AppState& state, const QString& name);
// Empties the column lists and fills them with ElementNames(1..ElementCount).
void RefillColumnLists(AppState& state);

}  // namespace kalvora
