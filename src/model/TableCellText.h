#pragma once

// The texts of the table cells, as the grids show them and the table printing prints them: record texts
// at the user-interface edge, and lengths and angles in the user's units and decimals with the system
// decimal separator. Tables store metres and gon (clockwise from north); the user types and reads the
// units of the preferences.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

class TProgPref;

// How much blank a record text loses when shown.
enum class TTextTrim { Both, Trailing };

// A record text (8-bit, active code page) as a cell shows it.
QString RecordCellText(std::string_view bytes, TTextTrim trim);

// A typed text as a record stores it: in the code page, cut to `width` and blank-filled to it.
std::string StoredCellText(const QString& text, int width);

// Metres shown in the user's length unit, fixed with `decimals` decimals (at most 15 significant digits).
QString LengthCellText(double metres, int decimals, const TProgPref& pref);

// The same length with every digit it holds: the shortest text that reads back as the same number, with
// at least `decimals` decimals (so that the shown text begins it wherever the shown text is not rounded).
// What a command that computes with the length, or replaces part of it, starts from; what a copy copies.
QString LengthValueText(double metres, int decimals, const TProgPref& pref);

// A typed length in metres; nothing when the text is not a number (an empty text is not).
// Both the point and the comma are read as the decimal separator.
std::optional<double> ReadLengthCell(const QString& text, const TProgPref& pref);

// An angle stored in gon, shown in the user's angle unit with the given azimuth type.
QString AngleCellText(double gon, int azimuthType, const TProgPref& pref);

// The same angle with ten decimals (degrees, minutes and seconds: seconds with seven), trailing zeros dropped down to the decimals
// shown: the angle as far as a text in the user's unit can hold it.
QString AngleValueText(double gon, int azimuthType, const TProgPref& pref);

// What a typed angle text holds.
enum class TAngleEntry {
    Empty,    // nothing typed: the angle becomes absent
    Angle,    // `gon` holds the angle in gon, clockwise from north
    Refused,  // not an angle: the edit is refused
};
TAngleEntry ReadAngleCell(const QString& text, int azimuthType, const TProgPref& pref, double& gon);

}  // namespace pelmora
