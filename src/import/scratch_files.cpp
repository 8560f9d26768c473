#include "import/scratch_files.h"

#include "state/text_record_file.h"

namespace kalvora {

namespace {

bool Print(const std::filesystem::path& file, const std::vector<QString>& statements, QString* error) {
    TextRecordWriter out(file);
    for (const QString& s : statements) out.Print({s});
    QString why;
    if (out.Commit(&why)) return true;
    if (error)
        *error = QStringLiteral("the scratch file %1 cannot be written (%2)")
                     .arg(QString::fromStdString(file.string()), why);
    return false;
}

bool OpenBack(TextRecordReader& in, const std::filesystem::path& file, QString* error) {
    QString why;
    if (in.Open(file, &why)) return true;
    if (error)
        *error =
            QStringLiteral("the scratch file %1 cannot be read (%2)").arg(QString::fromStdString(file.string()), why);
    return false;
}

}  // namespace

std::optional<QStringList> ScratchLines(const std::filesystem::path& file, const std::vector<QString>& statements,
                                        QString* error) {
    if (!Print(file, statements, error)) return std::nullopt;
    TextRecordReader in;
    if (!OpenBack(in, file, error)) return std::nullopt;
    QStringList lines;
    while (!in.AtEnd()) {
        const QString line = in.ReadLine();
        if (!line.isEmpty()) lines.append(line);
    }
    return lines;
}

}  // namespace kalvora
