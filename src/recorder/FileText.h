#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// A piece of a recorder or layout file as a message may show it: printable ASCII as it is, every other
// byte as \xNN (the file's bytes are in no known encoding), at most 32 characters of it.
std::string ShownInMessage(std::string_view text);

}  // namespace pelmora
