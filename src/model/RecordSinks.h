#pragma once

// The record sinks: the recorder-file readers hand every finished measure and point here and never
// touch the tables themselves; the writers walk the coordinate table through a cursor. While a read or
// write runs, gOnRecordStored tells the dialog that started it to count.

#include "model/SurveyRecords.h"

#include <functional>
#include <string_view>

namespace pelmora {

// Called with true for each measure stored, false for each point stored or handed out.
using TRecordStoredEvent = std::function<void(bool isMeasure)>;

// Empty except while a read or write runs; set it only through TRecordStoredScope.
extern TRecordStoredEvent gOnRecordStored;

// Sets gOnRecordStored for its lifetime and puts back the previous one (empty outside an
// operation) when it ends, however it ends.
class TRecordStoredScope
{
public:
    explicit TRecordStoredScope(TRecordStoredEvent handler);
    ~TRecordStoredScope();
    TRecordStoredScope(const TRecordStoredScope&) = delete;
    TRecordStoredScope& operator=(const TRecordStoredScope&) = delete;

private:
    TRecordStoredEvent mPrevious;
};

// Adds a measure of kind 0 or 1 to the field book (other kinds are dropped). Its description becomes
// the code's description from the code table when there is one; a measure left without description
// gets its code as description.
void StoreMeasure(const TFieldBookRec& rec);

// Adds a point to the coordinate table, its description completed as for a measure. Every point is
// stored; `flag` has no effect.
void StorePoint(const TCoordRec& rec, bool flag);

// A point record that gave a height but no position: the height goes to the last of the `recentRows`
// last rows of the coordinate table (the rows of the read under way) named `pointName`. False when
// none of them has that name; nothing is added then.
bool StorePointHeight(std::string_view pointName, double height, int recentRows);

// The walk over the coordinate table for the writers. GetFirstPoint gives row 0 and the row count;
// each GetNextPoint the following row. At the end, and for an empty table, they return false with an
// initialised record, and the walk must start again with GetFirstPoint.
bool GetFirstPoint(TCoordRec& rec, int& count);
bool GetNextPoint(TCoordRec& rec);

// Where the readers deliver stations, set-ups, orientations, first stations, known points and names.
// This program keeps none of them: they accept and discard.
void StoreStation(const TStationRec& rec);
void StoreSetup(const TSetupRec& rec);
void StoreOrientation(std::string_view stationName, const TPointXYZ& station, std::string_view backsightName,
                      double orientation);
void StoreStationPoint(std::string_view name, const TPointXYZ& point, double instrumentHeight);
void StoreKnownPoint(std::string_view name, const TPointXYZ& point);
void StoreName(std::string_view name);

}  // namespace pelmora
