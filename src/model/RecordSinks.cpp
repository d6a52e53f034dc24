#include "model/RecordSinks.h"

#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace pelmora {

TRecordStoredEvent gOnRecordStored;

namespace {

// Index of the last point handed out by GetFirstPoint or GetNextPoint; -1 for none.
std::int32_t gPointCursor = -1;

void FireRecordStored(bool isMeasure)
{
    // A copy, so a handler that clears the event does not destroy itself while it runs.
    if (const TRecordStoredEvent handler = gOnRecordStored)
        handler(isMeasure);
}

// The code's description from the code table when it has one; else, when the row has no
// description, its code.
template <typename Rec>
void CompleteDescription(Rec& rec)
{
    if (const TCodes* codes = App().Codes) {
        if (const std::string_view description = codes->DescriptionOf(rec.Code.View()); !description.empty())
            rec.Description = description;
    }
    if (rec.Description.Empty())
        rec.Description = rec.Code.View();
}

bool EndOfWalk(TCoordRec& rec)
{
    InitCoordRec(rec);
    gPointCursor = -1;
    return false;
}

bool HandOut(TCoordRec& rec, const TCoord& coord)
{
    rec = coord.Row(gPointCursor);
    FireRecordStored(false);
    return true;
}

}  // namespace

TRecordStoredScope::TRecordStoredScope(TRecordStoredEvent handler)
    : mPrevious(std::exchange(gOnRecordStored, std::move(handler)))
{
}

TRecordStoredScope::~TRecordStoredScope()
{
    gOnRecordStored = std::move(mPrevious);
}

// The description is completed on the table's own copy of the record: a row is copied once.
void StoreMeasure(const TFieldBookRec& rec)
{
    if (rec.Kind != kOrdinaryMeasure && rec.Kind != kMarkedMeasure)
        return;
    TFieldBook* fieldBook = App().FieldBook;
    if (!fieldBook)
        return;
    fieldBook->Add(rec);
    CompleteDescription(*fieldBook->Items.back());
    FireRecordStored(true);
}

void StorePoint(const TCoordRec& rec, bool /*flag*/)
{
    TCoord* coord = App().Coord;
    if (!coord)
        return;
    coord->Add(rec);
    CompleteDescription(*coord->Items.back());
    FireRecordStored(false);
}

bool StorePointHeight(std::string_view pointName, double height, int recentRows)
{
    TCoord* coord = App().Coord;
    if (!coord || recentRows <= 0)
        return false;
    const std::string_view name = TrimBlanks(pointName);
    const int first = std::max(coord->Count() - recentRows, 0);
    for (int i = coord->Count() - 1; i >= first; --i) {
        TCoordRec& row = *coord->Items[static_cast<std::size_t>(i)];
        if (TrimBlanks(row.PointName.View()) == name) {
            row.Point.HasZ = true;
            row.Point.Z = height;
            return true;
        }
    }
    return false;
}

bool GetFirstPoint(TCoordRec& rec, int& count)
{
    const TCoord* coord = App().Coord;
    count = coord ? coord->Count() : 0;
    if (count < 1)
        return EndOfWalk(rec);
    gPointCursor = 0;
    return HandOut(rec, *coord);
}

bool GetNextPoint(TCoordRec& rec)
{
    const TCoord* coord = App().Coord;
    ++gPointCursor;
    if (!coord || gPointCursor <= 0 || gPointCursor >= coord->Count())
        return EndOfWalk(rec);
    return HandOut(rec, *coord);
}

void StoreStation(const TStationRec& /*rec*/) {}
void StoreSetup(const TSetupRec& /*rec*/) {}
void StoreOrientation(std::string_view /*stationName*/, const TPointXYZ& /*station*/,
                      std::string_view /*backsightName*/, double /*orientation*/)
{
}
void StoreStationPoint(std::string_view /*name*/, const TPointXYZ& /*point*/, double /*instrumentHeight*/) {}
void StoreKnownPoint(std::string_view /*name*/, const TPointXYZ& /*point*/) {}
void StoreName(std::string_view /*name*/) {}

}  // namespace pelmora
