/*
 * Walks the field book once, in row order, and builds the station table. A row with a blank name
 * is listed as nameless; otherwise it joins a station already found, starts a new one while fewer
 * than 500 exist, or is left out. RowBelongsToStation is a stricter test that the writer uses
 * afterwards to pick each station's rows.
 */
#include "exchange/PregeoStations.h"

#include "model/FieldBook.h"

#include <algorithm>

namespace pelmora {
namespace {

// The row joins a station already found.
bool JoinsStation(const TFieldBookRec& row, const TPregeoStation& station, bool measures3D)
{
    if (TrimBlanks(row.StationName.View()) != station.Name)
        return false;
    // In 2D the name alone decides. In 3D a missing height on either side still joins, so only two
    // different valid heights split a name: heights 1.50 and 1.62 under "S1" make two stations.
    return !measures3D || !row.InstrumentHeight.Valid || !station.Height.Valid
           || row.InstrumentHeight.Value == station.Height.Value;
}

TPregeoStation NewStation(const TFieldBookRec& row, bool measures3D)
{
    TPregeoStation station;
    station.Name = std::string(TrimBlanks(row.StationName.View()));
    // The height is taken only when the row also has a zenith angle.
    if (measures3D && row.InstrumentHeight.Valid && row.V.Valid)
        station.Height = row.InstrumentHeight;
    return station;
}

}  // namespace

TPregeoStationTable BuildPregeoStations(const TFieldBook& fieldBook, bool measures3D)
{
    TPregeoStationTable table;
    for (int i = 0; i < fieldBook.Count(); ++i) {
        const TFieldBookRec& row = fieldBook.Row(i);
        if (TrimBlanks(row.StationName.View()).empty()) {
            table.RowsWithoutStation.push_back(i);
            continue;
        }
        const bool known = std::any_of(table.Stations.begin(), table.Stations.end(),
                                       [&](const TPregeoStation& s) { return JoinsStation(row, s, measures3D); });
        if (known)
            continue;
        // Past the 500th station a new name is listed once, but every one of its rows is counted.
        if (static_cast<int>(table.Stations.size()) < kMaxPregeoStations) {
            table.Stations.push_back(NewStation(row, measures3D));
            continue;
        }
        const std::string name(TrimBlanks(row.StationName.View()));
        if (std::find(table.LeftOutStations.begin(), table.LeftOutStations.end(), name) == table.LeftOutStations.end())
            table.LeftOutStations.push_back(name);
        table.LeftOutRows.push_back(i);
    }
    return table;
}

bool RowBelongsToStation(const TFieldBookRec& row, const TPregeoStation& station)
{
    if (TrimBlanks(row.StationName.View()) != station.Name)
        return false;
    return !station.Height.Valid
           || (row.InstrumentHeight.Valid && row.InstrumentHeight.Value == station.Height.Value);
}

}  // namespace pelmora
