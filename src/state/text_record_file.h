#pragma once
// The one reader and the one writer of every text file of the program.
//
// Files are 8-bit Latin-1 text with CR LF line ends; numbers use the period
// and no thousands separator.
//
// Writing ("record write" and "plain print"):
//   * record write: items separated by commas, texts between double quotes
//     (a quote inside a text is not escaped; callers that must read the file
//     back write a storable form of such texts), numbers as NumberText(),
//     integers as integer text.  A statement either ends the line (CR LF) or continues it
//     (a comma is written and the line stays open).  Long lines are built
//     from continuing statements and an empty ending statement, so they end
//     with ",\r\n".
//   * plain print: texts unchanged, numbers with a blank before them when
//     not negative and one blank after; items after the first start at the
//     next print zone (columns 1, 15, 29, ... every 14 columns); the line
//     ends with CR LF.
//   The writer collects the text in memory.  Commit() writes it through
//   ReplaceFile (platform/file_replace.h): a temporary file beside the
//   target, flushed and renamed over it, so a failure never leaves half a
//   file in place of a good one: on failure the temporary file is removed,
//   the old file stays as it was and the error says why.
//
// Reading ("field read" and "line read"):
//   1. blanks before a field are skipped;
//   2. a field that starts with a double quote is the text up to the next
//      double quote, over line ends; what follows it up to the next comma or
//      line end is skipped; a quote that never closes is an error
//      (TextRecordError), so it cannot swallow the rest of the file;
//   3. any other field is the text up to the next comma or line end; read as
//      a number, a blank also ends it;
//   4. the comma or line end that ends a field is consumed, so a line end
//      right after a comma ends an empty field;
//   5. an empty field reads as 0 into a number and as empty text into text;
//   6. reading past the end of the file throws TextRecordError.
//   A line read takes the rest of the current line without its line end.
//   CR LF, a lone LF and a lone CR all count as a line end.
//   Open() reads only a regular file, with one read: a folder, a FIFO or a
//   device is refused before anything is read, and no failure of the file
//   system escapes it as an exception.  Numbers are parsed straight from the
//   bytes.

#include "state/rounding.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace kalvora {

// The text of a number as the program writes and shows it: the shortest
// text that reads back as exactly the same double (std::to_chars), period as
// decimal separator, E notation where it is shorter ("1e-05").  The data
// grid uses it too, so a value reads back exactly as written and as shown.
QString NumberText(double v);

// The numeric value of the number at the start of a text (leading blanks
// skipped), or 0 when the text does not begin with a number: "2.5abc" is
// 2.5, "x" is 0, "" is 0.
double LeadingNumber(const QString& text);

// A number typed into a box: the whole text, blanks around it aside, is one
// decimal number ("48.5", "-.5", "1E3"); nullopt for anything else ("48,5",
// "4x.5", "8o", an empty box, a number too large for a double).  Every box a
// user types a number into reads it so; files keep their own reading
// (LeadingNumber, the record reader).
std::optional<double> TypedNumber(const QString& text);
// The refusal of such a text: "An Error Occurred: 48,5 is not a number".
QString NotANumberMessage(const QString& text);

// A read error: the end of the file was passed, or a field is not a number
// where a number is needed.  what() names the reason and the line.
class TextRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One item of a write statement.
struct RecordItem {
    enum class Kind { Text, Number, Integer };
    RecordItem(const QString& t) : kind(Kind::Text), text(t) {}
    RecordItem(const char* t) : kind(Kind::Text), text(QString::fromLatin1(t)) {}
    RecordItem(double v) : kind(Kind::Number), number(v) {}
    RecordItem(int v) : kind(Kind::Integer), integer(v) {}
    RecordItem(int16_t v) : kind(Kind::Integer), integer(v) {}
    Kind kind;
    QString text;
    double number = 0;
    long long integer = 0;
};

enum class LineEnd { Continue, End };

class TextRecordWriter {
public:
    // Nothing touches the disk until Commit().
    explicit TextRecordWriter(std::filesystem::path target);
    ~TextRecordWriter();  // an uncommitted writer leaves the disk unchanged
    TextRecordWriter(const TextRecordWriter&) = delete;
    TextRecordWriter& operator=(const TextRecordWriter&) = delete;

    // Record write of one statement.  Record({}, LineEnd::End) writes only
    // CR LF.
    void Record(std::initializer_list<RecordItem> items, LineEnd end);
    void Record(const RecordItem& item, LineEnd end) { Record({item}, end); }
    // The empty ending statement.
    void EndLine() { Record({}, LineEnd::End); }

    // Plain print of one statement (ends the line).
    void Print(std::initializer_list<RecordItem> items);

    // Writes the file (temporary file, then rename into place).  On failure
    // returns false, sets *error to a reason, and leaves any old file intact.
    [[nodiscard]] bool Commit(QString* error = nullptr);

    const std::string& Bytes() const { return bytes_; }
    const std::filesystem::path& Target() const { return target_; }

private:
    std::filesystem::path target_;
    std::string bytes_;
    bool committed_ = false;
};

// The result of a field read into a variable of undetermined type.
struct RecordField {
    QString text;  // the field's text (without quotes)
    bool quoted = false;
    std::optional<double> number;  // set when the unquoted text is a number
    bool empty() const { return !quoted && text.isEmpty(); }
};

// Why Open() failed.
enum class OpenFailure { None, Missing, NotAFile, Unreadable };

class TextRecordReader {
public:
    TextRecordReader() = default;
    // Reads the whole file; false (and *error, a reason naming the path)
    // when it does not exist, is not a regular file or cannot be read.
    [[nodiscard]] bool Open(const std::filesystem::path& path, QString* error = nullptr);
    // Why the last Open() failed (None after a successful one).
    OpenFailure LastOpenFailure() const { return openFailure_; }
    // Reads from bytes already in memory (Latin-1).
    void OpenBytes(std::string bytes);

    // Field reads; each throws TextRecordError past the end of the file.
    QString ReadText();
    double ReadNumber();  // throws also when the field is not a number
    // count field reads into numbers, as count ReadNumber calls (the usual
    // "1.5," field taken in one step).
    void ReadNumbers(double* out, size_t count);
    int16_t ReadInt16();  // ReadNumber rounded half to even; throws outside -32768..32767
    RecordField ReadField();
    void SkipField() { (void)ReadField(); }

    // Line read: the rest of the current line.  Throws at the end of file.
    QString ReadLine();

    // True when nothing is left to read.
    bool AtEnd() const;
    // 1-based number of the line the next read starts on (for messages).
    int LineNumber() const { return line_; }

private:
    enum class FieldMode { Text, Number };
    // A field's bytes among those read (p is null for the empty field that a
    // comma promises at the very end).
    struct Span {
        const char* p;
        size_t n;
        bool quoted;
    };
    Span readSpan(FieldMode mode);
    void finishField();        // consumes the comma or the line end that ends a field
    void finishNumberField();  // the same after a number, which a blank also ends
    void consumeLineEnd();
    void countLineEnds(size_t from, size_t to);
    bool atLineEnd() const;
    [[noreturn]] void fail(const char* what) const;

    void setBytes(size_t size);
    // The bytes read, size_ of them (found anew at each use, so that a
    // moved reader reads its own).
    const char* bytes() const { return file_ ? file_.get() : text_.data(); }

    std::unique_ptr<char[]> file_;  // the bytes of an opened file
    std::string text_;              // or those given to OpenBytes
    size_t size_ = 0;
    size_t pos_ = 0;
    int line_ = 1;
    bool afterComma_ = false;  // the last field ended with a comma
    OpenFailure openFailure_ = OpenFailure::None;
};

}  // namespace kalvora
