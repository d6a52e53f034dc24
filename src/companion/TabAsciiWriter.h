#pragma once

#include "companion/FormatWriter.h"

namespace movrel {

// Tab-separated ASCII: the point (or station) number and its angles and distance or its
// coordinates (an empty height column when it has none), then its code. Records without such values
// give no line; points left out so are told.
class CTabAsciiWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override;
};

}  // namespace movrel
