#include "import/scratch_files.h"

#include "platform/file_replace.h"
#include "state/text_record_file.h"

#include <algorithm>

namespace kalvora {

namespace {

// Writes the file in place: a scratch file is a work file that the next
// import writes again, so it is neither replaced in one step nor flushed to
// the disk (a rename over an existing file makes ext4 write the new one out
// at once, a few ms each, and a flush costs more).
bool Write(TextRecordWriter& out, const std::filesystem::path& file, QString* error) {
    QString why;
    if (WriteWorkFile(file, out.Bytes(), &why)) return true;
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
