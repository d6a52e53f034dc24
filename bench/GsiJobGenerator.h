#pragma once

#include <cstdint>
#include <string>

namespace pelmora::bench {

// A GSI-16 job of `observations` polar observations as a total station records it: point id, code,
// horizontal and vertical angle, slope distance, target and instrument height, one line each.
std::string MakeGsi16Job(int observations, std::uint32_t seed = 1);

}  // namespace pelmora::bench
