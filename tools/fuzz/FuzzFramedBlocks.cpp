#include "FuzzFramedBlocks.h"

#include "FuzzPeer.h"

#include <vector>

namespace pelmora::fuzz {
namespace {

constexpr std::uint8_t kStx = 2;
constexpr std::uint8_t kEtx = 3;
constexpr std::uint8_t kEot = 4;
constexpr std::uint8_t kLf = 10;
constexpr std::size_t kBlockData = 128;
constexpr std::size_t kSmallestBlock = kBlockData + 1 + 3;  // data, block number, check

// The check the instrument puts after a block: the XOR of its first 129 characters, in three digits.
void SetCheck(std::span<std::uint8_t> input, const std::vector<std::size_t>& kept)
{
    std::uint8_t check = 0;
    for (std::size_t k = 0; k <= kBlockData; ++k)
        check ^= input[kept[k]];
    const std::size_t last = kept.size() - 1;
    input[kept[last - 2]] = static_cast<std::uint8_t>('0' + check / 100);
    input[kept[last - 1]] = static_cast<std::uint8_t>('0' + check / 10 % 10);
    input[kept[last]] = static_cast<std::uint8_t>('0' + check % 10);
}

}  // namespace

std::size_t MatchBlockChecks(std::span<std::uint8_t> input)
{
    const std::vector<std::size_t> places = PlacesFromChunk(input, 1);  // after the options
    const auto byte = [&](std::size_t i) { return input[places[i]]; };
    std::size_t set = 0;
    std::size_t i = 0;
    for (int number = 0;; number = (number + 1) % 10) {
        while (i < places.size() && byte(i) != kStx && byte(i) != kEot)
            ++i;
        if (i >= places.size() || byte(i) == kEot)
            return set;  // the end block
        std::vector<std::size_t> kept;
        for (++i; i < places.size() && byte(i) != kEtx; ++i) {
            if (byte(i) == kEot)
                return set;  // a block cut short by the end
            if (byte(i) > 31)
                kept.push_back(places[i]);
        }
        while (i < places.size() && byte(i) != kLf)
            ++i;
        if (kept.size() >= kSmallestBlock) {
            input[kept[kBlockData]] = static_cast<std::uint8_t>('0' + number);
            SetCheck(input, kept);
            ++set;
        }
    }
}

}  // namespace pelmora::fuzz
