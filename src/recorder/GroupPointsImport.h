#pragma once

// The file of point groups with geodetic positions (format type 49): a line whose first word is
// "GRUPPO" is followed by group lines, one whose first word is "PUNTI" by point lines; the fields are
// separated by commas ("$" stands for a blank inside a field). Group line (7 fields and more): name,
// description (field 5), latitude and longitude as degrees-minutes-seconds text (fields 6, 7), height
// (8). Point line (11 fields and more): name, description, latitude, longitude, height, second height
// and a further value (field 11); it belongs to the group before it. Every group and point goes to
// StoreStation and every point also yields a vector row from its group, which the field book does not
// keep: the read counts them and tells the user that nothing was added to the tables.

#include "recorder/FormatRegistry.h"

namespace pelmora {

void ImportGroupPoints(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts,
                       const std::function<void()>& afterLine);

}  // namespace pelmora
