/*
 * Turns the export settings and the field book into the bytes of the Pregeo file. BuildPregeoFile
 * writes the header records from the settings and gathers the stations with BuildPregeoStations.
 * TStationWriter then writes each station's record 1 and a record 2 for each row the station
 * takes. TRecord appends one record to the shared output string and ends it when it goes out of
 * scope. What the file could not hold is gathered in TPregeoLeftOut along the way.
 */
#include "exchange/PregeoWriter.h"

#include "exchange/PregeoStations.h"
#include "model/Angles.h"
#include "model/Calculation.h"
#include "model/FieldBook.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pelmora {
namespace {

// The slope distance of a measure with heights: the measured one; when the instrument stored only the
// horizontal distance, that distance carried to the slope by the zenith angle, so that the file holds
// what was measured. Not valid when the measure has no distance at all.
TOptReal SlopeDistanceFor3D(const TFieldBookRec& row)
{
    // The two stored slope distances are tried in this order, and the first valid one is used.
    for (const TOptReal& slope : {row.SlopeDist, row.SlopeDist2})
        if (slope.Valid)
            return slope;
    // The fallback takes V in gon and computes slope = horizontal / sin(V): 100.000 m at V = 90
    // gon (sine about 0.988) gives about 101.2 m. A missing or zero horizontal distance gives no
    // distance, and so does V near 0 or 200 gon, where the sine vanishes.
    const double sine = std::sin(GonToRad(row.V.Value));
    if (!row.HorizDist.Valid || row.HorizDist.Value == 0.0 || std::fabs(sine) < 1e-9)
        return {};
    const double slope = std::fabs(row.HorizDist.Value / sine);
    return std::isfinite(slope) ? TOptReal{true, slope} : TOptReal{};
}

constexpr int kTextLength = 40;  // descriptions and note lines are cut to this
constexpr int kAngleDecimals = 4;
constexpr int kLengthDecimals = 3;
constexpr const char* kLineEnd = "\r\n";

// Collects the fields of one record: each field followed by "|".
class TRecord
{
public:
    // The kind is the first field, so kind "2" with fields "A" and "1.0000" gives "2|A|1.0000|".
    // The destructor adds CR LF, so a temporary such as TRecord(out, "0") ends its line at the end
    // of its full expression.
    explicit TRecord(std::string& out, const char* kind) : mOut(out) { Field(kind); }
    ~TRecord() { mOut += kLineEnd; }
    TRecord(const TRecord&) = delete;
    TRecord& operator=(const TRecord&) = delete;

    TRecord& Field(std::string_view text)
    {
        mOut.append(text);
        mOut += '|';
        return *this;
    }
    TRecord& Number(const TOptReal& value, int decimals)
    {
        return Field(value.Valid ? FormatPregeoNumber(value.Value, decimals) : std::string());
    }

private:
    std::string& mOut;
};

// Settings texts are trimmed before conversion; the note and the note lines are converted
// untrimmed.
std::string Bytes(const QString& text) { return ToCodePage(text.trimmed()); }

std::string Whole(double value)
{
    // The value is rounded to a whole number, and a non-finite value is written as "0".
    return FormatPregeoNumber(std::isfinite(value) ? std::round(value) : 0.0, 0);
}

// A field-book text as the file takes it: "|" and control characters as blanks, trimmed, cut.
std::string FieldBookText(std::string_view text, bool& cleaned, std::size_t length = kTextLength)
{
    std::string result(text);
    for (char& c : result)
        if (c == '|' || static_cast<unsigned char>(c) < 0x20) {
            // Tabs and other control characters become blanks without a report. Only "|", CR and
            // LF set the flag that names the text to the user.
            cleaned = cleaned || c == '|' || c == '\r' || c == '\n';
            c = ' ';
        }
    // The trim comes before the cut, so the 40 characters are counted after the leading blanks are
    // gone.
    return std::string(TrimBlanks(result).substr(0, length));
}

void WriteHeader(const TPregeoExportSettings& s, std::string& out)
{
    const QDate& date = s.PresentationDate;
    // The result is ddMMyy: 5 March 2026 gives "050326".
    const std::string ddmmyy = date.toString(QStringLiteral("ddMM")).toStdString() + PresentationYear(date).toStdString();
    TRecord(out, "0").Field(ddmmyy).Field(Bytes(s.Protocol)).Field(Bytes(s.MunicipalityCode)).Field(Bytes(s.Sheet))
        .Field(Bytes(s.Parcel)).Field(Bytes(s.Technician)).Field(Bytes(s.Qualification)).Field(Bytes(s.Province));

    const TPregeoVersionInfo& version = PregeoVersionInfo(s.Version);
    if (version.HasRecord9) {
        TRecord record(out, "9");
        record.Field(Whole(s.MeanHeight)).Field(Bytes(s.LinearPrecision)).Field(Bytes(s.AngularPrecision))
            .Field(s.LocalSystem ? std::string("LC") : Whole(s.MeanEast)).Field(version.Mark);
        if (version.HasUpdateType) {
            // An update type outside the list is clamped to its first or last entry.
            const int type = std::clamp(s.UpdateType, 0, kPregeoUpdateTypeCount - 1);
            record.Field(kPregeoUpdateTypes[type].Code);
        }
        record.Field(ToCodePage(s.Note));
    }
    for (const QString& line : s.Notes)
        TRecord(out, "6").Field(ToCodePage(line.left(kTextLength)));
}

class TStationWriter
{
public:
    TStationWriter(const TFieldBook& fieldBook, bool measures3D, std::string& out, TPregeoLeftOut& leftOut)
        : mFieldBook(fieldBook), m3D(measures3D), mOut(out), mLeftOut(leftOut),
          mWritten(static_cast<std::size_t>(fieldBook.Count()), false)
    {
    }

    void Write(const TPregeoStation& station)
    {
        bool cleaned = false;
        std::string description;
        // The description is looked up under the station name and stays empty when there is none.
        // The description and the name share the cleaned flag, so a cleaned description also
        // reports the station name.
        if (mFieldBook.DescriptionOf(station.Name, description))
            description = FieldBookText(description, cleaned);
        // Station and point names are cleaned but never cut.
        const std::string name = FieldBookText(station.Name, cleaned, std::string::npos);
        Note(cleaned, name);

        {
            TRecord record(mOut, "1");
            record.Field(name);
            // The height field is present only for a 3D station with a height; otherwise record 1
            // holds the name and the description.
            if (m3D && station.Height.Valid)
                record.Number(station.Height, kLengthDecimals);
            record.Field(description);
        }
        // A row goes under one station only: a station without a height would take the rows of the
        // same name that a station with a height took before it.
        for (int i = 0; i < mFieldBook.Count(); ++i)
            if (!mWritten[static_cast<std::size_t>(i)] && RowBelongsToStation(mFieldBook.Row(i), station)) {
                mWritten[static_cast<std::size_t>(i)] = true;
                WriteObservation(mFieldBook.Row(i));
                ++mMeasures;
            }
    }

    int Measures() const { return mMeasures; }

    // Rows of written stations that none of them took: in 3D those without an instrument height.
    int UnwrittenRows(const std::vector<int>& leftOutRows) const
    {
        // This counts rows with a station name that no written station took and that do not belong
        // to a left-out station.
        int count = 0;
        for (int i = 0; i < mFieldBook.Count(); ++i)
            if (!mWritten[static_cast<std::size_t>(i)] && !TrimBlanks(mFieldBook.Row(i).StationName.View()).empty()
                && std::find(leftOutRows.begin(), leftOutRows.end(), i) == leftOutRows.end())
                ++count;
        return count;
    }

private:
    void WriteObservation(const TFieldBookRec& row)
    {
        bool cleaned = false;
        const std::string point = FieldBookText(row.PointName.View(), cleaned, std::string::npos);
        const std::string description = FieldBookText(row.Description.View(), cleaned);
        Note(cleaned, point);

        TRecord record(mOut, "2");
        record.Field(point).Number(row.Hz, kAngleDecimals);
        // A 3D record gives V, the slope distance (0.000 when there is none) and the target
        // height. Otherwise the record gives the horizontal distance that HorizontalDistance
        // derives, written as 0.000 when it is not valid.
        if (m3D && row.V.Valid) {
            const TOptReal slope = SlopeDistanceFor3D(row);
            record.Number(row.V, kAngleDecimals).Field(FormatPregeoNumber(slope.Valid ? slope.Value : 0.0, kLengthDecimals));
            record.Number(row.TargetHeight, kLengthDecimals);
        } else {
            TOptReal distance;
            HorizontalDistance(row, distance);
            record.Field(FormatPregeoNumber(distance.Valid ? distance.Value : 0.0, kLengthDecimals));
        }
        record.Field(description);
    }

    void Note(bool cleaned, const std::string& name)
    {
        auto& names = mLeftOut.CleanedNames;
        if (cleaned && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }

    const TFieldBook& mFieldBook;
    bool m3D;
    std::string& mOut;
    TPregeoLeftOut& mLeftOut;
    std::vector<bool> mWritten;
    int mMeasures = 0;
};

}  // namespace

std::string FormatPregeoNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[400];
    // Fixed format with to_chars ignores the locale, so the decimal point is always ".". If
    // to_chars reports an error, "0" is returned.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "0";
    std::string text(buffer, result.ptr);
    // A tiny negative value rounds to "-0.000": written without the sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

TPregeoFile BuildPregeoFile(const TPregeoExportSettings& settings, const TFieldBook& fieldBook)
{
    TPregeoFile file;
    WriteHeader(settings, file.Contents);

    const bool measures3D = settings.Is3D();
    const TPregeoStationTable table = BuildPregeoStations(fieldBook, measures3D);
    TStationWriter writer(fieldBook, measures3D, file.Contents, file.LeftOut);
    for (const TPregeoStation& station : table.Stations)
        writer.Write(station);

    file.LeftOut.Stations = table.LeftOutStations;
    file.LeftOut.StationRows = static_cast<int>(table.LeftOutRows.size());
    // This count is only complete once every station has been written, because it reads the
    // writer's marks of taken rows.
    file.LeftOut.RowsWithoutHeight = writer.UnwrittenRows(table.LeftOutRows);
    file.LeftOut.RowsWithoutStation = table.RowsWithoutStation;
    file.Measures = writer.Measures();
    return file;
}

}  // namespace pelmora
