#include "recorder/FileText.h"

namespace pelmora {

std::string ShownInMessage(std::string_view text)
{
    std::string shown;
    for (const char c : text.substr(0, 32)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte < 127) {
            shown += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        }
    }
    return shown;
}

}  // namespace pelmora
