/*
 * Describes the coordinate grid's six data columns and how each cell reads and writes a TCoordRec.
 * The two plane columns map to X or Y according to CoordEN, so one column edits either easting or
 * northing. The height column carries its presence through HasZ. The layout binds these columns to
 * App().Coord and InitCoordRec, and TCoordGridOwner heads columns 4 and 5 with the preference
 * letters.
 */
#include "shell/CoordGridOwner.h"

#include "model/Coord.h"

#include <array>

namespace pelmora {

namespace
{

using R = TCoordRec;

constexpr int kFirstAxisColumn = 4;
constexpr int kSecondAxisColumn = 5;

// The plane coordinates in the shown order: easting then northing when CoordEN, else the other way.
// They are always present.
template <typename Point>
auto& Axis(Point& point, const TProgPref& pref, bool first)
{
    // first == CoordEN selects X: with CoordEN true, column 4 is X and column 5 is Y; with it
    // false, column 4 is Y and column 5 is X.
    return first == pref.CoordEN ? point.X : point.Y;
}

template <bool First>
TOptReal AxisValue(const R& rec, const TProgPref& pref)
{
    // The value is always reported valid, since X and Y have no presence flag.
    return TOptReal{true, Axis(rec.Point, pref, First)};
}

template <bool First>
void SetAxisValue(R& rec, const TProgPref& pref, TOptReal value)
{
    // value.Valid is not stored; the point keeps whatever number comes in.
    Axis(rec.Point, pref, First) = value.Value;
}

TOptReal HeightValue(const R& rec, const TProgPref&)
{
    return TOptReal{rec.Point.HasZ, rec.Point.Z};
}

void SetHeightValue(R& rec, const TProgPref&, TOptReal value)
{
    // An empty height cell clears HasZ; Z still receives the passed value.
    rec.Point.HasZ = value.Valid;
    rec.Point.Z = value.Value;
}

template <bool First>
constexpr TTableColumn<R> AxisColumn()
{
    TTableColumn<R> column;
    column.Kind = TCellKind::Length;
    column.Decimals = TDecimalsOf::Coordinates;
    column.Required = true;  // an unreadable coordinate would move the point
    column.Needed = true;    // a point without a position is no point
    column.Number = &AxisValue<First>;
    column.SetNumber = &SetAxisValue<First>;
    return column;
}

TTableColumn<R> HeightColumn(int heading)
{
    TTableColumn<R> column;
    column.Heading = heading;
    column.Kind = TCellKind::Length;
    column.Decimals = TDecimalsOf::Heights;
    column.Number = &HeightValue;
    column.SetNumber = &SetHeightValue;
    return column;
}

// Data columns 2 to 7.
const std::array<TTableColumn<R>, 6> kColumns = {
    NeededColumn(TextColumn<R, &R::PointName>(0, 15)),
    CodeColumn<R, &R::Code>(1),
    AxisColumn<true>(),
    AxisColumn<false>(),
    HeightColumn(4),
    TextColumn<R, &R::Description>(5, 70),
};

const TTableLayout<R> kLayout = {
    .HeadingGroup = kCoordHeadingGroup,
    .Columns = kColumns,
    .DescriptionColumn = kCoordDescriptionColumn,
    .ComboHeadings = {6, 7},
    .Table = []() -> TRecordList<R>* { return App().Coord; },
    .InitRecord = &InitCoordRec,
};

}  // namespace

TCoordGridOwner::TCoordGridOwner()
    : TTableGridOwner<R>(kLayout)
{
}

QString TCoordGridOwner::Heading(int dataCol) const
{
    const TProgPref* pref = App().ProgPref;
    // Without preferences, or for any other column, the layout's own heading is used.
    if (!pref || (dataCol != kFirstAxisColumn && dataCol != kSecondAxisColumn))
        return TTableGridOwner<R>::Heading(dataCol);
    // For example, column 4 with CoordEN true is easting and takes SymbAsc, while column 5 gives
    // false == true, so it is northing and takes SymbOrd.
    const bool easting = (dataCol == kFirstAxisColumn) == pref->CoordEN;
    const char letter = easting ? pref->SymbAsc : pref->SymbOrd;
    return FromCodePage(std::string_view(&letter, 1));
}

}  // namespace pelmora
