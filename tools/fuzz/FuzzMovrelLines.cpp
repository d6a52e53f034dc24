/*
 * Rewrites in place the check character of each station line in a fuzz input, walking the
 * station's bytes in delivery order up to SUB.
 */
#include "FuzzMovrelLines.h"

#include "FuzzPeer.h"
#include "companion/LinkResult.h"

#include <string>
#include <vector>

namespace pelmora::fuzz {

std::size_t MatchLineChecks(std::span<std::uint8_t> input, std::size_t firstChunk, std::uint8_t checkBase)
{
    // Maps the station's byte order to offsets in input, so a line split across chunks is patched
    // as one.
    const std::vector<std::size_t> places = PlacesFromChunk(input, firstChunk);
    std::size_t set = 0;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto byte = static_cast<char>(input[places[i]]);
        if (byte == movrel::kSub)
            break;
        if (byte != movrel::kLf)
            continue;
        // For "AB?\r\n" from 0: LF at 4, CR drops end to 3, text "AB", check written at 2.
        std::size_t end = i;  // past the check character
        if (end > lineStart && static_cast<char>(input[places[end - 1]]) == movrel::kCr)
            --end;
        // A bare LF or CR LF holds no check character and stays unchanged.
        if (end > lineStart) {
            std::string text;
            for (std::size_t k = lineStart; k + 1 < end; ++k)
                text += static_cast<char>(input[places[k]]);
            input[places[end - 1]] = static_cast<std::uint8_t>(movrel::CheckCharacter(text, checkBase));
            ++set;
        }
        lineStart = i + 1;
    }
    return set;
}

}  // namespace pelmora::fuzz
