/*
 * Lays out the field book's eleven data columns over TFieldBookRec and decides which columns each
 * of the two views shows. View 0 keeps columns 7 and 8, and view 1 keeps columns 9 and 10; every
 * other column shows in both. FieldBookViewFor picks the opening view from the first row alone.
 */
#include "shell/FieldBookGridOwner.h"

#include "model/FieldBook.h"

#include <array>

namespace pelmora {

namespace
{

using R = TFieldBookRec;

// Data columns 2 to 12.
const std::array<TTableColumn<R>, 11> kColumns = {
    TextColumn<R, &R::StationName>(0, 15),
    LengthColumn<R, &R::InstrumentHeight>(1, TDecimalsOf::Heights),
    NeededColumn(TextColumn<R, &R::PointName>(2, 15)),  // the record holds 15 characters
    CodeColumn<R, &R::Code>(3),
    AngleColumn<R, &R::Hz>(4, TAzimuthOf::Preference),
    AngleColumn<R, &R::V>(5, TAzimuthOf::Always),
    LengthColumn<R, &R::SlopeDist>(6, TDecimalsOf::Distances),
    LengthColumn<R, &R::HeightDiff>(7, TDecimalsOf::Heights),
    LengthColumn<R, &R::HorizDist>(8, TDecimalsOf::Distances),
    LengthColumn<R, &R::TargetHeight>(9, TDecimalsOf::Heights),
    TextColumn<R, &R::Description>(10, 70, TTextTrim::Trailing),
};

const TTableLayout<R> kLayout = {
    .HeadingGroup = kFieldBookHeadingGroup,
    .Columns = kColumns,
    .DescriptionColumn = kFieldBookDescriptionColumn,
    .ComboHeadings = {13, 14},
    .Table = []() -> TRecordList<R>* { return App().FieldBook; },
    .InitRecord = &InitFieldBookRec,
};

// Data columns of each view's pair, and of the other view's.
constexpr int kZenithColumn = 7;
// Counting StationName as column 2, these are V at 7, SlopeDist at 8, HeightDiff at 9 and
// HorizDist at 10.
constexpr int kSlopeDistColumn = 8;
constexpr int kHeightDiffColumn = 9;
constexpr int kHorizDistColumn = 10;

}  // namespace

TFieldBookGridOwner::TFieldBookGridOwner()
    : TTableGridOwner<R>(kLayout)
{
}

int FieldBookViewFor(const TFieldBook* book)
{
    // A null or empty book opens in view 0.
    if (!book || book->Count() == 0)
        return 0;
    const R& first = book->Row(0);
    // A first row with V valid but SlopeDist empty gives view 1, even when later rows hold both.
    return first.V.Valid && first.SlopeDist.Valid ? 0 : 1;
}

bool FieldBookColumnShown(int dataCol, int view)
{
    if (dataCol == kZenithColumn || dataCol == kSlopeDistColumn)
        return view == 0;
    if (dataCol == kHeightDiffColumn || dataCol == kHorizDistColumn)
        return view != 0;
    // The station, heights, point, code, horizontal angle and description show in both views.
    return true;
}

}  // namespace pelmora
