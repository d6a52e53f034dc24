#pragma once

// The framed blocks of protocols 28 to 31 in a dialogue target's input (FuzzPeer.h): 128 data
// characters, the block number and a three-digit XOR check between STX and ETX. A mutation that
// touches a block's data almost never keeps its check, so the engine would refuse nearly every block
// the fuzzer makes; the custom mutator of fuzz_download sets the number and the check of each block
// after its mutation, so that the data behind them are explored.

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelmora::fuzz {

// Reads the instrument's bytes of the input (every chunk after the first, as the line delivers them)
// as the download of a framed-block protocol reads them, and gives every data block of at least 132
// kept characters the block number that the download expects at its place and the check of its
// first 129 characters in its last three. Returns the number of blocks set.
std::size_t MatchBlockChecks(std::span<std::uint8_t> input);

}  // namespace pelmora::fuzz
