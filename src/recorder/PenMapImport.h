#pragma once

// The pen-map survey file (format type 48): comma-separated lines in sections.
//   HEADER ... ENDHEADER     (only as the file's first line) the job, an "H1" line naming it
//   NODES ... ENDNODES       field 4 the record type: 1 a point (name, field 5-7 X, Y, Z), 14 a node: a
//                            group of lines sharing field 1, each whose field 2 is 14 adding the node
//                            with fields 9-11 (latitude and longitude as found, a third value)
//   GRAPHICS ... ENDGRAPHICS field 8 describes every point and node named in field 7
// Lines outside sections are ignored. Points and nodes become coordinate rows; each node is also
// handed to StoreStation. Names longer than the tables hold are cut, and noted in `names`. A damaged
// section (no "H1" in the header, a record type that is not a whole number, a missing field) keeps
// nothing and fails with what was read.

#include "recorder/FormatRegistry.h"

namespace pelmora {

class TShortenedNames;

void ImportPenMap(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts,
                  TShortenedNames& names, const std::function<void()>& afterLine);

}  // namespace pelmora
