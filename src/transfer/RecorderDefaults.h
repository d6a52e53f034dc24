#pragma once

namespace pelmora {

class TCaddArea;

// The recorder and data format a never-configured program starts with (ids of the two tables).
inline constexpr int kDefaultRecorderId = 56;
inline constexpr int kDefaultFormatId = 59;

// When the active recorder configuration was never set (recorder and data-format ids both 0), fills it
// with the program's default recorder, data format and serial settings; otherwise changes nothing.
void SetDefaultRecorder(TCaddArea& caddArea);

}  // namespace pelmora
