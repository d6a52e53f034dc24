#pragma once

#include "companion/FormatWriter.h"

namespace movrel {

// JSInfo station and point lines: "#:S" for stations, "#:u" and "#:v" for angle measures (with the
// target height when the point has one), and "number:MA=code,X=..,Y=..,Z=.." for coordinates. Each
// line ends with the code of the latest station that named one. A point with neither both angles nor
// all three coordinates cannot be written: the file is refused, naming what the point lacks. What a
// written line leaves out (values beside its own, a measured point's code, a name in place of a number)
// is told.
class CJsInfoWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override;
};

}  // namespace movrel
