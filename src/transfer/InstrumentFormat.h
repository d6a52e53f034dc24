#pragma once

// The record formats of the instruments of protocols 9 and 10: before a download the engine finds
// the format the program reads on the instrument, sends it from the program folder when the
// instrument lacks it, and erases a sent format again when the engine is destroyed.

#include "model/RecorderRec.h"

namespace pelmora {

class TzrReg;

// The index of the record format to use on the instrument; -1 when none (the user was told why).
// Opens and closes the line itself.
int SelectInstrumentFormat(TzrReg& reg, const TRecorderRec& recorder, int protocol, int subOption);

// Erases the format that SelectInstrumentFormat sent from its slot (protocol 10; protocol 9 only
// resets the instrument). The slot is the one the format went into, whatever later downloads chose.
void EraseInstrumentFormat(TzrReg& reg, const TRecorderRec& recorder, int protocol, int slot);

}  // namespace pelmora
