#pragma once

// What the two GPS importers share: the way they read latitude and longitude, and the first station
// they announce.

#include "model/RecordSinks.h"
#include "recorder/LatLongConversion.h"

#include <numbers>
#include <string>
#include <string_view>

namespace pelmora {

// A latitude or longitude field (degrees, minutes and seconds) in radians.
inline double GpsAngle(std::string_view field, int kind)
{
    TLatLongConversion conversion;
    conversion.Style = 3;
    conversion.Decimals = 6;
    conversion.LetterPosition = 0;
    conversion.Symbols = true;
    std::string text(field);
    return conversion.ParseLatLong(text, kind) * std::numbers::pi / 180.0;
}

// While the file has given exactly one station, every line announces it as the first station.
class TFirstGpsStation
{
public:
    void Found(const TStationRec& station)
    {
        if (++mStations == 1)
            mFirst = station;
    }
    void AfterLine() const
    {
        if (mStations == 1)
            StoreStationPoint(mFirst.PointName.View(), mFirst.StationPoint, 0.0);
    }

private:
    int mStations = 0;
    TStationRec mFirst;
};

}  // namespace pelmora
