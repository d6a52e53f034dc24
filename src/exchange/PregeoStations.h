#pragma once

// The stations of a Pregeo measurement file, gathered from the field book in its order. In 3D a
// station name measured with two different instrument heights makes two stations; the file holds at
// most 500 stations, and what lies beyond is left out and listed so the user can be told. Rows whose
// station has no name belong to no station: they are listed too.

#include "model/SurveyRecords.h"

#include <string>
#include <vector>

namespace pelmora {

class TFieldBook;

inline constexpr int kMaxPregeoStations = 500;

struct TPregeoStation
{
    std::string Name;  // trimmed
    TOptReal Height;   // the instrument height in 3D, when the station has one
};

struct TPregeoStationTable
{
    std::vector<TPregeoStation> Stations;
    std::vector<std::string> LeftOutStations;  // names that found no place among the 500, in order
    std::vector<int> LeftOutRows;              // field-book rows of those stations
    std::vector<int> RowsWithoutStation;       // field-book rows whose station has no name
};

TPregeoStationTable BuildPregeoStations(const TFieldBook& fieldBook, bool measures3D);

// The row is written under the station: same trimmed station name and, when the station has a
// height, a valid instrument height equal to it.
bool RowBelongsToStation(const TFieldBookRec& row, const TPregeoStation& station);

}  // namespace pelmora
