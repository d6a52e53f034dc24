#pragma once

// The record formats of the instruments of protocols 9 and 10: before a download the engine finds
// the format the program reads on the instrument, sends it from the program folder when the
// instrument lacks it, and erases a sent format again when the engine is destroyed.

#include "model/RecorderRec.h"

#include <string_view>

namespace pelmora {

class TzrReg;

// The name of the record format the program sends for the sub-option (1 to 3), its file in the program
// folder with ".frt" after it; empty for the others.
std::string_view WantedFormat(int subOption);

// The index of the record format to use on the instrument; -1 when none (the user was told why).
// Opens and closes the line itself.
int SelectInstrumentFormat(TzrReg& reg, const TRecorderRec& recorder, int protocol, int subOption);

// Erases the format that SelectInstrumentFormat sent from its slot (protocol 10; protocol 9 only
// resets the instrument). The slot is the one the format went into, whatever later downloads chose.
void EraseInstrumentFormat(TzrReg& reg, const TRecorderRec& recorder, int protocol, int slot);

}  // namespace pelmora
