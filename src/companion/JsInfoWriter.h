#pragma once

#include "companion/FormatWriter.h"

namespace movrel {

// JSInfo station and point lines: "#:S" for stations, "#:u" and "#:v" for angle measures,
// and "number:MA=code,X=..,Y=..,Z=.." for coordinates. Each line ends with the code of the latest
// station that named one. A point without angles nor coordinates cannot be written.
class CJsInfoWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override;
};

}  // namespace movrel
