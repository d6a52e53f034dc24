// libFuzzer target: any bytes read as the report definition "Pelmora.OVP" (the image the report reads
// from its file), then written and read again. A refused file is fine; a crash, a hang, a leak,
// undefined behaviour, or a definition that reads back other than it was written is a finding.

#include "report/ReportDefinition.h"

#include <cstddef>
#include <cstdint>

using pelmora::report::TReportDefinition;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray image(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TReportDefinition definition;
    QString reason;
    if (!TReportDefinition::Parse(image, definition, reason))
        return 0;
    const QByteArray written = definition.Serialize();
    TReportDefinition again;
    if (!TReportDefinition::Parse(written, again, reason) || again.Serialize() != written)
        __builtin_trap();
    return 0;
}
