#pragma once

#include "companion/FormatWriter.h"

namespace movrel {

// DC1-Z files: the tagged layout the DC1-Z reader reads, one "TAG:value" line per present field
// after the "ENQ:DC1" line and the job header.
class CDc1zWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override;
};

}  // namespace movrel
