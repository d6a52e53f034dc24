#pragma once

namespace pelmora {

class TCaddArea;

// When the active recorder configuration was never set (recorder and data-format ids both 0), fills it
// with the program's default recorder, data format and serial settings; otherwise changes nothing.
void SetDefaultRecorder(TCaddArea& caddArea);

}  // namespace pelmora
