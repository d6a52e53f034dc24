/*
 * Builds an ASCII export of either the point list or the field book: one line per row ending in CR
 * LF, the fields in the layout's order, either split by a delimiter or padded into fixed-width
 * columns. BuildAsciiFile collects each row's field texts, throws TAsciiColumnTooNarrow when a
 * number would be cut in a fixed column, counts the rows a reader could split differently and then
 * joins the texts. ExportAsciiFile builds the whole file in memory from the application's data and
 * preferences, with empty data when there is none, so a too-narrow number writes nothing; it then
 * asks before replacing, warns about ambiguous rows and saves.
 */
#include "exchange/AsciiExport.h"

#include "exchange/ExportFileSave.h"
#include "exchange/ExportFileTexts.h"
#include "model/Angles.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/FixedNumberText.h"
#include "model/ProgPref.h"
#include "platform/Notifier.h"

#include <QLocale>

#include <algorithm>

namespace pelmora {
namespace {

constexpr int kSignificantDigits = 15;
constexpr char kLineEnd[] = "\r\n";
constexpr int kUnitDms = 1;

std::string Trimmed(std::string_view text)
{
    // Only blanks and tabs are trimmed; a text of nothing else gives an empty string.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string LengthText(const TOptReal& value, int decimals, const TProgPref& pref)
{
    // An invalid value gives an empty text; a valid one is converted from metres into the
    // preferred length unit and written with at most 15 significant digits.
    return value.Valid ? FixedNumberText(pref.FromMetres(value.Value), kSignificantDigits, decimals) : std::string();
}

// The angle texts show the user's decimal separator; the file has the point.
std::string WithPoint(std::string text)
{
    const QString separator = QLocale().decimalPoint();
    // Only a single ASCII separator other than the point is replaced, every occurrence of it: with
    // a comma, "12,3456" becomes "12.3456".
    if (separator.size() == 1 && separator.at(0) != QLatin1Char('.') && separator.at(0).unicode() < 0x80)
        std::replace(text.begin(), text.end(), static_cast<char>(separator.at(0).unicode()), '.');
    return text;
}

// A gon reading in the preferred angle unit.
std::string AngleText(const TOptReal& value, int azimuthType, const TProgPref& pref)
{
    if (!value.Valid)
        return {};
    // DMS takes its precision from AngPrec, every other unit from NDecAngol.
    const int decimals = pref.AngUM == kUnitDms ? pref.AngPrec : pref.NDecAngol;
    return WithPoint(FormatAngle(pref.AngUM, azimuthType, decimals, GonToMathRad(value.Value), false));
}

// Without this the preferences of the program are used; tests and a program without preferences
// get the defaults (the resource path holds no settings file).
const TProgPref& Preferences()
{
    static const TProgPref kDefaults{QStringLiteral(":/no-settings")};
    return App().ProgPref ? *App().ProgPref : kDefaults;
}

int ColumnWidth(const TAsciiLayout& layout, std::size_t column)
{
    // A stored width is held between 0 and kLongestColumnWidth; a column past the stored widths
    // takes kDefaultColumnWidth.
    return column < layout.Widths.size() ? std::clamp(layout.Widths[column], 0, kLongestColumnWidth)
                                         : kDefaultColumnWidth;
}

bool IsNumberField(TAsciiExportSource source, int field)
{
    // In the field book every field but station, point name, code and description is a number; in
    // the point list only easting, northing and height are.
    if (source == TAsciiExportSource::FieldBook)
        return field != kBookStation && field != kBookPointName && field != kBookCode && field != kBookDescription;
    return field == kAsciiEasting || field == kAsciiNorthing || field == kAsciiHeight;
}

// In fixed columns a number that is wider than its column would be cut into another number.
void CheckNumbersFit(TAsciiExportSource source, const TAsciiLayout& layout, const std::vector<std::string>& texts,
                     int row)
{
    if (layout.Delimited)
        return;
    for (std::size_t i = 0; i < texts.size() && i < layout.Fields.size(); ++i) {
        const std::string text = Trimmed(texts[i]);
        const int width = ColumnWidth(layout, i);
        // The trimmed length is compared, and row and column are reported counting from 1: width 8
        // and "12345.678", nine characters, throws.
        if (IsNumberField(source, layout.Fields[i]) && text.size() > static_cast<std::size_t>(width))
            throw TAsciiColumnTooNarrow(row + 1, static_cast<int>(i) + 1, text, width);
    }
}

// A reader splits a delimited line at every delimiter; with blanks, at every run of blanks, the last
// field taking the rest of the line.
bool ReadsBackWhole(const TAsciiLayout& layout, const std::vector<std::string>& texts)
{
    if (!layout.Delimited)
        return true;
    const bool blanks = layout.Delimiter == ' ';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool last = i + 1 == texts.size();
        // With blanks only the last field may be empty or hold a blank: a code "A B" in a middle
        // column would read back as two fields, so the row counts as ambiguous.
        if (blanks && !last && (Trimmed(texts[i]).empty() || Trimmed(texts[i]).find(' ') != std::string::npos))
            return false;
        // With any other delimiter, that character anywhere in a field, even the last, splits it.
        if (!blanks && texts[i].find(layout.Delimiter) != std::string::npos)
            return false;
    }
    return true;
}

}  // namespace

int AsciiExportFieldCount(TAsciiExportSource source)
{
    return source == TAsciiExportSource::FieldBook ? static_cast<int>(kBookFieldCount) : static_cast<int>(kAsciiFieldCount);
}

std::string PointFieldText(const TCoordRec& rec, int field, const TProgPref& pref)
{
    switch (field) {
    case kAsciiPointName: return Trimmed(rec.PointName.View());
    case kAsciiCode: return Trimmed(rec.Code.View());
    case kAsciiEasting: return LengthText({true, rec.Point.X}, pref.NDecXY, pref);
    case kAsciiNorthing: return LengthText({true, rec.Point.Y}, pref.NDecXY, pref);
    // A point without height gives one blank, not an empty text; for a blank delimiter that still
    // counts as an empty field when it is not last.
    case kAsciiHeight: return rec.Point.HasZ ? LengthText({true, rec.Point.Z}, pref.NDecQt, pref) : std::string(" ");
    case kAsciiDescription: return Trimmed(rec.Description.View());
    default: return {};
    }
}

std::string FieldBookFieldText(const TFieldBookRec& rec, int field, const TProgPref& pref)
{
    switch (field) {
    case kBookStation: return Trimmed(rec.StationName.View());
    case kBookInstrumentHeight: return LengthText(rec.InstrumentHeight, pref.NDecQt, pref);
    case kBookPointName: return Trimmed(rec.PointName.View());
    case kBookCode: return Trimmed(rec.Code.View());
    case kBookHz: return AngleText(rec.Hz, pref.AzimutType, pref);
    // The zenith always passes azimuth type 1, whatever the preference says.
    case kBookZenith: return AngleText(rec.V, 1, pref);
    case kBookSlopeDistance: return LengthText(rec.SlopeDist, pref.NDecDist, pref);
    case kBookTargetHeight: return LengthText(rec.TargetHeight, pref.NDecXY, pref);
    case kBookHeightDifference: return LengthText(rec.HeightDiff, pref.NDecQt, pref);
    case kBookHorizontalDistance: return LengthText(rec.HorizDist, pref.NDecDist, pref);
    case kBookDescription: return Trimmed(rec.Description.View());
    default: return {};
    }
}

std::string JoinAsciiFields(const std::vector<std::string>& texts, const TAsciiLayout& layout)
{
    std::string line;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (layout.Delimited) {
            // An empty or all-blank text is written as one blank, so with a comma "A", "" and "B"
            // give "A, ,B".
            const bool blank = texts[i].find_first_not_of(' ') == std::string::npos;
            line += blank ? std::string(" ") : texts[i];
            if (i + 1 < texts.size())
                line += layout.Delimiter;
            continue;
        }
        const int width = ColumnWidth(layout, i);
        // Each text is cut to the column and then padded with blanks: width 5 makes "ABCDEFG" into
        // "ABCDE" and "AB" into "AB" plus three blanks; only numbers were checked before, so text
        // fields are cut silently.
        std::string column = texts[i].substr(0, static_cast<std::size_t>(width));
        column.resize(static_cast<std::size_t>(width), ' ');
        line += column;
    }
    return line;
}

std::string BuildAsciiFile(TAsciiExportSource source, const TAsciiLayout& layout, const TCoord& coord,
                           const TFieldBook& book, const TProgPref& pref, TAsciiAmbiguousRows* ambiguous)
{
    const bool fieldBook = source == TAsciiExportSource::FieldBook;
    const int rows = fieldBook ? book.Count() : coord.Count();
    std::string contents;
    std::vector<std::string> texts;
    for (int row = 0; row < rows; ++row) {
        texts.clear();
        for (const int field : layout.Fields)
            texts.push_back(fieldBook ? FieldBookFieldText(book.Row(row), field, pref)
                                      : PointFieldText(coord.Row(row), field, pref));
        // The check runs before the row is joined, so an exception leaves the rest unbuilt.
        CheckNumbersFit(source, layout, texts, row);
        // The post-increment tests the count before it grows, so First holds the first ambiguous
        // row, counted from 1, and later ones only raise the count.
        if (ambiguous && !ReadsBackWhole(layout, texts) && ambiguous->Count++ == 0)
            ambiguous->First = row + 1;
        contents += JoinAsciiFields(texts, layout);
        contents += kLineEnd;
    }
    return contents;
}

bool ExportAsciiFile(const QString& fileName, TAsciiExportSource source, const TAsciiLayout& layout)
{
    static const TCoord kNoPoints;
    static const TFieldBook kNoRows;
    std::string contents;
    TAsciiAmbiguousRows ambiguous;
    try {
        contents = BuildAsciiFile(source, layout, App().Coord ? *App().Coord : kNoPoints,
                                  App().FieldBook ? *App().FieldBook : kNoRows, Preferences(), &ambiguous);
    } catch (const TAsciiColumnTooNarrow& narrow) {
        // Reported as an error before the user is asked about replacing, and no file is written.
        NotifyError(ExportFileText(kTextNumberTooWide)
                        .arg(narrow.Row)
                        .arg(QString::fromLatin1(narrow.Text))
                        .arg(narrow.Column)
                        .arg(narrow.Width));
        return false;
    }
    // Whatever way the name was given, an existing file is replaced only when the user agrees.
    if (!MayReplaceExportFile(fileName))
        return false;
    // The warning does not stop the save: the file is written with its ambiguous rows.
    if (ambiguous.Count > 0)
        NotifyWarning(ExportFileText(kTextAmbiguousRows).arg(ambiguous.Count).arg(ambiguous.First));
    return SaveExportFile(fileName, contents);
}

}  // namespace pelmora
