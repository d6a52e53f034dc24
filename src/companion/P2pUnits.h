#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace movrel {

// The units a Pythagoras file states in its header. Each value is the index of its choice in the
// units dialog: length 0 "Meter", 1 "Int Feet", 2 "Us Feet"; angle 0 "Goniometric",
// 1 "Degrees,Minutes,Seconds", 2 "Decimal degrees", 3 "Rad", 4 "mil"; direction 0 "Clockwise",
// 1 "CounterClockwise".
struct TP2pUnits
{
    int Length = 0;
    int Angle = 0;
    int Direction = 0;
};

// The units last chosen in this run; only the p2p header reads them.
extern TP2pUnits gP2pUnits;

// Asks the user for the units once the output is open, each group starting on its first choice;
// no answer cancels the conversion.
using TP2pUnitsAsk = std::function<std::optional<TP2pUnits>()>;

// The header words; a value outside its choices gives the first word.
std::string_view LengthUnitWord(int length);
std::string_view AngleUnitWord(int angle);
std::string_view DirectionWord(int direction);

}  // namespace movrel
