#pragma once

#include "companion/FormatWriter.h"

namespace movrel {

// Zeiss Rec500 lines: one line of fixed columns per record, whatever its kind: the record's
// position, two identification columns and three labelled measurement columns (a point without a height
// keeps its X and Y). Names and codes longer than their 15 characters are cut and told.
class CRec500Writer : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override;
};

}  // namespace movrel
