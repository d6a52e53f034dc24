/*
 * Turns the field book and the coordinate table into two-section CSV text, and reads points from
 * such text back into a coordinate table. TablesCsv writes each section's title and header, then
 * one row per record. Texts go from the records' code page to UTF-8 and are quoted by CsvField,
 * and numbers are written by ExactNumberText. ReadCoordinatesCsv splits the text at LF and feeds
 * each line to a TCoordinatesReader. The reader skips field-book sections, takes the first
 * non-blank line of a coordinate section as the header, and turns every later line into a point
 * encoded back into the active code page.
 */
#include "recorder-file/TableCsv.h"

#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/SurveyRecords.h"
#include "platform/CodePage.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace pelmora::tool {
namespace {

std::string Utf8(std::string_view bytes)
{
    // Blanks are trimmed before the conversion, so blanks at the ends of a record text never reach
    // the CSV.
    return FromCodePage(TrimBlanks(bytes)).toStdString();
}

std::string TextField(std::string_view bytes)
{
    return CsvField(Utf8(bytes));
}

std::string OptionalNumber(const TOptReal& value)
{
    // An invalid value becomes an empty field, so every row keeps its full column count.
    return value.Valid ? ExactNumberText(value.Value) : std::string();
}

void AppendRow(std::string& out, std::initializer_list<std::string> fields)
{
    // Commas go only between fields, so a row of n fields has n-1 commas and one closing LF;
    // fields are added as given, so texts must already be quoted.
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            out += ',';
        out += field;
        first = false;
    }
    out += '\n';
}

void AppendTitle(std::string& out, const char* section, const char* header)
{
    ((out += section) += '\n') += header;
    out += '\n';
}

// ---- Reading a CSV of coordinates ----

enum TColumn : std::size_t { kPoint, kCode, kEast, kNorth, kHeight, kDescription, kColumnCount };
// The order follows TColumn, so kColumnNames[kEast] is "east"; header names must match these
// exactly after trimming, case included.
constexpr std::array<const char*, kColumnCount> kColumnNames = {"point", "code", "east", "north", "height",
                                                                 "description"};

// The fields of one line; false when a quote is not closed.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields)
{
    // Starting with one empty field means an empty line gives one empty field, and "a," gives the
    // two fields "a" and "".
    fields.assign(1, std::string());
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote and consumes both; a lone quote ends
            // quoting, and text after it joins the same field, so "ab"c reads as abc.
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Lines are already split at LF, so a quoted field cannot span lines; it shows up here as an
    // unclosed quote.
    return !quoted;
}

std::optional<double> NumberField(std::string_view text)
{
    text = TrimBlanks(text);
    // std::from_chars does not take a leading plus, so it is dropped first: " +12.5 " reads as
    // 12.5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses empty text, a failed parse, trailing characters such as "12m", and "inf" or "nan",
    // which from_chars would otherwise accept.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A text of the CSV in the code page of the records, refused when it does not fit `capacity`.
template <int Capacity>
bool TextInto(TShortString<Capacity>& target, std::string_view utf8, const char* column, QString& error)
{
    bool lossless = true;
    // lossless turns false when some character has no place in the active code page.
    const std::string bytes =
        EncodeText(QString::fromUtf8(TrimBlanks(utf8).data(), static_cast<qsizetype>(TrimBlanks(utf8).size())),
                   ActiveCodePage(), &lossless);
    // Capacity counts code-page bytes, so a text of exactly Capacity bytes is taken and one byte
    // more refuses the whole line; the message quotes the text untrimmed.
    if (!lossless || bytes.size() > static_cast<std::size_t>(Capacity)) {
        error = QStringLiteral("%1: il testo \"%2\" non entra (al più %3 caratteri della tabella codici)")
                    .arg(QLatin1String(column), QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))
                    .arg(Capacity);
        return false;
    }
    target = bytes;
    return true;
}

class TCoordinatesReader
{
public:
    explicit TCoordinatesReader(TCoord& coord) : mCoord(coord) {}

    // One line of the file; false with `error` set when it cannot be read.
    bool Line(std::string_view line, QString& error)
    {
        // Dropping a final CR lets CRLF files read like LF ones.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Section lines must match exactly, with no extra blanks, and each one clears the header,
        // so every coordinate section needs its own header line.
        if (line == kFieldBookSection || line == kCoordinatesSection) {
            mInFieldBook = line == kFieldBookSection;
            mHeaderSeen = false;
            return true;
        }
        // Before any section line the reader is in coordinate mode, so a plain CSV that starts
        // with its header reads as well.
        if (mInFieldBook || TrimBlanks(line).empty())
            return true;
        if (!SplitCsvLine(line, mFields)) {
            error = QStringLiteral("virgolette non chiuse");
            return false;
        }
        return mHeaderSeen ? Point(error) : Header(error);
    }

    int Points() const { return mPoints; }

private:
    bool Header(QString& error)
    {
        // -1 marks an absent column, for which Field gives empty text; unknown names are ignored,
        // and a name given twice keeps its last position.
        mPositions.fill(-1);
        for (std::size_t i = 0; i < mFields.size(); ++i)
            for (std::size_t column = 0; column < kColumnCount; ++column)
                if (TrimBlanks(mFields[i]) == kColumnNames[column])
                    mPositions[column] = static_cast<int>(i);
        // Only these three must be present; code, height and description may be missing.
        for (const TColumn needed : {kPoint, kEast, kNorth})
            if (mPositions[needed] < 0) {
                error = QStringLiteral("l'intestazione non ha la colonna %1").arg(QLatin1String(kColumnNames[needed]));
                return false;
            }
        mHeaderSeen = true;
        return true;
    }

    std::string_view Field(TColumn column) const
    {
        const int position = mPositions[column];
        // A row shorter than the header reads its missing fields as empty, so a missing east fails
        // as an invalid number and a missing code stays empty.
        return position >= 0 && position < static_cast<int>(mFields.size()) ? std::string_view(mFields[position])
                                                                             : std::string_view();
    }

    bool Coordinate(TColumn column, double& value, QString& error) const
    {
        const std::optional<double> number = NumberField(Field(column));
        if (!number) {
            error = QStringLiteral("%1: numero non valido: \"%2\"")
                        .arg(QLatin1String(kColumnNames[column]), QString::fromStdString(std::string(Field(column))));
            return false;
        }
        value = *number;
        return true;
    }

    bool Point(QString& error)
    {
        TCoordRec point;
        InitCoordRec(point);
        // Texts are checked first, then east and north; the first failure sets error and the point
        // is not added.
        if (!TextInto(point.PointName, Field(kPoint), "point", error) || !TextInto(point.Code, Field(kCode), "code", error)
            || !TextInto(point.Description, Field(kDescription), "description", error)
            || !Coordinate(kEast, point.Point.X, error) || !Coordinate(kNorth, point.Point.Y, error))
            return false;
        // A blank height leaves the point without Z instead of failing; a non-blank one must be a
        // valid number.
        if (!TrimBlanks(Field(kHeight)).empty()) {
            if (!Coordinate(kHeight, point.Point.Z, error))
                return false;
            point.Point.HasZ = true;
        }
        // Points are added as they are read, so when a later line fails, the points before it stay
        // in mCoord.
        mCoord.Add(point);
        ++mPoints;
        return true;
    }

    TCoord& mCoord;
    std::vector<std::string> mFields;
    std::array<int, kColumnCount> mPositions{};
    bool mHeaderSeen = false;
    bool mInFieldBook = false;
    int mPoints = 0;
};

}  // namespace

std::string ExactNumberText(double value)
{
    // Negative zero equals zero here, so both print "0" instead of "-0".
    if (value == 0.0)
        return "0";
    char buffer[400];  // room for any double in fixed notation
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // On failure the field comes out empty, like an invalid value.
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

std::string CsvField(std::string_view text)
{
    // A "#" in front would read as a section line.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos && !text.starts_with('#'))
        return std::string(text);
    // For example, a"b,c becomes "a""b,c".
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string TablesCsv(const TFieldBook& fieldBook, const TCoord& coord)
{
    std::string out;
    // About 80 bytes per row plus room for the titles and headers; this only sizes the buffer.
    out.reserve(static_cast<std::size_t>(fieldBook.Count() + coord.Count()) * 80 + 200);
    AppendTitle(out, kFieldBookSection, kFieldBookHeader);
    for (const auto& row : fieldBook.Items)
        AppendRow(out, {TextField(row->StationName.View()), OptionalNumber(row->InstrumentHeight),
                        TextField(row->PointName.View()), TextField(row->Code.View()), OptionalNumber(row->Hz),
                        OptionalNumber(row->V), OptionalNumber(row->SlopeDist), OptionalNumber(row->HorizDist),
                        OptionalNumber(row->TargetHeight), TextField(row->Description.View())});
    AppendTitle(out, kCoordinatesSection, kCoordinatesHeader);
    for (const auto& row : coord.Items)
        AppendRow(out, {TextField(row->PointName.View()), TextField(row->Code.View()), ExactNumberText(row->Point.X),
                        ExactNumberText(row->Point.Y), row->Point.HasZ ? ExactNumberText(row->Point.Z) : std::string(),
                        TextField(row->Description.View())});
    return out;
}

std::optional<int> ReadCoordinatesCsv(std::string_view text, TCoord& coord, QString& error)
{
    TCoordinatesReader reader(coord);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without LF is still read, and a final LF adds no empty line because the loop
        // stops once text is empty.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!reader.Line(line, error)) {
            // Lines are counted from 1, so a failure on the third line reads "riga 3: " followed
            // by the reader's reason.
            error = QStringLiteral("riga %1: %2").arg(lineNumber).arg(error);
            return std::nullopt;
        }
    }
    // Counts only the points this call added, not any already in coord.
    return reader.Points();
}

}  // namespace pelmora::tool
