#include "state/text_record_file.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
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
    const QByteArray b = text.toLatin1();
    const char* p = b.constData();
    const char* end = p + b.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    const size_t n = NumberPrefixLength(p, end);
    return n ? ParseNumber(p, n).value_or(0.0) : 0.0;
}

// ---------------------------------------------------------------- writer

namespace {

void AppendLatin1(std::string& out, const QString& s) {
    const QByteArray b = s.toLatin1();
    out.append(b.constData(), static_cast<size_t>(b.size()));
}

std::string ItemText(const RecordItem& item) {
    switch (item.kind) {
    case RecordItem::Kind::Number: return NumberText(item.number).toStdString();
    case RecordItem::Kind::Integer: return std::to_string(item.integer);
    case RecordItem::Kind::Text: break;
    }
    return {};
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
            bytes_ += ItemText(item);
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
            bytes_ += ItemText(item);
            bytes_ += ' ';
        }
    }
    bytes_ += "\r\n";
}

bool TextRecordWriter::Commit(QString* error) {
    auto setError = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (committed_) return setError(QStringLiteral("file already written"));

    // Beside the target, so the rename stays on one volume.
    // A temporary name in the same folder that names no existing file.
    std::random_device rd;
    std::filesystem::path temp;
    for (int attempt = 0;; ++attempt) {
        temp = target_;
        temp += ".tmp" + std::to_string(rd() % 1000000);
        std::error_code ec;
        if (!std::filesystem::exists(temp, ec) && !ec) break;
        if (attempt == 100) return setError(QStringLiteral("no free temporary file name"));
    }

    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return setError(QStringLiteral("cannot create %1").arg(QString::fromStdString(temp.string())));
        out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return setError(QStringLiteral("cannot write %1").arg(QString::fromStdString(temp.string())));
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target_, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return setError(QStringLiteral("cannot replace %1: %2")
                            .arg(QString::fromStdString(target_.string()), QString::fromStdString(ec.message())));
    }
    committed_ = true;
    return true;
}

// ---------------------------------------------------------------- reader

bool TextRecordReader::Open(const std::filesystem::path& path, QString* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = QStringLiteral("cannot open %1").arg(QString::fromStdString(path.string()));
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = QStringLiteral("cannot read %1").arg(QString::fromStdString(path.string()));
        return false;
    }
    OpenBytes(std::move(bytes));
    return true;
}

void TextRecordReader::OpenBytes(std::string bytes) {
    bytes_ = std::move(bytes);
    pos_ = 0;
    line_ = 1;
    afterComma_ = false;
}

bool TextRecordReader::AtEnd() const { return pos_ >= bytes_.size(); }

bool TextRecordReader::atLineEnd() const {
    return pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n');
}

void TextRecordReader::consumeLineEnd() {
    if (pos_ >= bytes_.size()) return;
    if (bytes_[pos_] == '\r') {
        ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    } else if (bytes_[pos_] == '\n') {
        ++pos_;
    } else {
        return;
    }
    ++line_;
}

void TextRecordReader::fail(const char* what) const {
    throw TextRecordError("line " + std::to_string(line_) + ": " + what);
}

QString TextRecordReader::readRaw(FieldMode mode, bool* quoted) {
    *quoted = false;
    const size_t n = bytes_.size();
    while (pos_ < n && bytes_[pos_] == ' ') ++pos_;
    if (pos_ >= n) {
        // A comma promises one more (empty) field even at the very end.
        if (afterComma_) {
            afterComma_ = false;
            return {};
        }
        fail("read past the end of the file");
    }
    afterComma_ = false;

    // Consumes what ends the field: the comma or the line end.
    auto finish = [&] {
        if (pos_ < n && bytes_[pos_] == ',') {
            ++pos_;
            afterComma_ = true;
        } else {
            consumeLineEnd();
        }
    };

    if (bytes_[pos_] == '"') {
        *quoted = true;
        const size_t start = ++pos_;
        while (pos_ < n && bytes_[pos_] != '"') {
            // A quoted field does not run across a line end.
            if (bytes_[pos_] == '\r' || bytes_[pos_] == '\n') break;
            ++pos_;
        }
        QString text = QString::fromLatin1(bytes_.data() + start, static_cast<qsizetype>(pos_ - start));
        if (pos_ < n && bytes_[pos_] == '"') ++pos_;
        while (pos_ < n && bytes_[pos_] != ',' && !atLineEnd()) ++pos_;
        finish();
        return text;
    }

    const size_t start = pos_;
    while (pos_ < n && bytes_[pos_] != ',' && !atLineEnd() && !(mode == FieldMode::Number && bytes_[pos_] == ' '))
        ++pos_;
    size_t stop = pos_;
    if (mode == FieldMode::Number && pos_ < n && bytes_[pos_] == ' ') {
        // A blank ended the number; trailing blanks before a separator
        // belong to this field.
        size_t q = pos_;
        while (q < n && bytes_[q] == ' ') ++q;
        if (q >= n || bytes_[q] == ',' || bytes_[q] == '\r' || bytes_[q] == '\n') {
            pos_ = q;
            finish();
        } else {
            pos_ = q;  // the next field starts at the next non-blank
        }
    } else {
        // Text fields keep inner blanks but not trailing ones.
        while (stop > start && bytes_[stop - 1] == ' ') --stop;
        finish();
    }
    return QString::fromLatin1(bytes_.data() + start, static_cast<qsizetype>(stop - start));
}

QString TextRecordReader::ReadText() {
    bool quoted = false;
    return readRaw(FieldMode::Text, &quoted);
}

double TextRecordReader::ReadNumber() {
    bool quoted = false;
    const QString text = readRaw(FieldMode::Number, &quoted);
    if (text.isEmpty()) return 0.0;
    const QByteArray b = text.toLatin1();
    const size_t len = NumberPrefixLength(b.constData(), b.constData() + b.size());
    if (len == 0 || len != static_cast<size_t>(b.size())) fail("a field is not a number");
    const std::optional<double> v = ParseNumber(b.constData(), len);
    if (!v) fail("a number is too large");
    return *v;
}

int16_t TextRecordReader::ReadInt16() {
    const double v = ReadNumber();
    const std::optional<int16_t> r = CheckedRoundToInt16(v);
    if (!r) fail("a number is outside the 16-bit range");
    return *r;
}

RecordField TextRecordReader::ReadField() {
    RecordField f;
    f.text = readRaw(FieldMode::Text, &f.quoted);
    if (!f.quoted && !f.text.isEmpty()) {
        const QByteArray b = f.text.toLatin1();
        const size_t len = NumberPrefixLength(b.constData(), b.constData() + b.size());
        if (len != 0 && len == static_cast<size_t>(b.size())) f.number = ParseNumber(b.constData(), len);
    }
    return f;
}

QString TextRecordReader::ReadLine() {
    if (pos_ >= bytes_.size()) fail("read past the end of the file");
    afterComma_ = false;
    const size_t start = pos_;
    while (pos_ < bytes_.size() && !atLineEnd()) ++pos_;
    QString text = QString::fromLatin1(bytes_.data() + start, static_cast<qsizetype>(pos_ - start));
    consumeLineEnd();
    return text;
}

}  // namespace kalvora
