#pragma once

// The field book as the calculation reads it: the stations and the observed points, each with its row
// in the new coordinate table, and the set-ups of every station, each row's station and target looked
// up once, so that the calculation reads every row a fixed number of times.

#include "model/SurveyRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelmora {

class TCoord;
class TFieldBook;

inline constexpr int kNoEntry = -1;

// The trimmed names of a row.
inline std::string_view StationOf(const TFieldBookRec& row)
{
    return TrimBlanks(row.StationName.View());
}

inline std::string_view PointOf(const TFieldBookRec& row)
{
    return TrimBlanks(row.PointName.View());
}

// The target of an observation: an entry of the station list or of the point list.
struct TTarget
{
    bool IsStation = false;
    int Entry = kNoEntry;
};

// One set-up of the instrument: a run of rows of one station, up to the next row that names another
// station. A station occupied again later in the field book has one set-up for each run, each with
// its own orientation of the circle.
struct TSetUp
{
    int Station = kNoEntry;
    int FirstRow = kNoEntry;   // the row that begins the run
    std::vector<int> Rows;     // rows spelled like the station's entry that name a target, in table order
    std::vector<int> BackRows; // the first of them with a circle reading towards each station (in any case)
};

class TSurveyIndex
{
public:
    TSurveyIndex(const TFieldBook& book, TCoord& coord);

    // Lists the stations, appending a row for each; the station list is then in name order.
    void ListStations();

    // Lists the observed points that are not stations, appending a row for each, and groups the rows
    // into the set-ups of their stations.
    void ListPointsAndObservations();

    int StationEntry(std::string_view name) const { return FindEntry(mStationByKey, name); }
    int StationCount() const { return static_cast<int>(mStations.size()); }
    std::string_view StationName(int station) const { return mStations[station].Spelling; }
    int StationCoordRow(int station) const { return mStations[station].CoordRow; }
    int CoordRowOf(const TTarget& target) const { return (target.IsStation ? mStations : mPoints)[target.Entry].CoordRow; }
    const TTarget& TargetOf(int row) const { return mTargets[row]; }

    int SetUpCount() const { return static_cast<int>(mSetUps.size()); }
    const TSetUp& SetUp(int setUp) const { return mSetUps[setUp]; }
    // The set-ups of a station in table order.
    const std::vector<int>& SetUpsOf(int station) const { return mSetUpsOfStation[station]; }
    // The set-up a row belongs to; kNoEntry for a row that names no station.
    int SetUpOfRow(int row) const { return mSetUpOfRow[row]; }
    // The order of the radiation: stations in name order, the set-ups of one station in table order.
    int SetUpByRank(int rank) const { return mSetUpByRank[rank]; }
    int RankOf(int setUp) const { return mRankOfSetUp[setUp]; }

    // The first row of the set-up with a circle reading towards the station; kNoEntry when there is none.
    int BackObservation(int setUp, int station) const;
    // The set-ups that read the circle towards the station, each with its first such row.
    const std::vector<std::pair<int, int>>& ObserversOf(int station) const { return mObservers[station]; }

private:
    using TKeyMap = std::unordered_map<std::string, int>;

    // A station or point of the lists: its name as first met (trimmed) and its row in the new table.
    struct TListedName
    {
        std::string_view Spelling;
        int CoordRow = kNoEntry;
    };

    static int FindEntry(const TKeyMap& map, std::string_view name);
    void Enlist(std::string_view stored, std::string_view trimmed, std::vector<TListedName>& list, TKeyMap& map);
    int SetUpFor(int station, int row);
    void IndexObservation(int row);
    void RankSetUps();

    const TFieldBook& mBook;
    TCoord& mCoord;
    std::vector<TListedName> mStations;  // in the order first met
    std::vector<TListedName> mPoints;
    TKeyMap mStationByKey;
    TKeyMap mPointByKey;
    std::vector<TTarget> mTargets;  // per field-book row
    std::vector<int> mSetUpOfRow;   // per field-book row
    std::vector<TSetUp> mSetUps;    // in table order
    std::vector<std::vector<int>> mSetUpsOfStation;
    std::vector<int> mSetUpByRank;
    std::vector<int> mRankOfSetUp;
    std::unordered_map<std::uint64_t, int> mBackObservations;  // (set-up, station) -> row
    std::vector<std::vector<std::pair<int, int>>> mObservers;  // per station: (set-up, row)
};

}  // namespace pelmora
