#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// A piece of a recorder or layout file as a message may show it: printable ASCII as it is, every other
// byte as \xNN (the file's bytes are in no known encoding), at most `longest` characters of it.
std::string ShownInMessage(std::string_view text, std::size_t longest = 32);

// The line without the marks of a serial transmission (STX, ETX, EOT) and the old end-of-file mark at
// its ends: a file saved from the line may keep them around its lines.
std::string_view WithoutTransmissionMarks(std::string_view line);

// Ends the read with a TRecorderFileError when the line holds a control character (tab, the marks of a
// serial transmission and the old end-of-file mark aside): it is binary data, not a line of `format`.
void RefuseBinaryLine(std::string_view line, std::string_view format);

}  // namespace pelmora
