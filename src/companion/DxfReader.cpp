/*
 * Imports the POINT entities of a DXF file. After DecodeText it skips to the ENTITIES section and
 * walks the group pairs, handing each POINT to ReadPoint. ReadPoint reads up to the next group 0
 * and leaves that pair in mPending, which NextPair returns first. Points with both X and Y are
 * added with consecutive numbers; points without them, and a section cut off by the end of the
 * file, are gathered and told once reading stops.
 */
#include "companion/DxfReader.h"

#include "companion/NumberText.h"
#include "companion/SurveyFields.h"

#include <string>
#include <utility>

namespace movrel {

namespace {

// Compared trimmed, so a value line such as "  POINT " still matches.
bool Is(const std::string_view value, std::string_view keyword) { return Trimmed(value) == keyword; }

}  // namespace

CDxfReader::CDxfReader(const QString& inputPath, CSurveyData& data, TDxfImportOptions options)
    : CFormatReader(inputPath, data), mOptions(options)
{
}

int CDxfReader::ReadRecords()
{
    if (OpenInput() != kReadOk)
        return kReadOpenFailed;
    DecodeText();
    if (!FindEntitiesSection()) {
        CloseInput();
        return kReadNoEntities;
    }
    int number = 1;
    bool sectionEnded = false;
    bool cutInsidePoint = false;
    TCounted withoutPosition;  // by the line of their "POINT"
    TPair pair;
    while (NextPair(pair)) {
        // Only group 0 starts an entity or ends the section; every other pair outside a POINT is
        // skipped.
        if (pair.Code != 0)
            continue;
        if (Is(pair.Value, "ENDSEC")) {
            sectionEnded = true;
            break;
        }
        if (!Is(pair.Value, "POINT"))
            continue;
        const std::int64_t pointLine = LineNumber();
        const TPointEnd end = ReadPoint();
        if (end == TPointEnd::FileEnd) {
            cutInsidePoint = true;
            break;
        }
        if (end == TPointEnd::NoPosition) {
            withoutPosition.Add(std::to_string(pointLine));
            continue;
        }
        // Numbers advance only for kept points, so they stay consecutive and number - 1 is the
        // count read. Two points with one lacking Y between them are numbered 1 and 2.
        mRecord.PPT = number++;
        mRecord.PointFlags |= FieldMask({"PPT"});
        // Both flags are already set, so swapping the values alone exchanges the axes.
        if (mOptions.InvertXY)
            std::swap(mRecord.RTX, mRecord.RTY);
        AddRecord(mRecord);
    }
    TellWhatWasLeftOut(withoutPosition, sectionEnded, cutInsidePoint, number - 1);
    return CloseInput() == kReadOk ? kReadOk : kReadCloseFailed;
}

void CDxfReader::TellWhatWasLeftOut(const TCounted& withoutPosition, bool sectionEnded, bool cutInsidePoint,
                                    int points)
{
    if (withoutPosition.Count() > 0)
        Tell(CountedSentence(withoutPosition.Count(), "1 POINT has no X or Y and was left out; it is on line %1.",
                             "%1 POINTs have no X or Y and were left out; the first is on line %2.",
                             QString::fromLatin1(withoutPosition.First())));
    if (!sectionEnded)
        Tell(QStringLiteral("The file ends inside its ENTITIES section, without ENDSEC: it seems cut short. %1 %2 "
                            "read before the end%3.")
                 .arg(CountOf(points, "point", "points"), points == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                      cutInsidePoint ? QStringLiteral("; the POINT the end cut was left out") : QString()));
}

bool CDxfReader::ReadPair(TPair& pair)
{
    // The code is taken before the value is read: a line read from a UTF-8 file lasts only until the next.
    std::string_view code;
    if (ReadLine(code) != kLineRead)
        return false;
    pair.Code = LeadingInt(code);
    // A code line without a following value line ends reading, just as the end of the file would.
    return ReadLine(pair.Value) == kLineRead;
}

bool CDxfReader::NextPair(TPair& pair)
{
    if (mHasPending) {
        mHasPending = false;
        pair = mPending;
        return true;
    }
    return ReadPair(pair);
}

// A pair 0 "SECTION" directly followed by a pair 2 "ENTITIES".
bool CDxfReader::FindEntitiesSection()
{
    TPair pair;
    bool sectionStarted = false;
    while (ReadPair(pair)) {
        if (sectionStarted && pair.Code == 2 && Is(pair.Value, "ENTITIES"))
            return true;
        // A SECTION with any other name clears the flag, so an ENTITIES section that comes later
        // is still found.
        sectionStarted = pair.Code == 0 && Is(pair.Value, "SECTION");
    }
    return false;
}

// Groups 10, 20, 30 are X, Y, Z. The entity ends at the next group 0, which is kept for the
// caller; a missing Z is 0 as DXF has it, an empty one is none.
CDxfReader::TPointEnd CDxfReader::ReadPoint()
{
    mRecord = CSurveyRecord{};
    mRecord.Kind = kPoint;
    // RTZ is flagged from the start while the reset record holds 0; only a group 30 changes either
    // of them.
    mRecord.PointFlags = FieldMask({"RTZ"});
    static const TSurveyField* const kCoordinates[] = {
        FindSurveyField("RTX"), FindSurveyField("RTY"), FindSurveyField("RTZ")};
    TPair pair;
    while (ReadPair(pair)) {
        if (pair.Code == 0) {
            // Kept so that the caller sees this group 0 next; without it, a POINT right after
            // another would be skipped.
            mPending = pair;
            mHasPending = true;
            const std::uint32_t xy = FieldMask({"RTX", "RTY"});
            return (mRecord.PointFlags & xy) == xy ? TPointEnd::Complete : TPointEnd::NoPosition;
        }
        if (pair.Code == 10 || pair.Code == 20 || pair.Code == 30)
            SetField(mRecord, *kCoordinates[pair.Code / 10 - 1], pair.Value);
    }
    // Reached only when the file ends before a group 0 closes the POINT; the partly read record is
    // dropped.
    return TPointEnd::FileEnd;
}

}  // namespace movrel
