#pragma once

// The radiation passes of the calculation: every oriented set-up radiates its observations once, in
// the name order of its station, pass after pass; a set-up oriented during a pass is radiated in the
// same pass when it comes later in that order, else in the next one.
//
// A station's position is final once one of its set-ups is oriented; until then every station that
// observes it computes it again. A set-up is oriented by its back observation to the station that
// placed it, or, once its station's position is final, by its first reading towards a station whose
// position is final (the azimuth point first, for the start station).

#include "model/Calculation.h"
#include "model/SurveyIndex.h"

#include <functional>
#include <queue>
#include <string_view>
#include <vector>

namespace pelmora {

class TCoord;
class TFieldBook;

// A row of the new table left without a position, why, and the field-book row that tells it.
struct TUnplacedRow
{
    int CoordRow = kNoEntry;
    TUnplacedReason Reason = TUnplacedReason::NotObserved;
    int FieldBookRow = kNoEntry;
};

class TRadiation
{
public:
    TRadiation(const TFieldBook& book, TCoord& coord, const TSurveyIndex& index, bool withHeights);

    // Places the start station where the user put it and orients the set-up that begins: its first
    // one, or the first that reads the azimuth point. A start that cannot be oriented places nothing
    // and says why.
    TCalcStatus Start(const TSurveyStart& start, int station);

    void Run();

    // The rows of the new table left without a position, in table order, each with the reason of the
    // row that came nearest to placing it.
    std::vector<TUnplacedRow> Unplaced() const;

private:
    using TRankQueue = std::priority_queue<int, std::vector<int>, std::greater<int>>;

    struct TAzimuthPoint
    {
        std::string_view Name;  // empty without orientation by an azimuth point
        double Easting = 0.0;
        double Northing = 0.0;
    };

    TPointXYZ& StationPoint(int station);
    int AzimuthObservation(int setUp) const;
    int FirstAzimuthObservation(int station) const;
    void PlaceStart(int station, const TSurveyStart& start);
    void OrientSetUp(int setUp, double orientation);
    bool OrientThrough(int setUp, int row, double easting, double northing);
    void OrientByKnownPoint(int setUp);
    void Fix(int station);
    void Radiate(int setUp);
    void Place(const TFieldBookRec& observation, const TPointXYZ& from, double orientation, int targetRow);
    void FixThroughBackObservation(int target, int station, int targetRow);
    TUnplacedReason ReasonOf(int row) const;

    const TFieldBook& mBook;
    TCoord& mCoord;
    const TSurveyIndex& mIndex;
    const bool mWithHeights;
    std::vector<TOptReal> mOrientation;  // per set-up: added to a circle reading gives the azimuth
    std::vector<bool> mFixed;            // per station: its position is final
    std::vector<bool> mPlaced;           // per coordinate row: has an easting and northing
    int mStartStation = kNoEntry;
    TAzimuthPoint mAzimuthPoint;
    TRankQueue mThisPass;
    TRankQueue mNextPass;
    int mCurrentRank = kNoEntry;
};

}  // namespace pelmora
