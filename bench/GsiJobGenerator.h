#pragma once

#include <cstdint>
#include <string>

namespace pelmora::bench {

// A GSI-16 job of `observations` polar observations as a total station records it: point id,
// horizontal and vertical angle, slope distance, the ppm and prism-constant word, target and
// instrument height, one line each (about 171 bytes a line, 34 MB for 200 000 lines).
std::string MakeGsi16Job(int observations, std::uint32_t seed = 1);

}  // namespace pelmora::bench
