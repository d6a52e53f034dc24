/*
 * Fills report field slots from the coordinate table or the field book and drives the band
 * sequence of one listing run. Kinds 1 to 3 index a constant band table, and TTableSnapshot copies
 * the rows so the layout reads a copy that does not change. Name and code fields go in as trimmed
 * bytes; lengths and angles are formatted with the preference-driven cell formatters and then
 * encoded in the report's charset. LayOutTable prints the header and then each row, and when a row
 * does not fit it prints the footer, starts a new spool page and prints the header again.
 */
#include "report/TableReport.h"

#include "model/AppContext.h"
#include "model/Calculation.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/ProgPref.h"
#include "model/TableCellText.h"
#include "report/OrvaldeReport.h"
#include "report/ReportFont.h"

namespace pelmora::report {
namespace {

// clang-format off
constexpr TTableBands kTableBands[] = {
    {10, 11, 12, 0},  // coordinate table
    {30, 31, 32, 1},  // field book, polar view
    {30, 31, 32, 1},  // field book, height view
};
// clang-format on

// Listing texts (group 8520, from 0) of the field-book header.
constexpr int kStationHeading = 2;
// Kinds 2 and 3 share the bands and the title entry; they differ only in the view name chosen here
// and in the content of slot 12.
constexpr int kTargetHeading = 3;
constexpr int kPolarViewName = 4;
constexpr int kHeightViewName = 5;

// Header slots.
constexpr int kSlotViewName = 3;
constexpr int kSlotFirstHeading = 4;
constexpr int kSlotSecondHeading = 5;

// The header is 6 on one line; the row slots below run 7 to 12 for a coordinate row and 7 to 16
// for a field-book row.
constexpr int kSlotRowNumber = 6;
// Row slots of the coordinate table.
enum TCoordSlot : int { kCoordPoint = 7, kCoordCode, kCoordFirst, kCoordSecond, kCoordHeight, kCoordDescription };
// Row slots of the field book.
enum TMeasureSlot : int {
    kStation = 7, kInstrumentHeight, kPoint, kCode, kHz, kVOrHeightDiff, kSlopeDist, kHorizDist, kTargetHeight,
    kDescription
};

constexpr int kHeightAzimuth = 1;  // zenith angles are always read as azimuths

// A negative or out-of-range entry yields an empty string instead of failing.
std::string ListText(const std::vector<std::string>& texts, int entry)
{
    return entry >= 0 && static_cast<std::size_t>(entry) < texts.size() ? texts[static_cast<std::size_t>(entry)]
                                                                         : std::string();
}

void SetText(TOrvaldeReport& report, int slot, std::string_view bytes)
{
    // The bytes are already 8-bit report text, so they are only trimmed, not encoded again as
    // SetCellText does.
    report.SetField(slot, TrimBlanks(bytes));
}

void SetCellText(TOrvaldeReport& report, int slot, const QString& text)
{
    report.SetField(slot, EncodeReportText(text, report.Charset()));
}

void SetLength(TOrvaldeReport& report, int slot, double metres, int decimals, const TProgPref& pref)
{
    SetCellText(report, slot, LengthCellText(metres, decimals, pref));
}

void SetLength(TOrvaldeReport& report, int slot, const TOptReal& metres, int decimals, const TProgPref& pref)
{
    // An invalid value sets nothing for its slot.
    if (metres.Valid)
        SetLength(report, slot, metres.Value, decimals, pref);
}

void SetAngle(TOrvaldeReport& report, int slot, const TOptReal& gon, int azimuthType, const TProgPref& pref)
{
    if (gon.Valid)
        SetCellText(report, slot, AngleCellText(gon.Value, azimuthType, pref));
}

template <typename Rec>
std::vector<Rec> CopyRows(const TRecordList<Rec>* table)
{
    std::vector<Rec> rows;
    if (!table)
        return rows;
    // Each list item is dereferenced and copied, so the snapshot does not share rows with the live
    // table; a missing table gives no rows.
    rows.reserve(static_cast<std::size_t>(table->Count()));
    for (const auto& row : table->Items)
        rows.push_back(*row);
    return rows;
}

void PrintHeader(TOrvaldeReport& report, const TTableBands& bands, int kind, const std::vector<std::string>& texts,
                 const TProgPref& pref)
{
    report.SelectBand(bands.Header);
    SetHeaderSlots(report, kind, texts, pref);
    report.PrintBand();
    // The detail band is selected again at the end, so the caller can fill row slots and print
    // straight away.
    report.SelectBand(bands.Detail);
}

void SetRowSlots(TOrvaldeReport& report, int kind, const TTableSnapshot& rows, int index, const TProgPref& pref)
{
    const auto i = static_cast<std::size_t>(index);
    // Take fills only the vector that matches the kind, so the index always falls in the vector
    // read here.
    if (kind == kCoordinateTable)
        SetCoordRowSlots(report, rows.Coordinates[i], pref);
    else
        SetFieldBookRowSlots(report, rows.Measures[i], kind == kFieldBookHeights, pref);
}

}  // namespace

const TTableBands* TableBandsOf(int kind)
{
    if (kind < kCoordinateTable || kind > kFieldBookHeights)
        return nullptr;
    // Kind 1 maps to index 0 and kind 3 to index 2.
    return &kTableBands[kind - kCoordinateTable];
}

TTableSnapshot TTableSnapshot::Take(int kind)
{
    TTableSnapshot snapshot;
    // A kind outside 1 to 3 gets an empty snapshot, so Count() is 0.
    if (kind == kCoordinateTable)
        snapshot.Coordinates = CopyRows<TCoordRec>(App().Coord);
    else if (TableBandsOf(kind))
        snapshot.Measures = CopyRows<TFieldBookRec>(App().FieldBook);
    return snapshot;
}

void SetHeaderSlots(TOrvaldeReport& report, int kind, const std::vector<std::string>& texts, const TProgPref& pref)
{
    if (kind == kCoordinateTable) {
        // CoordEN swaps the two axis letters; SetCoordRowSlots swaps the values the same way (X
        // first when set), so headings and columns stay matched.
        const char first = pref.CoordEN ? pref.SymbAsc : pref.SymbOrd;
        const char second = pref.CoordEN ? pref.SymbOrd : pref.SymbAsc;
        report.SetField(kSlotFirstHeading, std::string(1, first));
        report.SetField(kSlotSecondHeading, std::string(1, second));
        return;
    }
    report.SetField(kSlotViewName, ListText(texts, kind == kFieldBookHeights ? kHeightViewName : kPolarViewName));
    report.SetField(kSlotFirstHeading, ListText(texts, kStationHeading));
    report.SetField(kSlotSecondHeading, ListText(texts, kTargetHeading));
}

void SetCoordRowSlots(TOrvaldeReport& report, const TCoordRec& row, const TProgPref& pref)
{
    const TPointXYZ& point = row.Point;
    SetText(report, kCoordPoint, row.PointName.View());
    SetText(report, kCoordCode, row.Code.View());
    SetLength(report, kCoordFirst, pref.CoordEN ? point.X : point.Y, pref.NDecXY, pref);
    SetLength(report, kCoordSecond, pref.CoordEN ? point.Y : point.X, pref.NDecXY, pref);
    // A point without a height leaves the height slot unset.
    if (point.HasZ)
        SetLength(report, kCoordHeight, point.Z, pref.NDecQt, pref);
    SetText(report, kCoordDescription, row.Description.View());
}

void SetFieldBookRowSlots(TOrvaldeReport& report, const TFieldBookRec& row, bool heightView, const TProgPref& pref)
{
    SetText(report, kStation, row.StationName.View());
    SetLength(report, kInstrumentHeight, row.InstrumentHeight, pref.NDecQt, pref);
    SetText(report, kPoint, row.PointName.View());
    SetText(report, kCode, row.Code.View());
    SetAngle(report, kHz, row.Hz, pref.AzimutType, pref);
    // Slot 12 carries the height difference in the height view and the zenith angle otherwise. Hz
    // follows the preference's azimuth type, while V uses the fixed kHeightAzimuth.
    if (heightView)
        SetLength(report, kVOrHeightDiff, row.HeightDiff, pref.NDecQt, pref);
    else
        SetAngle(report, kVOrHeightDiff, row.V, kHeightAzimuth, pref);
    SetLength(report, kSlopeDist, row.SlopeDist, pref.NDecDist, pref);
    TOptReal horizontal = row.HorizDist;
    // A missing horizontal distance is filled by HorizontalDistance on the local copy; it is
    // printed only if the copy comes back valid.
    if (!horizontal.Valid)
        HorizontalDistance(row, horizontal);
    SetLength(report, kHorizDist, horizontal, pref.NDecDist, pref);
    SetLength(report, kTargetHeight, row.TargetHeight, pref.NDecQt, pref);
    SetText(report, kDescription, row.Description.View());
}

bool LayOutTable(TOrvaldeReport& report, int kind, const TTableSnapshot& rows, const std::vector<std::string>& texts,
                 const TProgPref& pref)
{
    const TTableBands* bands = TableBandsOf(kind);
    // The header band sets the page: the field book's is wider than a portrait page and turns it.
    if (!bands || !report.BeginReport(bands->Header))
        return false;
    PrintHeader(report, *bands, kind, texts, pref);
    const int count = rows.Count();
    // The loop stops early on abort or on a repaging request, but EndReport still runs and true is
    // returned because the run did begin.
    for (int i = 0; i < count && !report.IsAborted() && !report.RePaging(); ++i) {
        if (report.BandDoesNotFit(1)) {
            report.SelectBand(bands->Footer);
            report.PrintBand();
            // If no new spool page can be started, the remaining rows are skipped.
            if (!report.StartSpoolPage())
                break;
            PrintHeader(report, *bands, kind, texts, pref);
        }
        SetRowSlots(report, kind, rows, i, pref);
        // The number is the snapshot index plus 1, so the numbering runs on across pages.
        report.SetFieldInt(kSlotRowNumber, i + 1);
        report.PrintBand();
    }
    report.EndReport();
    return true;
}

}  // namespace pelmora::report
