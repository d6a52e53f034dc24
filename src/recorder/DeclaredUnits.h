#pragma once

// The units a recorder file declares for its values (in a header, a mode record, a unit label or
// beside each value) and the conversion of its words into the program's own: gon and metres.

#include "recorder/DataWord.h"

#include <cstdint>
#include <string_view>

namespace pelmora {

enum class TAngleUnit : std::uint8_t {
    Gon,
    Degrees,    // decimal degrees
    PackedDms,  // degrees, minutes and seconds written as ddd.mmss (decimals of seconds after them)
    Mil,        // 6400 to the circle
};

enum class TLengthUnit : std::uint8_t { Metre, Foot, UsFoot };

struct TDeclaredUnits
{
    TAngleUnit Angle = TAngleUnit::Gon;
    TLengthUnit Length = TLengthUnit::Metre;

    bool AreProgramUnits() const { return Angle == TAngleUnit::Gon && Length == TLengthUnit::Metre; }
};

// An angle of the unit in gon; not valid when the text does not convert (minutes or seconds of 60
// or more in a packed angle among them).
TOptReal AngleInGon(std::string_view text, TAngleUnit unit);

// A length of the unit in metres.
double LengthInMetres(double value, TLengthUnit unit);

// Converts the numbers of the angle and length words from position `first` on into gon and metres
// (station latitude and longitude stay degrees). A packed angle that does not convert becomes not valid.
void ToProgramUnits(TDataWords& words, int first, const TDeclaredUnits& units);

}  // namespace pelmora
