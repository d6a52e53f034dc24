/*
 * Turns message source text into entries. Each line splits at its first two commas into group,
 * index and text; group and index are range-checked, and the text is kept as written. A bad line
 * adds an error and is skipped, and the lines after it are still read.
 */
#include "ovscompile/MessageSource.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace pelmora::ovs {
namespace {

constexpr int kLowestGroup = -200;
constexpr int kHighestGroup = 32767;
constexpr int kHighestIndex = 32767;

// Blanks around the number are allowed; value is set even when it is out of range.
bool ParseBounded(const QString& text, int low, int high, int& value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

}  // namespace

void ParseMessageSource(const QString& sourceText, const QString& sourceName, std::vector<TMessageEntry>& entries,
                        QStringList& errors)
{
    // Lines may end in CR LF, LF or CR.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = sourceText.split(lineEnd);
    for (int lineNumber = 1; lineNumber <= lines.size(); ++lineNumber) {
        const QString& line = lines[lineNumber - 1];
        // Only a '#' in the first column makes a comment; an indented '#' line is read as an
        // entry.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString origin = QStringLiteral("%1:%2").arg(sourceName).arg(lineNumber);
        const qsizetype firstComma = line.indexOf(QLatin1Char(','));
        const qsizetype secondComma = firstComma < 0 ? -1 : line.indexOf(QLatin1Char(','), firstComma + 1);
        TMessageEntry entry;
        if (secondComma < 0) {
            errors << origin + QStringLiteral(": expected group,index,text");
            continue;
        }
        if (!ParseBounded(line.left(firstComma), kLowestGroup, kHighestGroup, entry.Group)) {
            errors << origin + QStringLiteral(": bad group number");
            continue;
        }
        if (!ParseBounded(line.mid(firstComma + 1, secondComma - firstComma - 1), 1, kHighestIndex, entry.Index)) {
            errors << origin + QStringLiteral(": bad text index");
            continue;
        }
        // The text is not trimmed and may hold commas: "999,2, 7" gives group 999, index 2 and the
        // text " 7".
        entry.Text = line.mid(secondComma + 1);
        entry.Origin = origin;
        entries.push_back(std::move(entry));
    }
}

void ReadMessageSourceFile(const QString& fileName, std::vector<TMessageEntry>& entries, QStringList& errors)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        errors << fileName + QStringLiteral(": ") + file.errorString();
        return;
    }
    // Origins name the file without its directory.
    ParseMessageSource(QString::fromUtf8(file.readAll()), QFileInfo(fileName).fileName(), entries, errors);
}

}  // namespace pelmora::ovs
