#include "import/scratch_files.h"

#include "state/text_record_file.h"

#include <algorithm>
#include <system_error>

namespace kalvora {

namespace {

// Writes the file.  The old file goes first: a rename over an existing file
// makes the file system write the new one out at once (ext4 does, a few ms
// each), and a scratch file need not be replaced in one step.
bool Write(TextRecordWriter& out, const std::filesystem::path& file, QString* error) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    QString why;
    if (out.Commit(&why)) return true;
    if (error)
        *error = QStringLiteral("the scratch file %1 cannot be written (%2)")
                     .arg(QString::fromStdString(file.string()), why);
    return false;
}

}  // namespace

std::optional<QStringList> ScratchLines(const std::filesystem::path& file, const std::vector<QString>& statements,
                                        QString* error) {
    TextRecordWriter out(file);
    for (const QString& s : statements) out.Print({s});
    if (!Write(out, file, error)) return std::nullopt;
    // The lines as the file gives them back, read from the bytes written.
    TextRecordReader in;
    in.OpenBytes(out.Bytes());
    QStringList lines;
    while (!in.AtEnd()) {
        const QString line = in.ReadLine();
        if (!line.isEmpty()) lines.append(line);
    }
    return lines;
}

bool WriteScratch(const std::filesystem::path& file, const QString& statement, QString* error) {
    TextRecordWriter out(file);
    out.Print({statement});
    return Write(out, file, error);
}

QString ScratchLineText(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() > 0xFF; })) return text;
    QString out = text;
    for (QChar& ch : out)
        if (ch.unicode() > 0xFF) ch = u'?';
    return out;
}

}  // namespace kalvora
