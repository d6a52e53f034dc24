#pragma once

#include "companion/FormatWriter.h"

namespace movrel {

// Comma-separated coordinates: one line per point that has a number and X, Y and Z. The chosen
// device decides whether each column ends with a comma; the layout of the CSV file read last decides
// whether codes are written.
class CCsvWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override;
};

}  // namespace movrel
