#pragma once

// The checked lines a station sends to Movrel in fuzz_movrel_link's input (FuzzPeer.h): a text, its
// check character (the sum of the text's bytes modulo 64 from the link's base) and CR LF. A mutation
// that touches a line's text almost never keeps its check, so Movrel would answer nearly every line the
// fuzzer makes with NAK; the custom mutator of fuzz_movrel_link sets the check of each line after its
// mutation, so that the data of the lines are explored.

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelmora::fuzz {

// Reads the station's bytes of the input (its chunks from `firstChunk` on, as the line delivers them)
// as Movrel's receiving reads them, up to the end of data (SUB), and gives every line that holds a
// character before its line end (LF, or CR LF) the check character of the text before that character,
// from `checkBase`, in its place. Returns the number of lines set.
std::size_t MatchLineChecks(std::span<std::uint8_t> input, std::size_t firstChunk, std::uint8_t checkBase);

}  // namespace pelmora::fuzz
