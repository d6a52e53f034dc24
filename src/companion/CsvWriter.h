#pragma once

#include "companion/FormatWriter.h"

namespace movrel {

// Comma-separated coordinates: one line per point that has a name and X and Y: name, X, Y, Z (empty
// when the point has no height) and code, the layout "PN X Y Z (Code)" of the CSV reader, whatever file
// was read. The chosen device decides whether each column ends with a comma. Points left out are told.
class CCsvWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override;
};

}  // namespace movrel
