#include "recorder/FileText.h"

#include "recorder/LineFormat.h"

#include <algorithm>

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

namespace {

constexpr std::string_view kTransmissionMarks = "\x02\x03\x04\x1a";

}  // namespace

std::string_view WithoutTransmissionMarks(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(kTransmissionMarks);
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(kTransmissionMarks) - first + 1);
}

void RefuseBinaryLine(std::string_view line, std::string_view format)
{
    // Tab, the marks of a serial transmission (STX, ETX, EOT) and the old end-of-file mark are harmless.
    constexpr std::string_view kHarmless = "\t\x02\x03\x04\x1a";  // the tab and kTransmissionMarks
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
