/*
 * Builds from a field book the lists of stations and observed points, each name with one new
 * coordinate row, then indexes every row's target and set-up, the back observations and the order
 * of the radiation. ListStations must run before ListPointsAndObservations, because points are
 * names that are not stations and the per-station vectors are sized from the finished station
 * list. Names are matched through their FoldName keys, and the first trimmed spelling met is the
 * one kept.
 */
#include "model/SurveyIndex.h"

#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/NameCollation.h"

#include <algorithm>
#include <numeric>

namespace pelmora {
namespace {

// The set-up goes in the high 32 bits and the station in the low 32 bits. Each passes through
// uint32 so that a negative value cannot spread its sign into the other half: set-up 2 with
// station 5 gives 0x0000000200000005.
std::uint64_t PairKey(int setUp, int station)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(setUp)) << 32) | static_cast<std::uint32_t>(station);
}

}  // namespace

TSurveyIndex::TSurveyIndex(const TFieldBook& book, TCoord& coord) : mBook(book), mCoord(coord)
{
    mCoord.Items.reserve(static_cast<std::size_t>(book.Count()));
}

void TSurveyIndex::ListStations()
{
    for (int i = 0; i < mBook.Count(); ++i)
        if (!StationOf(mBook.Row(i)).empty())
            Enlist(mBook.Row(i).StationName.View(), StationOf(mBook.Row(i)), mStations, mStationByKey);
}

void TSurveyIndex::ListPointsAndObservations()
{
    // The per-row vectors are appended to and never cleared, so this runs once per index.
    const auto rows = static_cast<std::size_t>(mBook.Count());
    mPointByKey.reserve(rows);
    for (int i = 0; i < mBook.Count(); ++i) {
        const std::string_view point = PointOf(mBook.Row(i));
        // A name already listed as a station is not listed again as a point, so each name resolves
        // to at most one list.
        if (!point.empty() && StationEntry(point) == kNoEntry)
            Enlist(mBook.Row(i).PointName.View(), point, mPoints, mPointByKey);
    }
    mTargets.reserve(rows);
    mSetUpOfRow.reserve(rows);
    mSetUpsOfStation.assign(mStations.size(), {});
    mObservers.assign(mStations.size(), {});
    for (int i = 0; i < mBook.Count(); ++i)
        IndexObservation(i);
    RankSetUps();
}

int TSurveyIndex::BackObservation(int setUp, int station) const
{
    const auto found = mBackObservations.find(PairKey(setUp, station));
    return found == mBackObservations.end() ? kNoEntry : found->second;
}

int TSurveyIndex::FindEntry(const TKeyMap& map, std::string_view name)
{
    const auto found = map.find(FoldName(name));
    return found == map.end() ? kNoEntry : found->second;
}

void TSurveyIndex::Enlist(std::string_view stored, std::string_view trimmed, std::vector<TListedName>& list,
                          TKeyMap& map)
{
    // The folded trimmed name maps to the index the entry is about to get. A name that folds like
    // one already listed adds nothing, so the first spelling and its single coordinate row are
    // kept.
    const auto [slot, added] = map.try_emplace(FoldName(trimmed), static_cast<int>(list.size()));
    if (!added)
        return;
    TCoordRec rec;
    InitCoordRec(rec);
    // The new row gets the name as the field book stores it, blanks included, while the list keeps
    // the trimmed spelling.
    rec.PointName = stored;
    mCoord.Add(rec);
    list.push_back({trimmed, mCoord.Count() - 1});
}

// The set-up of the station's row: the one under way, or a new one when the last row that named a
// station named another.
int TSurveyIndex::SetUpFor(int station, int row)
{
    // Rows that name no station never get here, so they do not end a run. Stations A, blank, A, B,
    // A give set-ups 0 (A), 1 (B) and 2 (A), and A's set-ups are {0, 2}.
    if (mSetUps.empty() || mSetUps.back().Station != station) {
        mSetUps.push_back({station, row, {}, {}});
        mSetUpsOfStation[station].push_back(SetUpCount() - 1);
    }
    return SetUpCount() - 1;
}

void TSurveyIndex::IndexObservation(int row)
{
    const TFieldBookRec& rec = mBook.Row(row);
    TTarget target;
    const std::string_view point = PointOf(rec);
    if (!point.empty()) {
        target.Entry = StationEntry(point);
        target.IsStation = target.Entry != kNoEntry;
        if (!target.IsStation)
            target.Entry = FindEntry(mPointByKey, point);
    }
    mTargets.push_back(target);

    const std::string_view stationName = StationOf(rec);
    const int station = stationName.empty() ? kNoEntry : StationEntry(stationName);
    const int setUp = station == kNoEntry ? kNoEntry : SetUpFor(station, row);
    // Both per-row vectors get one element for every row, so they stay indexed by field-book row.
    mSetUpOfRow.push_back(setUp);
    // A row whose station folds to an entry but is spelled differently keeps the set-up recorded
    // above, yet joins no Rows. The same holds for a row whose target is in neither list.
    if (station == kNoEntry || stationName != mStations[station].Spelling || target.Entry == kNoEntry)
        return;
    TSetUp& run = mSetUps[setUp];
    run.Rows.push_back(row);
    // Only the first row per set-up and target station with a valid Hz counts. try_emplace fails
    // for later ones, so they reach neither BackRows nor the observers.
    if (target.IsStation && rec.Hz.Valid && mBackObservations.try_emplace(PairKey(setUp, target.Entry), row).second) {
        run.BackRows.push_back(row);
        mObservers[target.Entry].emplace_back(setUp, row);
    }
}

void TSurveyIndex::RankSetUps()
{
    std::vector<int> stationByName(mStations.size());
    std::iota(stationByName.begin(), stationByName.end(), 0);
    // Suppose stations are met as B then A, with set-ups 0 (B), 1 (A) and 2 (B). The sort gives
    // [A, B] and the ranking becomes [1, 0, 2].
    std::sort(stationByName.begin(), stationByName.end(), [this](int a, int b) {
        return CompareNames(mStations[a].Spelling, mStations[b].Spelling) < 0;
    });
    mSetUpByRank.clear();
    mSetUpByRank.reserve(mSetUps.size());
    for (const int station : stationByName)
        mSetUpByRank.insert(mSetUpByRank.end(), mSetUpsOfStation[station].begin(), mSetUpsOfStation[station].end());
    // mRankOfSetUp is the inverse of mSetUpByRank. Each set-up sits in exactly one station's list,
    // so every slot is written.
    mRankOfSetUp.resize(mSetUps.size());
    for (std::size_t rank = 0; rank < mSetUpByRank.size(); ++rank)
        mRankOfSetUp[mSetUpByRank[rank]] = static_cast<int>(rank);
}

}  // namespace pelmora
