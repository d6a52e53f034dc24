#pragma once

#include "model/RecordList.h"
#include "model/SurveyRecords.h"

#include <string>
#include <vector>

namespace pelmora {

// What TCoord::PointToDxf writes besides the point itself.
enum TDxfPointFlags : int {
    kDxfHeightText = 1,  // the height as a text, when the point has one
    kDxfNameText = 2,    // the point name as a text
    kDxfCodeText = 4,    // the code as a text
    kDxfWithZ = 8,       // the height as the Z of the point and its texts
};

// The coordinate table: the points of the job, in the order added (App().Coord).
class TCoord : public TRecordList<TCoordRec>
{
public:
    // Replaces `lines` with the DXF group-code/value lines of row `index`: a POINT on layer "PUNTI"
    // and up to three TEXT entities below it (name, code, height, as `flags` ask), each one text line
    // of `textHeight` plus 0.4 lower than the one before. An empty name or code gets no TEXT entity
    // and the texts after it move up. Numbers with the point as decimal separator.
    // A row index out of range leaves `lines` empty and returns false.
    bool PointToDxf(int index, int flags, double textHeight, std::vector<std::string>& lines) const;

    // Builds a point from one entity's DXF group-code/value lines (groups 10, 20, 30 give X, Y, Z;
    // other groups are skipped), names it with `number` and appends it. An unreadable group code or
    // coordinate appends nothing and returns false.
    bool AddPointFromDxf(int number, const std::vector<std::string>& pairs);
};

}  // namespace pelmora
