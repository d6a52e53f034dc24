/*
 * Converts Pregeo export settings to and from the list of texts the wizard remembers. It also
 * checks the settings for '|' and line breaks, which their fields may not hold. It derives the
 * values the writer and the archive use: the normalized sheet, the two-digit presentation year and
 * the proposed file name. Numbers are written with three decimals and read back without locale,
 * and dates as dd/MM/yyyy. FromRememberedValues reads the positions that ToRememberedValues
 * writes, so the two lists must change together.
 */
#include "exchange/PregeoSettings.h"

#include "exchange/PregeoFolder.h"

#include <QDir>

#include <charconv>
#include <cmath>
#include <string>

namespace pelmora {
namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Fixed notation with three decimals and a '.' separator whatever the locale: 12.5 gives "12.500".
QString FormatReal(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Accepts only a whole, finite number with nothing around it but blanks. "1,5", "", "12m", "+3"
// and "inf" all fail and leave `value` unchanged.
bool ReadReal(const QString& text, double& value)
{
    const std::string bytes = text.trimmed().toStdString();
    double read = 0.0;
    const auto result = std::from_chars(bytes.data(), bytes.data() + bytes.size(), read);
    if (bytes.empty() || result.ec != std::errc() || result.ptr != bytes.data() + bytes.size()
        || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool HasSeparator(const QString& text)
{
    // The characters the settings may not hold: '|', CR and LF.
    return text.contains(QLatin1Char('|')) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// A file name part typed by the user, made safe to stand in a file name of the folder.
QString SafeNamePart(QString text)
{
    // Slashes, backslashes, colons and control characters become '_', then ".." becomes "__":
    // "24/12..3" gives "24_12__3".
    for (QChar& c : text)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    return text.replace(QStringLiteral(".."), QStringLiteral("__"));
}

}  // namespace

const TPregeoVersionInfo& PregeoVersionInfo(TPregeoVersion version)
{
    // An unknown version falls back to the last entry of kPregeoVersions, so a caller always gets
    // an entry.
    for (const TPregeoVersionInfo& info : kPregeoVersions)
        if (info.Version == version)
            return info;
    return kPregeoVersions[std::size(kPregeoVersions) - 1];
}

QStringList ToRememberedValues(const TPregeoExportSettings& s)
{
    // An out-of-range update type is stored as the caption of the first one.
    const int updateType = s.UpdateType >= 0 && s.UpdateType < kPregeoUpdateTypeCount ? s.UpdateType : 0;
    // Position matters, because FromRememberedValues reads these by index. The local-system flag
    // is "-1" or "0", and the note lines are joined by CRLF.
    return {QString::fromLatin1(PregeoVersionInfo(s.Version).Caption),
            s.LocalSystem ? QStringLiteral("-1") : QStringLiteral("0"),
            s.AngularPrecision,
            s.LinearPrecision,
            s.Qualification,
            s.MunicipalityCode,
            s.PresentationDate.toString(kDateFormat),
            FormatReal(s.MeanEast),
            s.Sheet,
            s.Parcel,
            s.Protocol,
            s.Province,
            FormatReal(s.MeanHeight),
            s.Technician,
            s.Notes.join(QStringLiteral("\r\n")),
            QString::fromLatin1(kPregeoUpdateTypes[updateType].Caption),
            s.Note,
            s.FileName};
}

bool FromRememberedValues(const QStringList& v, TPregeoExportSettings& s)
{
    // A list of any other length is refused whole, leaving `s` as it was.
    if (v.size() != kPregeoRememberedCount)
        return false;
    // A caption that matches no version or update type leaves the current choice. An unreadable
    // date or number likewise keeps the value already in `s`.
    for (const TPregeoVersionInfo& info : kPregeoVersions)
        if (v[0] == QLatin1String(info.Caption))
            s.Version = info.Version;
    s.LocalSystem = v[1] == QLatin1String("-1");
    s.AngularPrecision = v[2];
    s.LinearPrecision = v[3];
    s.Qualification = v[4];
    s.MunicipalityCode = v[5];
    if (const QDate date = QDate::fromString(v[6], kDateFormat); date.isValid())
        s.PresentationDate = date;
    ReadReal(v[7], s.MeanEast);
    s.Sheet = v[8];
    s.Parcel = v[9];
    s.Protocol = v[10];
    s.Province = v[11];
    ReadReal(v[12], s.MeanHeight);
    s.Technician = v[13];
    // An empty text gives no notes rather than one empty line.
    s.Notes = v[14].isEmpty() ? QStringList() : v[14].split(QStringLiteral("\r\n"));
    for (int i = 0; i < kPregeoUpdateTypeCount; ++i)
        if (v[15] == QLatin1String(kPregeoUpdateTypes[i].Caption))
            s.UpdateType = i;
    s.Note = v[16];
    s.FileName = v[17];
    return true;
}

QString NormalizeSheet(const QString& sheet)
{
    QString text = sheet.trimmed();
    // Only texts of one to three characters are normalized; empty or longer ones are kept as
    // typed.
    if (text.isEmpty() || text.size() > 3)
        return text;
    // Padded to four with leading zeros. When the fourth character is a digit, a '0' is appended
    // and the last four are kept: "12" becomes "0012" then "0120", and "7" becomes "0070". "5A"
    // stays "005A".
    text = text.rightJustified(4, QLatin1Char('0'));
    if (text[3].isDigit())
        text = (text + QLatin1Char('0')).right(4);
    return text;
}

bool StatisticsComplete(const TPregeoExportSettings& s)
{
    // Complete means a valid date and none of the seven texts blank after trimming.
    if (!s.PresentationDate.isValid())
        return false;
    for (const QString* text : {&s.Protocol, &s.MunicipalityCode, &s.Sheet, &s.Parcel, &s.Technician,
                                &s.Qualification, &s.Province})
        if (text->trimmed().isEmpty())
            return false;
    return true;
}

QStringList FieldsWithSeparators(const TPregeoExportSettings& s)
{
    // The captions of the fields as the pages show them.
    const struct
    {
        const QString* Text;
        const char* Caption;
    } fields[] = {
        {&s.Protocol, "Protocollo di presentazione"}, {&s.MunicipalityCode, "Codice del comune"},
        {&s.Sheet, "Foglio"},                         {&s.Parcel, "Mappale"},
        {&s.Technician, "Tecnico"},                   {&s.Qualification, "Qualifica"},
        {&s.Province, "Provincia"},                   {&s.AngularPrecision, "Precis.angolare(cc)"},
        {&s.LinearPrecision, "Precis.lineare (mm)"},  {&s.Note, "Nota"},
    };
    QStringList found;
    for (const auto& field : fields)
        if (HasSeparator(*field.Text))
            found << QString::fromUtf8(field.Caption);
    // Note lines are reported once under a single caption, however many of them hold a separator.
    for (const QString& line : s.Notes)
        if (HasSeparator(line)) {
            found << QStringLiteral("Note (riga 6)");
            break;
        }
    return found;
}

QString PresentationYear(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Two digits of the year, zero-padded: 2024 gives "24" and 2005 gives "05". An invalid date
    // gives an empty text.
    return QStringLiteral("%1").arg(std::abs(date.year()) % 100, 2, 10, QLatin1Char('0'));
}

QString DefaultPregeoFileName(const TPregeoExportSettings& s, int rememberedCount, const QString& pregeoPath)
{
    // A full remembered list means the user's earlier file name is returned unchanged.
    if (rememberedCount == kPregeoRememberedCount)
        return s.FileName;
    const QString folder = PregeoDataFolder(pregeoPath, EnvironmentWinePrefix());
    // Year, then protocol, then ".DAT": year 2024 with protocol " 123 " gives "24123.DAT" in the
    // data folder. Only the name, not the folder, passes through SafeNamePart.
    const QString name = PresentationYear(s.PresentationDate) + s.Protocol.trimmed() + QStringLiteral(".DAT");
    return QDir(folder).filePath(SafeNamePart(name));
}

}  // namespace pelmora
