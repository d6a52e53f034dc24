/*
 * Holds the units last chosen in this run and maps each unit index to its header word through
 * fixed tables. WordAt falls back to a table's first word for any index outside it, so an angle
 * index of -1 or 7 gives "GON".
 */
#include "companion/P2pUnits.h"

#include <array>

namespace movrel {

TP2pUnits gP2pUnits;

namespace {

template <std::size_t N>
std::string_view WordAt(const std::array<std::string_view, N>& words, int index)
{
    return index >= 0 && std::size_t(index) < N ? words[std::size_t(index)] : words[0];
}

constexpr std::array<std::string_view, 3> kLengthWords = {"METER", "INT_FEET", "US_FEET"};
constexpr std::array<std::string_view, 5> kAngleWords = {"GON", "DMS", "DEG", "RAD", "MIL"};
constexpr std::array<std::string_view, 2> kDirectionWords = {"CW", "CCW"};

}  // namespace

std::string_view LengthUnitWord(int length) { return WordAt(kLengthWords, length); }
std::string_view AngleUnitWord(int angle) { return WordAt(kAngleWords, angle); }
std::string_view DirectionWord(int direction) { return WordAt(kDirectionWords, direction); }

}  // namespace movrel
