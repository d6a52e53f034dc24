/*
 * Reads ASCII coordinate files into the coordinate table. SplitAsciiLine picks one of three
 * splitters from the layout and always returns exactly one text for each chosen field.
 * ReadAsciiPoint trims those texts, stores the names and texts, and turns the numbers into metres
 * through AsciiNumber and the caller's conversion. ImportAsciiFile feeds it line by line inside a
 * TSurveyDataGuard that is committed only after every line has been read, so any early return
 * leaves it uncommitted. Warnings about header lines, replaced characters and shortened names come
 * only after a successful read.
 */
#include "exchange/AsciiImport.h"

#include "exchange/ImportMessages.h"
#include "exchange/SurveyDataGuard.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/ProgPref.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "recorder/FieldNumber.h"
#include "recorder/LineFormat.h"
#include "recorder/LineSource.h"
#include "recorder/ReadReport.h"
#include "recorder/ShortenedNames.h"

#include <algorithm>
#include <cstdint>

namespace pelmora {
namespace {

// Blank-separated files line their columns up with any number of blanks: a run of blanks is one
// separator, and blanks before the first field separate nothing.
void SplitAtBlanks(std::string_view line, std::size_t count, std::vector<std::string_view>& texts)
{
    // Leading blanks are skipped. With count 2, " 12  34 5" gives "12" and then "34 5". A line of
    // nothing but blanks pushes no text, and SplitAsciiLine fills in the empty ones.
    std::size_t position = line.find_first_not_of(' ');
    while (texts.size() < count && position != std::string_view::npos) {
        const std::size_t end = line.find(' ', position);
        // The blanks inside the last field stay, so a description with words survives. Its
        // trailing blanks are trimmed later, in ReadAsciiPoint.
        if (end == std::string_view::npos || texts.size() + 1 == count) {
            texts.push_back(line.substr(position));  // the last field takes the rest of the line
            return;
        }
        texts.push_back(line.substr(position, end - position));
        position = line.find_first_not_of(' ', end);
    }
}

// Unlike blanks, every delimiter separates, so "a;;b" with count 3 gives "a", "" and "b". Once
// count texts are taken the rest is dropped: "a;b;c" with count 2 gives "a" and "b".
void SplitAtDelimiter(std::string_view line, char delimiter, std::size_t count, std::vector<std::string_view>& texts)
{
    std::size_t position = 0;
    while (texts.size() < count) {
        const std::size_t end = line.find(delimiter, position);
        if (end == std::string_view::npos) {
            texts.push_back(line.substr(position));
            return;
        }
        texts.push_back(line.substr(position, end - position));
        position = end + 1;
    }
}

void SplitFixed(std::string_view line, const std::vector<int>& widths, std::size_t count,
                std::vector<std::string_view>& texts)
{
    std::size_t position = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A negative width becomes 0, which gives an empty field that moves nothing. Widths above
        // kLongestColumnWidth are cut to it, and fields without a width use kDefaultColumnWidth.
        const int width = i < widths.size() ? std::clamp(widths[i], 0, kLongestColumnWidth) : kDefaultColumnWidth;
        // substr would throw for a position past the end, so the columns a short line does not
        // reach get an empty view. A column the end cuts through gets what remains.
        texts.push_back(position < line.size() ? line.substr(position, static_cast<std::size_t>(width))
                                               : std::string_view());
        position += static_cast<std::size_t>(width);
    }
}

// A number with a decimal point or, as many programs write it, a decimal comma (one comma and no point),
// whatever the user's locale.
TOptReal AsciiNumber(std::string_view text)
{
    // The comma is tried only when the plain reading fails and the text has exactly one comma and
    // no point: "12,5" is read as "12.5". "1,2,3" and "1,234.5" are passed back as the first
    // reading gave them.
    const TOptReal number = FieldNumber(text);
    if (number.Valid || std::count(text.begin(), text.end(), ',') != 1 || text.find('.') != std::string_view::npos)
        return number;
    std::string withPoint(text);
    withPoint[withPoint.find(',')] = '.';
    return FieldNumber(withPoint);
}

}  // namespace

QString AsciiFieldCaption(int field)
{
    // Without preferences, the captions fall back to 'E' and 'N' for the coordinate symbols.
    const char easting = App().ProgPref ? App().ProgPref->SymbAsc : 'E';
    const char northing = App().ProgPref ? App().ProgPref->SymbOrd : 'N';
    switch (field) {
    case kAsciiPointName: return ImportText(kTextFieldPointName);
    case kAsciiCode: return ImportText(kTextFieldCode);
    case kAsciiEasting: return ImportText(kTextFieldCoordinate) + QLatin1Char(' ') + FromCodePage({&easting, 1});
    case kAsciiNorthing: return ImportText(kTextFieldCoordinate) + QLatin1Char(' ') + FromCodePage({&northing, 1});
    case kAsciiHeight: return ImportText(kTextFieldHeight);
    case kAsciiDescription: return ImportText(kTextFieldDescription);
    default: return {};
    }
}

std::vector<std::string_view> SplitAsciiLine(std::string_view line, const TAsciiLayout& layout)
{
    const std::size_t count = layout.Fields.size();
    std::vector<std::string_view> texts;
    texts.reserve(count);
    if (!layout.Delimited)
        SplitFixed(line, layout.Widths, count, texts);
    else if (layout.Delimiter == ' ')
        SplitAtBlanks(line, count, texts);
    else
        SplitAtDelimiter(line, layout.Delimiter, count, texts);
    // Every splitter stops at count texts, so this only pads the missing fields with empty views
    // and never drops any.
    texts.resize(count);  // the fields the line does not reach are empty
    return texts;
}

bool ReadAsciiPoint(std::string_view line, int lineNumber, const TAsciiLayout& layout,
                    const std::function<double(double)>& toMetres, TCoordRec& rec, QString& problem,
                    TShortenedNames* shortened)
{
    // The views point into `line`, which outlives them here.
    const std::vector<std::string_view> texts = SplitAsciiLine(line, layout);
    std::string_view name;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A field number outside TAsciiField reaches the default case and is ignored.
        const int field = layout.Fields[i];
        const std::string_view text = TrimBlanks(texts[i]);
        switch (field) {
        case kAsciiPointName:
            // The name is kept so that it is noted in `shortened` only once the whole line has
            // read.
            name = text;
            rec.PointName = text;
            continue;
        case kAsciiCode: rec.Code = text; continue;
        case kAsciiDescription: rec.Description = text; continue;
        case kAsciiHeight:
            // A blank height leaves Point.HasZ as InitCoordRec set it. Easting and northing have
            // no such case: they always go through AsciiNumber.
            if (text.empty())
                continue;  // a point without height
            break;
        case kAsciiEasting:
        case kAsciiNorthing: break;
        default: continue;
        }
        const TOptReal number = AsciiNumber(text);
        if (!number.Valid) {
            // The problem names the line number, the field's caption and the raw text, converted
            // from the code page.
            problem = ImportText(kTextNotANumber).arg(lineNumber).arg(AsciiFieldCaption(field), FromCodePage(text));
            return false;
        }
        const double metres = toMetres(number.Value);
        if (field == kAsciiEasting)
            rec.Point.X = metres;
        else if (field == kAsciiNorthing)
            rec.Point.Y = metres;
        else {
            rec.Point.Z = metres;
            rec.Point.HasZ = true;
        }
    }
    if (shortened)
        shortened->Note(name, lineNumber);
    return true;
}

TAsciiImportResult ImportAsciiFile(const QString& fileName, const TAsciiLayout& layout, bool addToPrevious)
{
    TAsciiImportResult result;
    // With no coordinate table nothing is read and no message is shown: Ok is false and Points is
    // 0.
    if (!App().Coord)
        return result;
    const TProgPref* preferences = App().ProgPref;
    // The lambda holds the pointer to the preferences and returns the value unchanged when there
    // are none.
    const std::function<double(double)> toMetres = [preferences](double x) {
        return preferences ? preferences->ToMetres(x) : x;
    };
    int headerLines = 0;
    QString firstHeaderProblem;
    std::int64_t replaced = 0;
    std::int64_t firstReplacedLine = 0;
    TShortenedNames shortened;
    try {
        // UTF-8 files (with a byte-order mark, or with letters beyond ASCII) are read into the code page
        // of the message file, in which the tables hold their texts.
        TLineSource source(fileName);
        source.DecodeText();
        // The guard is made only after the file is open and decoded. Unless `addToPrevious`, that
        // is also when the tables are emptied.
        TSurveyDataGuard guard(!addToPrevious);
        std::string_view line;
        while (source.ReadLine(line)) {
            const std::int64_t number = source.LineNumber();
            // Blank lines are skipped anywhere and never count as header lines.
            if (TrimBlanks(line).empty())
                continue;
            TCoordRec rec;
            InitCoordRec(rec);
            QString problem;
            if (!ReadAsciiPoint(line, static_cast<int>(number), layout, toMetres, rec, problem, &shortened)) {
                // Lines in front of the first point are a header: skipped, and told once the file is read.
                if (result.Points == 0) {
                    // The header is counted, and only its first problem is kept, for the warning
                    // or the error at the end.
                    if (headerLines++ == 0)
                        firstHeaderProblem = problem;
                    continue;
                }
                // After the first point any bad line aborts the whole import. The points already
                // added go with the uncommitted guard, and the result is {} (Points 0), not the
                // count read so far.
                NotifyImportFailed(fileName, problem);
                return {};
            }
            App().Coord->Add(rec);
            ++result.Points;
        }
        // Non-blank lines that are none of them points are an error naming the first problem. A
        // file with only blank lines commits with Ok true and 0 points.
        if (result.Points == 0 && headerLines > 0) {
            NotifyImportFailed(fileName, firstHeaderProblem);
            return {};
        }
        guard.Commit();
        // The replacement counts are read only when the source has a decoder; without one, both
        // stay 0.
        if (const TTextDecoder* decoder = source.Decoder()) {
            replaced = decoder->Replaced();
            firstReplacedLine = decoder->FirstReplacedLine();
        }
    } catch (const TRecorderFileError& error) {
        NotifyImportFailed(fileName, QString::fromUtf8(error.what()));
        return {};
    }
    if (headerLines > 0)
        NotifyWarning(ImportText(kTextHeaderLinesSkipped).arg(headerLines).arg(firstHeaderProblem));
    if (replaced > 0)
        NotifyWarning(ImportText(kTextCharactersReplaced, replaced).arg(replaced).arg(firstReplacedLine));
    if (const QString names = ShortenedNamesText(shortened); !names.isEmpty())
        NotifyWarning(names);
    result.Ok = true;
    return result;
}

}  // namespace pelmora
