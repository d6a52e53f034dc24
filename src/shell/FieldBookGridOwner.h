#pragma once

// The field book (App().FieldBook) as its grid shows it: station, instrument height, point, code,
// horizontal and zenith angle, slope distance, height difference, horizontal distance, target height
// and description. Two views share the grid: view 0 shows the zenith angle and the slope distance,
// view 1 the height difference and the horizontal distance.

#include "shell/TableGridOwner.h"

namespace pelmora {

class TFieldBook;

inline constexpr int kFieldBookHeadingGroup = 8515;
inline constexpr int kFieldBookColumnCount = 12;  // the row bar included
inline constexpr int kFieldBookDescriptionColumn = 12;
inline constexpr int kFieldBookViewTabEntries[2] = {11, 12};  // heading-list entries of the view tabs

class TFieldBookGridOwner : public TTableGridOwner<TFieldBookRec>
{
public:
    TFieldBookGridOwner();
};

// The view a field book opens in: 0 when empty or when its first row holds both a zenith angle and a
// slope distance, else 1 (later rows do not count).
int FieldBookViewFor(const TFieldBook* book);

// Whether a data column shows in the view (0 or 1).
bool FieldBookColumnShown(int dataCol, int view);

}  // namespace pelmora
