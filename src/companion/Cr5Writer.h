#pragma once

#include "companion/FormatWriter.h"

namespace movrel {

// TDS coordinate files (.cr5): a 38-byte header (job name, record count, first id) and one
// 45-byte block per record (number, X, Y, Z, code), little-endian. Records without X and Y
// keep their place as a block of zeros; a point without a height is written with the height 0. What
// the blocks cannot hold (positions, heights, names that are no numbers, long codes) is told.
class CCr5Writer : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override;
};

}  // namespace movrel
