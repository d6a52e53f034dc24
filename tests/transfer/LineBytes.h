#pragma once

// The control characters the instrument protocols speak, as the transcripts write them.

#include <string>

namespace pelmora::test {

inline const std::string kCrLf = "\r\n";
inline const std::string kStx = "\x02";
inline const std::string kEtx = "\x03";
inline const std::string kEot = "\x04";
inline const std::string kEnq = "\x05";
inline const std::string kAck = "\x06";
inline const std::string kNak = "\x15";
inline const std::string kSub = "\x1a";

}  // namespace pelmora::test
