#include "recorder/FileText.h"

#include "recorder/LineFormat.h"

#include <algorithm>

namespace pelmora {

std::string ShownInMessage(std::string_view text, std::size_t longest)
{
    std::string shown;
    for (const char c : text.substr(0, longest)) {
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

namespace {

// STX, ETX, EOT and the old end-of-file mark.
bool IsTransmissionMark(char c)
{
    return c == '\x02' || c == '\x03' || c == '\x04' || c == '\x1a';
}

}  // namespace

std::string_view WithoutTransmissionMarks(std::string_view line)
{
    while (!line.empty() && IsTransmissionMark(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsTransmissionMark(line.back()))
        line.remove_suffix(1);
    return line;
}

void RefuseBinaryLine(std::string_view line, std::string_view format)
{
    // Tab, the marks of a serial transmission (STX, ETX, EOT) and the old end-of-file mark are harmless.
    constexpr std::string_view kHarmless = "\t\x02\x03\x04\x1a";  // the tab and the transmission marks
    unsigned char lowest = 0xff;  // a loop the compiler runs many bytes at a time: most lines have none
    for (const char c : line)
        lowest = std::min(lowest, static_cast<unsigned char>(c));
    if (lowest >= ' ')
        return;
    for (const char c : line)
        if (static_cast<unsigned char>(c) < ' ' && kHarmless.find(c) == std::string_view::npos)
            throw TRecorderFileError("Riga " + std::string(format) + " con il carattere di controllo \"" +
                                     ShownInMessage({&c, 1}) + "\": non è un file di testo " + std::string(format));
}

}  // namespace pelmora
