#include "recorder/FieldExchangeFile.h"

#include "model/Angles.h"
#include "model/RecordSinks.h"
#include "model/SurveyRecords.h"
#include "recorder/FieldNumber.h"
#include "recorder/FieldSplit.h"
#include "recorder/FileText.h"
#include "recorder/LineSource.h"
#include "recorder/PaddedText.h"
#include "recorder/PointHeights.h"
#include "recorder/ReadNotes.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {
namespace {

constexpr int kMaxFields = 99;
constexpr std::string_view kControlPointMark = "CTRL";
constexpr std::size_t kShownLineLength = 100;  // the characters of a line a message shows

// One read: the fields of the line being read and what waits to be stored.
class TExchangeReader
{
public:
    TExchangeReader(TAssemblyCounts& counts, TReadNotes& notes)
        : mCounts(counts)
        , mNotes(notes)
        , mHeights(&notes)
    {
        InitStationRec(mStation);
        InitFieldBookRec(mBaseline);
    }

    void ReadLine(std::string_view line, std::int64_t lineNumber);
    void Finish()
    {
        StorePendingBaseline();
        StorePendingStation();
        mHeights.Finish();
        mCounts.Gathered = 0;
    }

private:
    struct TSection
    {
        std::string_view Tag;
        int MinFields;  // a shorter line gives nothing
        void (TExchangeReader::*Read)();
    };
    static const TSection kSections[];

    // Fields are numbered from 1, the tag being field 1; a field the line lacks is blank.
    std::string_view Field(int number) const
    {
        return number <= FieldCount() ? std::string_view(mFields[static_cast<std::size_t>(number - 1)])
                                      : std::string_view();
    }
    int FieldCount() const { return static_cast<int>(mFields.size()); }
    TOptReal Number(int number) const;
    // Names are cut to the width of the tables, as every text of the file is; the notes count the cut
    // names of the rows stored.
    void NoteStoredNames(std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names)
            mNotes.ShortenedNames().Note(TrimBlanks(name), mLineNumber);
    }
    std::string JoinedFrom(int number) const;

    void ReadPoint();
    void ReadObservation();
    void ReadReference();
    void ReadGpsStation();
    void ReadBaseline();
    void ReadBaselineValues();

    void StorePendingBaseline();
    void StorePendingStation();

    TAssemblyCounts& mCounts;
    TReadNotes& mNotes;
    TPointHeights mHeights;  // of points without a position
    std::int64_t mLineNumber = 0;
    std::string_view mLine;  // the line being read
    std::vector<std::string> mFields;  // reused from line to line
    TName mReferenceName;
    TOptReal mReferenceHeight;
    bool mFirstReference = true;
    bool mReferencePending = false;
    TStationRec mStation;
    bool mStationPending = false;
    // The baseline waits for its values in a record of its own, so an observation read in between
    // neither overwrites it nor is stored a second time in its place.
    TFieldBookRec mBaseline;
    bool mBaselinePending = false;
};

// The tags and the fields each section needs (more than the count the format gives).
const TExchangeReader::TSection TExchangeReader::kSections[] = {
    {"[LOC]", 7, &TExchangeReader::ReadPoint},
    {"[TPS]", 10, &TExchangeReader::ReadObservation},
    {"[REF]", 3, &TExchangeReader::ReadReference},
    {"[GPS]", 9, &TExchangeReader::ReadGpsStation},
    {"[BSL]", 8, &TExchangeReader::ReadBaseline},
    {"[CFT]", 10, &TExchangeReader::ReadBaselineValues},
};

void TExchangeReader::ReadLine(std::string_view line, std::int64_t lineNumber)
{
    mLineNumber = lineNumber;
    mLine = line;
    SplitFields(line, ',', mFields, kMaxFields);
    for (const TSection& section : kSections) {
        if (Field(1) != section.Tag)
            continue;
        if (FieldCount() >= section.MinFields)
            (this->*section.Read)();
        else
            mNotes.Add(TLineTrouble::Unread, mLineNumber,
                       "record \"" + ShownInMessage(Field(1)) + "\" di " + std::to_string(FieldCount()) +
                           " campi, ne servono " + std::to_string(section.MinFields));
        return;
    }
}

TOptReal TExchangeReader::Number(int number) const
{
    const std::string_view text = Field(number);
    const TOptReal value = FieldNumber(text);
    if (!value.Valid && !text.empty())
        mNotes.Add(TLineTrouble::OddValue, mLineNumber,
                   "record \"" + ShownInMessage(Field(1)) + "\", campo " + std::to_string(number) + ": \"" +
                       ShownInMessage(text) + "\" non è un numero");
    return value;
}

std::string TExchangeReader::JoinedFrom(int number) const
{
    std::string joined;
    for (int i = number; i <= FieldCount(); ++i) {
        if (i > number)
            joined += ',';
        joined += Field(i);
    }
    return joined;
}

// ---- Sections ----

// A point whose easting or northing is not a number is not stored (at 0 it would be a wrong point):
// the line is noted. Nor is a point whose easting or northing is blank: its height goes to the point
// of the same name the file gives, and the line is noted.
void TExchangeReader::ReadPoint()
{
    for (const int field : {3, 4})
        if (!Field(field).empty() && !FieldNumber(Field(field)).Valid) {
            mNotes.Add(TLineTrouble::Unread, mLineNumber,
                       "record \"[LOC]\", campo " + std::to_string(field) + ": \"" + ShownInMessage(Field(field)) +
                           "\" non è una coordinata, la riga non è un punto");
            return;
        }
    TCoordRec point;
    InitCoordRec(point);
    SetPadded(point.PointName, Field(2));
    const TOptReal x = Number(3);
    const TOptReal y = Number(4);
    const TOptReal height = Number(5);
    point.Point.HasZ = height.Valid;
    point.Point.Z = height.Value;
    if (!x.Valid || !y.Valid) {
        mNotes.Add(TLineTrouble::NoPosition, mLineNumber,
                   "\"" + ShownInMessage(TrimBlanks(mLine), kShownLineLength) + "\"");
        if (height.Valid)
            mHeights.WithoutPosition(point.PointName.View(), height.Value, mCounts.Points, mLineNumber);
        mCounts.Gathered = mHeights.Waiting();
        return;
    }
    point.Point.X = x.Value;
    point.Point.Y = y.Value;
    SetPadded(point.Code, Field(6));
    SetPadded(point.Description, Field(7));
    mHeights.Complete(point);
    mCounts.Gathered = mHeights.Waiting();
    StorePoint(point, TrimBlanks(Field(8)) == kControlPointMark);
    NoteStoredNames({Field(2)});
    ++mCounts.Points;
}

void TExchangeReader::ReadObservation()
{
    TFieldBookRec measure;
    InitFieldBookRec(measure);
    measure.Kind = kOrdinaryMeasure;
    SetPadded(measure.StationName, Field(2));
    measure.InstrumentHeight = Number(3);
    SetPadded(measure.PointName, Field(4));
    SetPadded(measure.Code, Field(5));
    measure.Hz = Number(6);
    measure.V = Number(7);
    measure.SlopeDist = Number(8);
    measure.TargetHeight = Number(9);
    SetPadded(measure.Description, Field(10));
    SetPadded(measure.Text15, JoinedFrom(11));
    StoreMeasure(measure);
    NoteStoredNames({Field(2), Field(4)});
    ++mCounts.Measures;
}

void TExchangeReader::ReadReference()
{
    SetPadded(mReferenceName, Field(2));
    mReferenceHeight = Number(3);
    mReferencePending = mFirstReference;
}

// A station named like the reference is announced as the station point, once, when the reference is
// the first one read; afterwards it is not stored again.
void TExchangeReader::ReadGpsStation()
{
    StorePendingStation();
    InitStationRec(mStation);
    SetPadded(mStation.StationName, Field(2));
    SetPadded(mStation.PointName, Field(3));
    mStation.Latitude = DegToRad(Number(4).Value);
    mStation.Longitude = DegToRad(Number(5).Value);
    mStation.Heights5[0] = Number(6);
    mStation.StationPoint.X = Number(7).Value;
    mStation.StationPoint.Y = Number(8).Value;
    mStation.StationPoint.Z = Number(9).Value;
    mStation.StationPoint.HasZ = true;
    SetPadded(mStation.Description, JoinedFrom(10));
    if (TrimBlanks(mStation.StationName.View()) != TrimBlanks(mReferenceName.View())) {
        mStationPending = true;
        return;
    }
    if (!mReferencePending)
        return;
    StoreStationPoint(mReferenceName.View(), mStation.StationPoint, mReferenceHeight.Value);
    mFirstReference = mReferencePending = false;
    mStationPending = true;
    StorePendingStation();
}

// Hz, V and HorizDist hold the baseline's components.
void TExchangeReader::ReadBaseline()
{
    StorePendingBaseline();
    InitFieldBookRec(mBaseline);
    mBaseline.Kind = kVectorRow;
    mBaseline.StationName = mReferenceName;
    mBaseline.InstrumentHeight = {true, 0.0};
    SetPadded(mBaseline.PointName, Field(2));
    SetPadded(mBaseline.Text15, Field(3));
    SetPadded(mBaseline.Code, Field(4));
    mBaseline.Hz = Number(5);
    mBaseline.V = Number(6);
    mBaseline.HorizDist = Number(7);
    mBaseline.Opt13_12 = {true, 0.0};
    SetPadded(mBaseline.Description, JoinedFrom(8));
    mBaselinePending = true;
}

// The values that complete the baseline, each where it converts; then the baseline and its station are done.
void TExchangeReader::ReadBaselineValues()
{
    struct TValueField
    {
        int Number;
        TOptReal TFieldBookRec::*Value;
    };
    static constexpr TValueField kValues[] = {
        {2, &TFieldBookRec::Opt13_14},     {4, &TFieldBookRec::SlopeDist}, {5, &TFieldBookRec::HeightDiff},
        {6, &TFieldBookRec::Opt13_15},     {7, &TFieldBookRec::TargetHeight}, {8, &TFieldBookRec::Opt13_8},
        {9, &TFieldBookRec::Opt13_9},      {10, &TFieldBookRec::TargetZ},
    };
    for (const TValueField& field : kValues)
        if (const TOptReal value = Number(field.Number); value.Valid)
            mBaseline.*field.Value = value;
    StorePendingBaseline();
    StorePendingStation();
}

// ---- Storing ----

void TExchangeReader::StorePendingBaseline()
{
    if (!mBaselinePending)
        return;
    mBaselinePending = false;
    StoreMeasure(mBaseline);  // the field book takes no rows of kind 2
    ++mCounts.AuxiliaryRows;
}

void TExchangeReader::StorePendingStation()
{
    if (!mStationPending)
        return;
    mStationPending = false;
    StoreStation(mStation);
    ++mCounts.Stations;
}

}  // namespace

void ReadFieldExchangeFile(const TFormatSetup& /*setup*/, TLineSource& source, TAssemblyCounts& counts,
                           TReadNotes& notes, const std::function<void()>& afterLine)
{
    counts = {};
    TExchangeReader reader(counts, notes);
    std::string line;
    while (source.ReadLine(line)) {
        reader.ReadLine(line, source.LineNumber());
        if (afterLine)
            afterLine();
    }
    reader.Finish();
}

}  // namespace pelmora
