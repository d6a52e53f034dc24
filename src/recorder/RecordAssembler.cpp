#include "recorder/RecordAssembler.h"

#include "model/Angles.h"
#include "model/RecordSinks.h"
#include "recorder/PointHeights.h"
#include "recorder/ReadNotes.h"
#include "recorder/UnstoredValueLines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace pelmora {
namespace {

// A name as the file gives it, when it is longer than the tables hold or as long, with its line.
struct TWholeName
{
    std::string Text;
    std::int64_t Line = 0;
};

// Entries of the special codes used here (Codes[0] is entry 1).
constexpr int kSeparatorCode = 0;                              // entry 1, "."
constexpr std::array<int, 3> kOffsetLabelCodes = {18, 19, 20};  // entries 19 to 21, "LOF" "VOF" "SOF"
constexpr int kAfterBacksightCode = 22;                         // entry 23, "98"
constexpr int kSecondBacksightCode = 23;                        // entry 24, "99"

constexpr std::string_view kBacksightDescription = "BACKSIGHT POINT";

enum TPointKind { kOrdinaryPoint = 0, kKnownPoint = 1, kStationPoint = 2 };

// The values 631 to 636 fill in the auxiliary row, in this order.
constexpr std::array<TOptReal TFieldBookRec::*, 6> kAuxiliaryRowValues = {
    &TFieldBookRec::SlopeDist, &TFieldBookRec::HeightDiff, &TFieldBookRec::TargetHeight,
    &TFieldBookRec::Opt13_8,   &TFieldBookRec::Opt13_9,    &TFieldBookRec::Opt13_10,
};

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

// Joins the parts, takes the blanks off the front of the join when asked, pads it with blanks and
// cuts it to the capacity: record texts filled this way are always exactly N characters wide.
// The parts may point into the target.
template <int N>
void AssignPadded(TShortString<N>& target, std::initializer_list<std::string_view> parts, bool trimLeft = true)
{
    char text[N];
    int length = 0;
    for (std::string_view part : parts) {
        if (trimLeft && length == 0)
            part = TrimLeft(part);
        const int take = std::min(N - length, static_cast<int>(part.size()));
        if (take > 0)
            std::memcpy(text + length, part.data(), static_cast<std::size_t>(take));
        length += take;
    }
    std::memset(text + length, ' ', static_cast<std::size_t>(N - length));
    target.Assign({text, static_cast<std::size_t>(N)});
}

// Room for any double written with three decimals (up to 309 digits before the point).
constexpr int kFixedTextSize = 320;

std::string_view FixedThreeDecimals(double value, char (&text)[kFixedTextSize])
{
    const auto [end, error] = std::to_chars(text, text + kFixedTextSize, value, std::chars_format::fixed, 3);
    if (error != std::errc())
        return {};
    return {text, static_cast<std::size_t>(end - text)};
}

TOptReal Forced(TOptReal value)
{
    value.Valid = true;
    return value;
}

// Instrument and target heights. Zeiss recorders write whole heights without their decimal point
// (1550 for 1.550); elsewhere a height of 99-point-something means "no height".
TOptReal HeightByRule(TOptReal height, bool zeissRule)
{
    const double whole = std::trunc(height.Value);
    if (zeissRule && whole == height.Value) {
        const double size = std::fabs(height.Value);
        if (size > 99 && size < 999)
            height.Value /= 100;
        else if (size > 999 && size < 9999)
            height.Value /= 1000;
        else if (size > 9999 && size < 99999)
            height.Value /= 10000;
        return height;
    }
    height.Valid = whole != 99;
    return height;
}

}  // namespace

// The pending record and everything the words and flushes of one read share.
struct TRecordAssembler::TState
{
    TState(const TSpecialCodes& codes, const TAssemblySettings& settings, TReadNotes* notes);

    // ---- Words ----
    void File(TDataWord& word);
    TOptReal Distance(TDataWord& word) const { return Scaled(word, Scales.Distance); }
    TOptReal Angle(TDataWord& word) const { return Scaled(word, Scales.Angle); }
    TOptReal Height(TDataWord& word) const
    {
        return HeightByRule(Scaled(word, Scales.Height), Settings.ZeissHeightRule);
    }
    // The word's number divided by the scale, written back into the word.
    static TOptReal Scaled(TDataWord& word, double scale)
    {
        word.Number.Value /= scale;
        return word.Number;
    }

    void StartPoint(const TDataWord& word, TPointKind kind);
    void StartStation(std::string_view name);
    void NamePoint(std::string_view name);
    // A name longer than the tables hold is cut to fit them: its whole text is kept beside the record,
    // and the notes count it once a row that holds it is stored.
    void KeepWhole(TWholeName& whole, std::string_view text) const
    {
        text = TrimBlanks(text);
        if (text.size() >= static_cast<std::size_t>(TShortenedNames::kCapacity))
            whole = {std::string(text), Line};
        else
            whole.Text.clear();
    }
    void NoteStored(const TWholeName& name)
    {
        if (Notes && !name.Text.empty())
            Notes->ShortenedNames().Note(name.Text, name.Line);
    }
    void Observe(TOptReal& field, TOptReal value, TValueSlot slot);
    void ObserveCorrectedHz(TOptReal hz);
    void ObserveSlopeDistance(TOptReal distance);
    void ObserveReducedHeightDiff(TOptReal difference);
    bool CodesWaitForPointId() const { return Settings.CodeMode == -1; }
    TName& CodeTarget() { return CodesWaitForPointId() ? PendingCode : Current.Code; }
    void StartCode(std::string_view text);
    void AppendCode(std::string_view text);
    void SetPointX(TOptReal x, bool ground);
    void SetPointY(TOptReal y, bool ground);
    void SetPointZ(TOptReal z);
    void SetSetupValue(TOptReal& value, TOptReal from);
    void EndRecord(const TDataWord& word);

    // ---- Flush, one function per step ----
    void Flush();
    void LabelOffsets();
    void AnnounceOrientation();
    void StoreMeasures();
    void StoreHeldBacksight();
    void StoreObservation();
    void StorePendingPoint();
    void StorePendingStation();
    void StoreSetupRow();
    void ClearRecord();
    double ToGon(double angle) const
    {
        return Settings.AngleUnit == TFileAngleUnit::Degrees ? RadToGon(DegToRad(angle)) : angle;
    }
    // What the counts of a row need to know of the record it came from.
    struct TRowSource
    {
        bool NumberedZero = false;  // the point name is blank: its id was the number 0
        bool OddValues = false;     // a line that filed a word into the record was not read whole
        TWholeName Station;         // the names of the row as the file gave them, when cut
        TWholeName Point;
    };
    TRowSource CurrentSource() const { return {NumberedZero, RecordOddValues, WholeStation, WholePoint}; }
    void Measure(const TFieldBookRec& rec, const TRowSource& source)
    {
        StoreMeasure(rec);
        NoteStored(source.Station);
        NoteStored(source.Point);
        ++Counts.Measures;
        const bool hasValue = rec.Hz.Valid || rec.V.Valid || rec.HorizDist.Valid || rec.SlopeDist.Valid ||
                              rec.HeightDiff.Valid;
        CountRow(rec.PointName.View(), source, hasValue);
    }
    void CountRow(std::string_view pointName, const TRowSource& source, bool hasValue);
    void KeepHeightWithoutPosition();
    void Note(TLineTrouble trouble)
    {
        if (Notes)
            Notes->Add(trouble, RecordLine, {});
    }

    TSpecialCodes Codes;
    const TAssemblySettings& Settings;
    TReadNotes* Notes;
    bool HoldsBacksights = false;
    TLineScales Scales;

    TFieldBookRec Current;        // the observation being filled
    TFieldBookRec Previous;       // a held backsight observation
    bool PreviousHeld = false;    // Previous is no longer as InitFieldBookRec leaves it
    bool NumberedZero = false;    // Current's point name is blank: its id was the number 0
    TRowSource PreviousSource;
    TCoordRec Point;              // the point being filled
    TCoordRec LastReference;      // the last known or station point stored
    TStationRec Station;
    TFieldBookRec AuxiliaryRow;   // built as a row of kind 2
    TSetupRec Setup;              // values 1 to 4 in Opts1, 5 to 8 in Opts4

    // The nine auxiliary values.
    TOptReal BacksightHz1;        // 324
    TOptReal BacksightV1;         // 325
    TOptReal BacksightHz2;        // 317
    TOptReal BacksightV2;         // 318
    std::array<TOptReal, 3> Offsets{};  // 361, 362, 363
    TOptReal Orientation;         // 221
    TOptReal HzCorrection;        // 321, for every later 421 of the file

    TOptReal PrismConstant;       // 30, metres
    TName PendingCode;            // code mode -1: the code of the next point id
    TName PendingPointName;       // 411: the name of the next point id
    bool HasPendingPointName = false;
    TWholeName WholeStation;      // Current's names and the pending one as the file gave them, when cut
    TWholeName WholePoint;
    TWholeName WholePendingPoint;
    TPointKind PointKind = kOrdinaryPoint;

    bool Pending = false;           // a point id has opened the record
    bool PointXGiven = false;       // an easting that is a number, in this record
    bool PointYGiven = false;       // a northing that is a number, in this record
    bool HasObservation = false;
    bool HasPoint = false;
    bool HasSetup = false;
    bool GroundCoordinates = false;  // 281 or 282 in this record
    bool StationWanted = false;      // 998 with 1
    bool SetupRowWanted = false;     // 998 with 2
    bool ReferenceStored = false;    // a known or station point since the last orientation
    bool OrientationAnnounced = false;
    bool StationOrAuxiliaryRowFilled = false;  // both are cleared only when a word or a flush filled them
    int StationIds = 0;              // 542 seen: 0, 1, then 2 once announced
    bool FirstStation = true;        // the first station is still to be announced

    // Where the pending record comes from.
    std::int64_t Line = 0;          // the line being filed
    std::int64_t RecordLine = 0;    // the first line that filed a word into the record, 0 before it
    bool LineOddValues = false;     // the line being filed was not read whole
    bool RecordOddValues = false;   // a line not read whole filed a word into the record

    TAssemblyCounts Counts;
    TUnstoredValueLines Unstored;  // lines whose values wait for a point id
    TPointHeights Heights;         // of point records without a position
};

TRecordAssembler::TState::TState(const TSpecialCodes& codes, const TAssemblySettings& settings, TReadNotes* notes)
    : Codes(codes), Settings(settings), Notes(notes), Unstored(notes), Heights(notes)
{
    InitFieldBookRec(Current);
    InitFieldBookRec(Previous);
    InitCoordRec(Point);
    InitCoordRec(LastReference);
    InitStationRec(Station);
    InitFieldBookRec(AuxiliaryRow);
    InitSetupRec(Setup);
}

// ---- Words ----

void TRecordAssembler::TState::File(TDataWord& word)
{
    if ((word.Index >= 581 && word.Index <= 584) || (word.Index >= 631 && word.Index <= 684))
        StationOrAuxiliaryRowFilled = true;
    switch (word.Index) {
    // Names
    case 11:
    case 542: StartPoint(word, kOrdinaryPoint); break;
    case 242: StartPoint(word, kKnownPoint); break;
    case 342: StartPoint(word, kStationPoint); break;
    case 211:
    case 511: NamePoint(word.Text); break;
    case 42: StartStation(word.Text); break;
    case 411:
        KeepWhole(WholePendingPoint, word.Text);
        AssignPadded(PendingPointName, {word.Text});
        HasPendingPointName = true;
        break;
    // Observation
    case 21: Observe(Current.Hz, Angle(word), TValueSlot::Hz); break;
    case 22: Observe(Current.V, Angle(word), TValueSlot::V); break;
    case 421: ObserveCorrectedHz(Angle(word)); break;
    case 30: PrismConstant = {word.Number.Valid, word.Number.Value / 1000}; break;
    case 31: ObserveSlopeDistance(Distance(word)); break;
    case 32:
        Observe(Current.HorizDist, Distance(word), TValueSlot::HorizDist);
        Setup.Opts4[3] = Current.HorizDist;
        break;
    case 33: Observe(Current.HeightDiff, Distance(word), TValueSlot::HeightDiff); break;
    case 233: ObserveReducedHeightDiff(Distance(word)); break;
    case 43:
    case 88: Current.InstrumentHeight = Height(word); break;
    case 44:
    case 87:
    case 244: Current.TargetHeight = Height(word); break;
    // Code and description
    case 71:
    case 271: StartCode(word.Text); break;
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
    case 79: AppendCode(word.Text); break;
    case 272: AssignPadded(Current.Description, {word.Text}); break;
    // Point
    case 81: SetPointX(Distance(word), false); break;
    case 281: SetPointX(Distance(word), true); break;
    case 82: SetPointY(Distance(word), false); break;
    case 282: SetPointY(Distance(word), true); break;
    case 83: SetPointZ(Distance(word)); break;
    case 283: {
        const double z = Distance(word).Value;
        SetPointZ({true, Current.InstrumentHeight.Value - Current.TargetHeight.Value + z});
        break;
    }
    // Auxiliary values
    case 221: Orientation = Angle(word); break;
    case 324: BacksightHz1 = Angle(word); break;
    case 325: BacksightV1 = Angle(word); break;
    case 317: BacksightHz2 = Angle(word); break;
    case 318: BacksightV2 = Angle(word); break;
    case 321: HzCorrection = Angle(word); break;
    case 361:
    case 362:
    case 363: Offsets[static_cast<std::size_t>(word.Index - 361)] = Distance(word); break;
    // Set-up
    case 331:
    case 335: SetSetupValue(Setup.Opts1[0], Distance(word)); break;
    case 333:
    case 334: SetSetupValue(Setup.Opts1[1], Distance(word)); break;
    case 332:
    case 336: SetSetupValue(Setup.Opts1[2], Distance(word)); break;
    case 483: SetSetupValue(Setup.Opts1[3], Distance(word)); break;
    case 383: SetSetupValue(Setup.Opts4[0], Distance(word)); break;
    // Station position and the auxiliary row
    case 581: Station.Latitude = DegToRad(Angle(word).Value); break;
    case 582: Station.Longitude = DegToRad(Angle(word).Value); break;
    case 583: Station.Heights5[0] = Forced(Distance(word)); break;
    case 584: Station.Opts13[1] = Forced(word.Number); break;
    case 631:
    case 632:
    case 633:
    case 634:
    case 635:
    case 636: {
        const auto slot = static_cast<std::size_t>(word.Index - 631);
        AuxiliaryRow.*kAuxiliaryRowValues[slot] = Forced(word.Number);
        Station.Opts12[slot] = Forced(word.Number);
        break;
    }
    case 681: AuxiliaryRow.Hz = Forced(Distance(word)); break;
    case 682: AuxiliaryRow.V = Forced(Distance(word)); break;
    case 683: AuxiliaryRow.HorizDist = Forced(Distance(word)); break;
    case 684:
        AuxiliaryRow.Opt13_12 = Forced(word.Number);
        Station.Opts13[1] = Forced(word.Number);
        break;
    // End of record
    case 998:
    case 999: EndRecord(word); break;
    default: break;  // 0, 201 to 206 and every word no format gives a meaning
    }
    if (RecordLine == 0)
        RecordLine = Line;
    // After the word: a point id flushes the record before it and belongs to the next one.
    RecordOddValues = RecordOddValues || LineOddValues;
}

void TRecordAssembler::TState::StartPoint(const TDataWord& word, TPointKind kind)
{
    if (Pending)
        Flush();
    RecordLine = Line;  // the line that names the point is the one the user is shown
    PointKind = kind;
    if (HasPendingPointName) {
        Current.PointName = PendingPointName;
        WholePoint = WholePendingPoint;
        HasPendingPointName = false;
    } else {
        KeepWhole(WholePoint, word.Text);
        AssignPadded(Current.PointName, {word.Text});
    }
    NumberedZero = TrimBlanks(Current.PointName.View()).empty() && word.Number.Valid && word.Number.Value == 0;
    if (CodesWaitForPointId())
        AssignPadded(Current.Code, {PendingCode.View()});
    if (word.Index == 542) {
        if (StationIds == 0)
            StationIds = 1;
        KeepWhole(WholeStation, word.Text);
        Current.StationName = word.Text;
        Current.InstrumentHeight = Current.TargetHeight;
    }
    Pending = true;
}

void TRecordAssembler::TState::StartStation(std::string_view name)
{
    if (Pending)
        Flush();
    KeepWhole(WholeStation, name);
    Current.StationName = name;
}

void TRecordAssembler::TState::NamePoint(std::string_view name)
{
    KeepWhole(WholePoint, name);
    Current.PointName = name;
    HasPendingPointName = false;
    NumberedZero = false;
}

void TRecordAssembler::TState::Observe(TOptReal& field, TOptReal value, TValueSlot slot)
{
    field = value;
    HasObservation = true;
    Unstored.Filled(slot);
}

void TRecordAssembler::TState::ObserveCorrectedHz(TOptReal hz)
{
    if (hz.Valid && HzCorrection.Valid)
        hz.Value = NormalizeAngle(kUnitGon, hz.Value + HzCorrection.Value);
    Observe(Current.Hz, hz, TValueSlot::Hz);
}

void TRecordAssembler::TState::ObserveSlopeDistance(TOptReal distance)
{
    if (distance.Valid && PrismConstant.Valid)
        distance.Value += PrismConstant.Value;
    Observe(Current.SlopeDist, distance, TValueSlot::SlopeDist);
}

// The height difference reduced to the ground; with ground coordinates its unreduced value is also
// the point's height.
void TRecordAssembler::TState::ObserveReducedHeightDiff(TOptReal difference)
{
    if (GroundCoordinates) {
        Point.Point.HasZ = difference.Valid;
        Point.Point.Z = difference.Value;
    }
    difference.Value = difference.Value - Current.InstrumentHeight.Value + Current.TargetHeight.Value;
    Observe(Current.HeightDiff, difference, TValueSlot::HeightDiff);
}

void TRecordAssembler::TState::StartCode(std::string_view text)
{
    AssignPadded(CodeTarget(), {text});
}

void TRecordAssembler::TState::AppendCode(std::string_view text)
{
    if (TrimBlanks(text).empty())
        return;
    TName& code = CodeTarget();
    AssignPadded(code, {TrimBlanks(code.View()), ".", TrimLeft(text)});
}

void TRecordAssembler::TState::SetPointX(TOptReal x, bool ground)
{
    Point.Point.X = x.Value;
    PointXGiven = x.Valid;
    HasPoint = true;
    Unstored.Filled(TValueSlot::X);
    GroundCoordinates = GroundCoordinates || ground;
}

void TRecordAssembler::TState::SetPointY(TOptReal y, bool ground)
{
    Point.Point.Y = y.Value;
    PointYGiven = y.Valid;
    HasPoint = true;
    Unstored.Filled(TValueSlot::Y);
    GroundCoordinates = GroundCoordinates || ground;
}

void TRecordAssembler::TState::SetPointZ(TOptReal z)
{
    Point.Point.HasZ = z.Valid;
    Point.Point.Z = z.Value;
    HasPoint = true;
    Unstored.Filled(TValueSlot::Z);
}

void TRecordAssembler::TState::SetSetupValue(TOptReal& value, TOptReal from)
{
    value = Forced(from);
    HasSetup = true;
}

void TRecordAssembler::TState::EndRecord(const TDataWord& word)
{
    if (Pending)
        Flush();
    if (word.Index != 998)
        return;
    if (word.Number.Value == 1)
        StationWanted = true;
    else if (word.Number.Value == 2)
        SetupRowWanted = true;
}

// ---- Flush ----

// Hands the finished record to the sinks. The steps run in this order: the offsets label the code,
// the orientation is announced, a backsight is held or the measures are stored, then the point, the
// station and the set-up row; the record's own code comes back and the record is emptied.
void TRecordAssembler::TState::Flush()
{
    const TName recordCode = Current.Code;
    LabelOffsets();
    AnnounceOrientation();
    if (HoldsBacksights && Orientation.Valid) {
        Previous = Current;  // stored, or dropped, by the flush of the next record
        PreviousSource = CurrentSource();
        PreviousHeld = true;
    } else {
        StoreMeasures();
    }
    StorePendingPoint();
    StorePendingStation();
    StoreSetupRow();
    Current.Code = recordCode;
    ClearRecord();
    Unstored.Stored();
    RecordLine = 0;
    RecordOddValues = false;
}

// A row without a point name is counted for the user: unless the instrument numbered the point 0, it
// is the sign of a layout that does not match the file. A row that names its point (the number 0
// included) and gives its position or a measured value is a sound one, whatever value beside them
// did not read; those with such a value are counted apart.
void TRecordAssembler::TState::CountRow(std::string_view pointName, const TRowSource& source, bool hasValue)
{
    const bool named = !TrimBlanks(pointName).empty();
    if (!named)
        Note(source.NumberedZero ? TLineTrouble::NumberedZero : TLineTrouble::Nameless);
    if (!hasValue || !(named || source.NumberedZero))
        return;
    ++Counts.SoundRows;
    if (source.OddValues)
        ++Counts.SoundRowsWithOddValues;
}

// A point record that gave no easting or no northing adds no point: a coordinate the file did not
// give is not made up as 0. Its height goes to the point of that name this read stores.
void TRecordAssembler::TState::KeepHeightWithoutPosition()
{
    Note(TLineTrouble::NoPosition);
    if (Point.Point.HasZ) {
        Heights.WithoutPosition(Current.PointName.View(), Point.Point.Z, Counts.Points, RecordLine);
        Counts.Gathered = Heights.Waiting();
    }
    InitCoordRec(Point);
}

// An offset turns the code KERB into KERB.LOF.1.250 for this record only.
void TRecordAssembler::TState::LabelOffsets()
{
    const std::string_view separator = Codes.Codes[kSeparatorCode].View();
    for (std::size_t i = 0; i < Offsets.size(); ++i) {
        if (!Offsets[i].Valid)
            continue;
        const std::string_view label = TrimBlanks(Codes.Codes[static_cast<std::size_t>(kOffsetLabelCodes[i])].View());
        if (label.empty())
            continue;
        char number[kFixedTextSize];
        AssignPadded(Current.Code,
                     {TrimBlanks(Current.Code.View()), separator, label, separator,
                      FixedThreeDecimals(Offsets[i].Value, number)},
                     false);
    }
}

void TRecordAssembler::TState::AnnounceOrientation()
{
    if (!Orientation.Valid || !ReferenceStored ||
        TrimBlanks(Current.StationName.View()) != TrimBlanks(LastReference.PointName.View()))
        return;
    Orientation.Value = ToGon(Orientation.Value);
    if (!OrientationAnnounced) {
        OrientationAnnounced = true;
        StoreOrientation(Current.StationName.View(), LastReference.Point, Current.PointName.View(),
                         Orientation.Value);
    }
    StoreName(Current.StationName.View());
    StoreName(Current.PointName.View());
    ReferenceStored = false;
}

void TRecordAssembler::TState::StoreMeasures()
{
    StoreHeldBacksight();
    if (PreviousHeld) {
        InitFieldBookRec(Previous);
        PreviousHeld = false;
    }
    if (HasSetup) {
        // A set-up record stores no observation, so it is not counted as a measure either: the
        // measure counter always equals the rows handed to the field book.
        Setup.PointName = Current.PointName;
        Setup.Code = Current.Code;
        if (std::any_of(Setup.Opts1.begin(), Setup.Opts1.end(), [](const TOptReal& v) { return v.Valid; }))
            StoreSetup(Setup);
    } else if (HasObservation) {
        StoreObservation();
    }
}

// A held backsight that this record did not measure again is stored now, before the record, and
// the record's code is marked as following a backsight.
void TRecordAssembler::TState::StoreHeldBacksight()
{
    if (!Previous.Hz.Valid)
        return;
    const bool measuredAgain = Current.StationName == Previous.StationName &&
                               Current.PointName == Previous.PointName && Current.Hz.Valid &&
                               Current.Hz.Value == Previous.Hz.Value;
    if (measuredAgain)
        return;
    AssignPadded(Current.Code, {Codes.Codes[kAfterBacksightCode].View(), Codes.Codes[kSeparatorCode].View(),
                                Current.Code.View()});
    Previous.Description = kBacksightDescription;
    Previous.Hz.Value = ToGon(Previous.Hz.Value);
    Previous.V.Value = ToGon(Previous.V.Value);
    Measure(Previous, PreviousSource);  // counted too, so the counter equals the rows stored
}

void TRecordAssembler::TState::StoreObservation()
{
    const bool backsightPair = !Current.Hz.Valid && !Current.V.Valid && BacksightHz1.Valid &&
                               BacksightV1.Valid && BacksightHz2.Valid && BacksightV2.Valid;
    if (backsightPair) {
        Current.Hz = {true, ToGon(BacksightHz1.Value)};
        Current.V = {true, ToGon(BacksightV1.Value)};
        Measure(Current, CurrentSource());
        Current.Hz = {true, ToGon(BacksightHz2.Value)};
        Current.V = {true, ToGon(BacksightV2.Value)};
        AssignPadded(Current.Code, {Codes.Codes[kSecondBacksightCode].View()});
    } else {
        if (!Current.Hz.Valid && BacksightHz2.Valid)
            Current.Hz = BacksightHz2;
        if (!Current.V.Valid && BacksightV2.Valid)
            Current.V = BacksightV2;
        Current.Hz.Value = ToGon(Current.Hz.Value);
        Current.V.Value = ToGon(Current.V.Value);
    }
    Measure(Current, CurrentSource());
}

void TRecordAssembler::TState::StorePendingPoint()
{
    if (!HasPoint)
        return;
    if (!PointXGiven || !PointYGiven)
        return KeepHeightWithoutPosition();
    Point.StationName = Current.StationName;
    Point.PointName = Current.PointName;
    Point.Code = Current.Code;
    Point.Description = Current.Description;
    if (Settings.AxisSwap)
        std::swap(Point.Point.X, Point.Point.Y);
    Heights.Complete(Point);
    Counts.Gathered = Heights.Waiting();
    StorePoint(Point, PointKind == kStationPoint);
    NoteStored(WholePoint);
    ++Counts.Points;
    CountRow(Point.PointName.View(), CurrentSource(), true);
    if (PointKind != kOrdinaryPoint) {
        if (PointKind == kKnownPoint)
            StoreKnownPoint(Current.PointName.View(), Point.Point);
        ReferenceStored = true;
        LastReference = Point;
    }
    InitCoordRec(Point);
}

void TRecordAssembler::TState::StorePendingStation()
{
    if (!StationWanted)
        return;
    StationOrAuxiliaryRowFilled = true;
    Station.StationName = Current.StationName;
    Station.PointName = Current.PointName;
    Station.Code = Current.Code;
    Station.Description = Current.Description;
    StoreStation(Station);
    if (StationIds == 1) {
        StationIds = 2;
        FirstStation = false;
        StoreStationPoint(Station.StationName.View(), Station.StationPoint, Current.InstrumentHeight.Value);
    } else if (FirstStation) {
        FirstStation = false;
        StoreStationPoint(Current.PointName.View(), Station.StationPoint, Current.InstrumentHeight.Value);
    }
    ++Counts.Stations;
}

void TRecordAssembler::TState::StoreSetupRow()
{
    if (!SetupRowWanted)
        return;
    StationOrAuxiliaryRowFilled = true;
    AuxiliaryRow.Kind = kVectorRow;
    AuxiliaryRow.StationName = Current.StationName;
    AuxiliaryRow.PointName = Current.PointName;
    AuxiliaryRow.Code = Current.Code;
    AuxiliaryRow.Description = Current.Description;
    AuxiliaryRow.InstrumentHeight = Current.InstrumentHeight;
    AuxiliaryRow.Opt13_13 = Current.TargetHeight;
    StoreMeasure(AuxiliaryRow);  // the field book takes no rows of kind 2
    ++Counts.AuxiliaryRows;
}

// Names, code, heights and description stay for the next record; so do the horizontal-angle
// correction, the prism constant and the pending code.
void TRecordAssembler::TState::ClearRecord()
{
    for (TOptReal* value : {&Current.Hz, &Current.V, &Current.HorizDist, &Current.SlopeDist, &Current.HeightDiff,
                            &BacksightHz1, &BacksightV1, &BacksightHz2, &BacksightV2, &Orientation})
        InitOptReal(*value);
    Offsets = {};
    InitSetupRec(Setup);
    if (StationOrAuxiliaryRowFilled) {
        InitFieldBookRec(AuxiliaryRow);
        InitStationRec(Station);
        StationOrAuxiliaryRowFilled = false;
    }
    HasPoint = StationWanted = SetupRowWanted = HasObservation = HasSetup = Pending = GroundCoordinates = false;
    PointXGiven = PointYGiven = false;
    PointKind = kOrdinaryPoint;
}

// ---- TRecordAssembler ----

TRecordAssembler::TRecordAssembler(const TSpecialCodes& codes, const TAssemblySettings& settings, TReadNotes* notes)
    : mState(std::make_unique<TState>(codes, settings, notes))
{
}

TRecordAssembler::~TRecordAssembler() = default;

void TRecordAssembler::SetBacksightHold(bool on)
{
    mState->HoldsBacksights = on;
}

void TRecordAssembler::Interpret(TDataWords& words, const TLineScales& scales, std::int64_t line)
{
    TState& state = *mState;
    state.Scales = scales;
    state.Unstored.SetLine(line);
    state.Line = line;
    state.LineOddValues = words.Trouble() != TLineTrouble::None;
    for (int i = 0; i < words.Count(); ++i)
        state.File(words[i]);
}

void TRecordAssembler::Finish()
{
    if (mState->Pending)
        mState->Flush();
    else
        mState->Unstored.Abandoned();
    mState->Heights.Finish();
    mState->Counts.Gathered = 0;
}

const TAssemblyCounts& TRecordAssembler::Counts() const
{
    return mState->Counts;
}

}  // namespace pelmora
