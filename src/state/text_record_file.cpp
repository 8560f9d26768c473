#include "state/text_record_file.h"

#include "platform/file_check.h"
#include "platform/error_result.h"
#include "platform/file_replace.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace kalvora {

// ---------------------------------------------------------------- numbers

QString NumberText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

namespace {

// Length of the longest prefix of [p, end) that is a decimal number
// (optional sign, digits with an optional period, optional exponent);
// 0 when there is none.
size_t NumberPrefixLength(const char* p, const char* end) {
    const char* q = p;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    const char* digitsStart = q;
    bool digits = false;
    while (q < end && *q >= '0' && *q <= '9') ++q, digits = true;
    if (q < end && *q == '.') {
        ++q;
        while (q < end && *q >= '0' && *q <= '9') ++q, digits = true;
    }
    if (!digits) return 0;
    (void)digitsStart;
    if (q < end && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e < end && (*e == '+' || *e == '-')) ++e;
        if (e < end && *e >= '0' && *e <= '9') {
            while (e < end && *e >= '0' && *e <= '9') ++e;
            q = e;
        }
    }
    return static_cast<size_t>(q - p);
}

// Converts exactly the number text [p, p + n) (as NumberPrefixLength found).
// A number too large for a double has no value (nullopt): it could not be
// shown, nor written back as the number it was.  One too small to tell
// from 0 reads as the nearest double (0 or a denormal).
std::optional<double> ParseNumber(const char* p, size_t n) {
    if (n > 0 && *p == '+') ++p, --n;
    double v = 0;
    const auto r = std::from_chars(p, p + n, v);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves v alone on overflow and underflow; strtod gives
        // +-HUGE_VAL or the nearest small value.
        v = std::strtod(std::string(p, n).c_str(), nullptr);
    }
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

double LeadingNumber(const QString& text) {
    // The characters of a number are ASCII: copy them into a small buffer
    // (a grid cell's text is short), converting nothing else.
    char buf[64];
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    size_t k = 0;
    for (; i < n && k < sizeof buf; ++i, ++k) {
        const char16_t u = text[i].unicode();
        if (u > 0x7F) break;
        buf[k] = static_cast<char>(u);
    }
    if (k == sizeof buf && i < n) {
        // A longer run of ASCII: take the whole text.
        const QByteArray b = text.toLatin1();
        const char* p = b.constData();
        const char* end = p + b.size();
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        const size_t len = NumberPrefixLength(p, end);
        return len ? ParseNumber(p, len).value_or(0.0) : 0.0;
    }
    const size_t len = NumberPrefixLength(buf, buf + k);
    return len ? ParseNumber(buf, len).value_or(0.0) : 0.0;
}

std::optional<double> TypedNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (c.unicode() > 0x7F) return std::nullopt;
    const QByteArray b = t.toLatin1();
    const char* p = b.constData();
    const size_t len = NumberPrefixLength(p, p + b.size());
    if (len == 0 || len != static_cast<size_t>(b.size())) return std::nullopt;
    return ParseNumber(p, len);
}

QString NotANumberMessage(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QStringLiteral("An Error Occurred: an empty box is not a number");
    return QStringLiteral("An Error Occurred: ") + t + QStringLiteral(" is not a number");
}

// ---------------------------------------------------------------- writer

namespace {

// Latin-1 bytes of the text, '?' for a character outside Latin-1 (as
// QString::toLatin1 gives), without a temporary array.
void AppendLatin1(std::string& out, const QString& s) {
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(s.size()));
    char* d = out.data() + at;
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        *d++ = u > 0xFF ? '?' : static_cast<char>(u);
    }
}

// A number or integer item's text, formatted straight into the output.
void AppendItemText(std::string& out, const RecordItem& item) {
    char buf[64];
    std::to_chars_result r{buf, std::errc()};
    switch (item.kind) {
    case RecordItem::Kind::Number: r = std::to_chars(buf, buf + sizeof buf, item.number); break;
    case RecordItem::Kind::Integer: r = std::to_chars(buf, buf + sizeof buf, item.integer); break;
    case RecordItem::Kind::Text: break;
    }
    out.append(buf, static_cast<size_t>(r.ptr - buf));
}

}  // namespace

TextRecordWriter::TextRecordWriter(std::filesystem::path target) : target_(std::move(target)) {}

TextRecordWriter::~TextRecordWriter() = default;

void TextRecordWriter::Record(std::initializer_list<RecordItem> items, LineEnd end) {
    bool first = true;
    for (const RecordItem& item : items) {
        if (!first) bytes_ += ',';
        first = false;
        if (item.kind == RecordItem::Kind::Text) {
            bytes_ += '"';
            AppendLatin1(bytes_, item.text);
            bytes_ += '"';
        } else {
            AppendItemText(bytes_, item);
        }
    }
    if (end == LineEnd::End) {
        bytes_ += "\r\n";
    } else if (items.size() > 0) {
        bytes_ += ',';
    }
}

void TextRecordWriter::Print(std::initializer_list<RecordItem> items) {
    constexpr size_t kZone = 14;
    const size_t lineStart = bytes_.size();
    bool first = true;
    for (const RecordItem& item : items) {
        if (!first) {
            const size_t col = bytes_.size() - lineStart;
            const size_t next = (col / kZone + 1) * kZone;
            bytes_.append(next - col, ' ');
        }
        first = false;
        if (item.kind == RecordItem::Kind::Text) {
            AppendLatin1(bytes_, item.text);
        } else {
            const bool negative = item.kind == RecordItem::Kind::Number ? std::signbit(item.number) && item.number != 0
                                                                        : item.integer < 0;
            if (!negative) bytes_ += ' ';
            AppendItemText(bytes_, item);
            bytes_ += ' ';
        }
    }
    bytes_ += "\r\n";
}

bool TextRecordWriter::Commit(QString* error) {
    if (committed_) return Failed(error, QStringLiteral("file already written"));
    if (!ReplaceFile(target_, bytes_, error)) return false;
    committed_ = true;
    return true;
}

// ---------------------------------------------------------------- reader

namespace {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool EndsField(char c) { return c == ',' || c == '\r' || c == '\n'; }

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

bool TextRecordReader::Open(const std::filesystem::path& path, QString* error) {
    openFailure_ = OpenFailure::None;
    auto refuse = [&](OpenFailure kind, const QString& why) {
        openFailure_ = kind;
        return Failed(error, why);
    };
    namespace fs = std::filesystem;
    try {
        // Only a regular file within the bound is read: a folder would fail
        // part way, a FIFO would wait for a writer and a device could never
        // end.
        if (const FileCheck c = CheckRegularFile(path); !c)
            return refuse(c.problem == FileProblem::Missing ? OpenFailure::Missing : OpenFailure::NotAFile, c.why);

        // Non-blocking, so that a path swapped for a FIFO after the check
        // cannot hang the open; the descriptor is checked once more.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            return refuse(OpenFailure::Unreadable, QStringLiteral("cannot open %1: %2").arg(PathText(path), why));
        }
        struct stat sb {};
        if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode) || static_cast<std::size_t>(sb.st_size) > kMaxFileBytes) {
            ::close(fd);
            return refuse(
                OpenFailure::NotAFile,
                QStringLiteral("%1 is not a regular file within the size a file may have").arg(PathText(path)));
        }
        // One read of the size the file has, into a buffer that is not
        // cleared first; a file that grew meanwhile is read on to its end.
        size_t capacity = static_cast<size_t>(sb.st_size) + 1;
        auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
        size_t got = 0;
        for (;;) {
            if (got == capacity) {
                if (capacity > kMaxFileBytes) {
                    ::close(fd);
                    return refuse(OpenFailure::NotAFile,
                                  QStringLiteral("%1 grew beyond the size a file may have").arg(PathText(path)));
                }
                auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
                std::memcpy(larger.get(), buffer.get(), got);
                buffer = std::move(larger);
                capacity *= 2;
            }
            const ssize_t r = ::read(fd, buffer.get() + got, capacity - got);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                const QString why = QString::fromLocal8Bit(std::strerror(errno));
                ::close(fd);
                return refuse(OpenFailure::Unreadable, QStringLiteral("cannot read %1: %2").arg(PathText(path), why));
            }
            if (r == 0) break;
            got += static_cast<size_t>(r);
        }
        ::close(fd);
        text_.clear();
        file_ = std::move(buffer);
        setBytes(got);
        return true;
    } catch (const std::exception& e) {
        return refuse(OpenFailure::Unreadable,
                      QStringLiteral("cannot read %1: %2").arg(PathText(path), QString::fromLocal8Bit(e.what())));
    }
}

void TextRecordReader::OpenBytes(std::string bytes) {
    file_.reset();
    text_ = std::move(bytes);
    setBytes(text_.size());
}

void TextRecordReader::setBytes(size_t size) {
    size_ = size;
    pos_ = 0;
    line_ = 1;
    afterComma_ = false;
}

bool TextRecordReader::AtEnd() const { return pos_ >= size_; }

bool TextRecordReader::atLineEnd() const { return pos_ < size_ && (bytes()[pos_] == '\r' || bytes()[pos_] == '\n'); }

void TextRecordReader::consumeLineEnd() {
    if (pos_ >= size_) return;
    if (bytes()[pos_] == '\r') {
        ++pos_;
        if (pos_ < size_ && bytes()[pos_] == '\n') ++pos_;
    } else if (bytes()[pos_] == '\n') {
        ++pos_;
    } else {
        return;
    }
    ++line_;
}

void TextRecordReader::countLineEnds(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        if (bytes()[i] == '\n' || (bytes()[i] == '\r' && (i + 1 >= size_ || bytes()[i + 1] != '\n'))) ++line_;
    }
}

void TextRecordReader::fail(const char* what) const {
    throw TextRecordError("line " + std::to_string(line_) + ": " + what);
}

void TextRecordReader::finishField() {
    if (pos_ < size_ && bytes()[pos_] == ',') {
        ++pos_;
        afterComma_ = true;
    } else {
        consumeLineEnd();
    }
}

void TextRecordReader::finishNumberField() {
    const size_t n = size_;
    if (pos_ < n && bytes()[pos_] == ' ') {
        // A blank ended the number; trailing blanks before a separator
        // belong to this field, otherwise the next field starts at the next
        // non-blank.
        while (pos_ < n && bytes()[pos_] == ' ') ++pos_;
        if (pos_ >= n || EndsField(bytes()[pos_])) finishField();
    } else {
        finishField();
    }
}

TextRecordReader::Span TextRecordReader::readSpan(FieldMode mode) {
    const char* const data = bytes();
    const size_t n = size_;
    while (pos_ < n && data[pos_] == ' ') ++pos_;
    if (pos_ >= n) {
        // A comma promises one more (empty) field even at the very end.
        if (afterComma_) {
            afterComma_ = false;
            return {nullptr, 0, false};
        }
        fail("read past the end of the file");
    }
    afterComma_ = false;

    if (data[pos_] == '"') {
        // Up to the next double quote, over line ends.  One that never
        // closes would swallow the rest of the file: it is an error.
        const size_t start = pos_ + 1;
        const void* close = std::memchr(data + start, '"', n - start);
        if (!close) fail("a quoted field has no closing quote");
        const size_t stop = static_cast<size_t>(static_cast<const char*>(close) - data);
        countLineEnds(start, stop);
        pos_ = stop + 1;
        while (pos_ < n && !EndsField(data[pos_])) ++pos_;
        finishField();
        return {data + start, stop - start, true};
    }

    const size_t start = pos_;
    if (mode == FieldMode::Number) {
        while (pos_ < n && !EndsField(data[pos_]) && data[pos_] != ' ') ++pos_;
        const size_t stop = pos_;
        finishNumberField();
        return {data + start, stop - start, false};
    }
    while (pos_ < n && !EndsField(data[pos_])) ++pos_;
    size_t stop = pos_;
    // Text fields keep inner blanks but not trailing ones.
    while (stop > start && data[stop - 1] == ' ') --stop;
    finishField();
    return {data + start, stop - start, false};
}

QString TextRecordReader::ReadText() {
    const Span f = readSpan(FieldMode::Text);
    return f.p ? QString::fromLatin1(f.p, static_cast<qsizetype>(f.n)) : QString();
}

double TextRecordReader::ReadNumber() {
    const char* const data = bytes();
    const size_t n = size_;
    const int fieldLine = line_;  // a field refused is named by its own line
    size_t p = pos_;
    while (p < n && data[p] == ' ') ++p;

    // The common case straight from the bytes: an unquoted number that ends
    // at a comma, a line end, a blank or the end of the file.  It starts
    // with a digit or a period and a digit (after an optional sign), the
    // grammar that std::from_chars then takes in full.
    if (p < n) {
        const size_t q = p + (data[p] == '+' || data[p] == '-');
        if (q < n && (IsDigit(data[q]) || (data[q] == '.' && q + 1 < n && IsDigit(data[q + 1])))) {
            const char* first = data + p + (data[p] == '+');
            double v = 0;
            const auto r = std::from_chars(first, data + n, v);
            if (r.ec != std::errc::invalid_argument && (r.ptr == data + n || EndsField(*r.ptr) || *r.ptr == ' ')) {
                pos_ = static_cast<size_t>(r.ptr - data);
                afterComma_ = false;
                finishNumberField();
                if (r.ec == std::errc::result_out_of_range) {
                    const std::optional<double> big = ParseNumber(first, static_cast<size_t>(r.ptr - first));
                    if (!big) {
                        line_ = fieldLine;
                        fail("a number is too large");
                    }
                    return *big;
                }
                return v;
            }
        }
    }

    const Span f = readSpan(FieldMode::Number);
    if (f.n == 0) return 0.0;
    const size_t len = NumberPrefixLength(f.p, f.p + f.n);
    if (len == 0 || len != f.n) {
        line_ = fieldLine;
        fail("a field is not a number");
    }
    const std::optional<double> v = ParseNumber(f.p, len);
    if (!v) {
        line_ = fieldLine;
        fail("a number is too large");
    }
    return *v;
}

void TextRecordReader::ReadNumbers(double* out, size_t count) {
    const char* const data = bytes();
    const char* const end = data + size_;
    for (size_t i = 0; i < count; ++i) {
        // The field of a record-written number: digits right at the start,
        // ended by a comma.  Anything else goes by the general rules.
        const char* p = data + pos_;
        const char* q = p + (p < end && *p == '-');
        if (q < end && IsDigit(*q)) {
            double v = 0;
            const auto r = std::from_chars(p, end, v);
            if (r.ec == std::errc() && r.ptr < end && *r.ptr == ',') {
                out[i] = v;
                pos_ = static_cast<size_t>(r.ptr - data) + 1;
                afterComma_ = true;
                continue;
            }
        }
        out[i] = ReadNumber();
    }
}

int16_t TextRecordReader::ReadInt16() {
    const int fieldLine = line_;
    const double v = ReadNumber();
    const std::optional<int16_t> r = CheckedRoundToInt16(v);
    if (!r) {
        line_ = fieldLine;
        fail("a number is outside the 16-bit range");
    }
    return *r;
}

RecordField TextRecordReader::ReadField() {
    RecordField f;
    const Span s = readSpan(FieldMode::Text);
    f.quoted = s.quoted;
    if (s.p) f.text = QString::fromLatin1(s.p, static_cast<qsizetype>(s.n));
    if (!s.quoted && s.n > 0) {
        const size_t len = NumberPrefixLength(s.p, s.p + s.n);
        if (len != 0 && len == s.n) f.number = ParseNumber(s.p, len);
    }
    return f;
}

QString TextRecordReader::ReadLine() {
    if (pos_ >= size_) fail("read past the end of the file");
    afterComma_ = false;
    const size_t start = pos_;
    while (pos_ < size_ && !atLineEnd()) ++pos_;
    QString text = QString::fromLatin1(bytes() + start, static_cast<qsizetype>(pos_ - start));
    consumeLineEnd();
    return text;
}

}  // namespace kalvora
