/*
 * Builds a GSI-16 job text in memory from a fixed-seed generator. Each observation becomes one
 * line of 24-byte words, written by AppendWord and ended by CR LF.
 */
#include "GsiJobGenerator.h"

#include <charconv>
#include <random>

namespace pelmora::bench {
namespace {

// One GSI-16 word: index, the info field, sign and sixteen digits, then the separating blank.
void AppendWord(std::string& line, const char* info, long long value)
{
    char digits[24];
    // Only the magnitude is turned into digits, and the sign gets its own character: -1500 becomes
    // a minus, twelve zeros, then 1500.
    const auto end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value).ptr;
    line += info;
    line += value < 0 ? '-' : '+';
    line.append(16 - static_cast<std::size_t>(end - digits), '0');
    line.append(digits, end);
    line += ' ';
}

}  // namespace

std::string MakeGsi16Job(int observations, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> horizontal(0, 39999999);
    std::uniform_int_distribution<long long> vertical(9000000, 11000000);
    std::uniform_int_distribution<long long> distance(1000, 250000);
    std::string job;
    job.reserve(static_cast<std::size_t>(observations) * 170);
    for (int i = 1; i <= observations; ++i) {
        std::string line = "*";
        AppendWord(line, "110001", i);
        AppendWord(line, "21.322", horizontal(random));
        AppendWord(line, "22.322", vertical(random));
        AppendWord(line, "31..00", distance(random));
        line += "51....+000000000017+000 ";  // atmospheric ppm and prism constant, read by no one
        AppendWord(line, "87..10", 1500);
        AppendWord(line, "88..10", 1620);
        line += "\r\n";
        // Each line is 171 bytes: the asterisk, seven 24-byte words, and CR LF.
        job += line;
    }
    return job;
}

}  // namespace pelmora::bench
