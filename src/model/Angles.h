#pragma once

// Rounding, distances, directions and angle units: conversions between radians (what the program
// carries), gon (what the field book stores) and the unit the user chose, and the angle texts the
// user reads and types.
//
// Angle units (the preference AngUM and the `unit` argument below):
//   0 decimal degrees, text suffix "d"
//   1 degrees, minutes and seconds: text 12d34'56.7"; as a number packed d.mmss
//   2 gon (400 to the circle), suffix "c"
//   3 radians, suffix "r"
// Azimuth type 1 (the preference AzimutType) means the user's angles are azimuths, clockwise from
// north; the program's are mathematical, counter-clockwise from east.

#include <string>

namespace pelmora {

inline constexpr int kUnitDegrees = 0;
inline constexpr int kUnitDms = 1;
inline constexpr int kUnitGon = 2;
inline constexpr int kUnitRadians = 3;

inline constexpr int kAzimuthAngles = 1;

// ---- Numbers and distances ----

// 1, -1 or 0 (also for not-a-number).
double SignOf(double x);

// X rounded half away from zero to n decimals (2.675 -> 2.68: the binary error of x * 10^n is removed
// through a 15-digit text before rounding); n < 0 returns x unchanged.
double RoundDecimals(int n, double x);

// The multiple of |step| nearest to x, half away from zero; a zero or non-finite step returns x.
double RoundToStep(double x, double step);

double Dist2D(double x1, double y1, double x2, double y2);
double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2);

// ---- Directions ----

// The angle in [0, 2*pi) of (p, q) measured from the q axis towards the p axis: with an easting and a
// northing difference it is the azimuth. q = 0 gives pi/2 when p > 0, else 3*pi/2 (also for p = 0).
double VectorAngle(double p, double q);

// The mathematical angle in [0, 2*pi) of (u, v) from the u axis towards the v axis.
// u = 0 gives pi/2 when v > 0, else 3*pi/2.
double VectorAngleVU(double u, double v);

// The unit vector from one point to another, its left normal and the length. A component below
// 0.00001 in magnitude becomes 0 and the other exactly 1 or -1; equal points give (1, 0), (0, 1), 0.
struct TDirection
{
    double Dx = 1.0;
    double Dy = 0.0;
    double Nx = 0.0;
    double Ny = 1.0;
    double Length = 0.0;
};
TDirection Direction(double x1, double y1, double x2, double y2);

// Arc sine; arguments beyond [-1, 1] are taken as -1 or 1.
double ArcSinOf(double x);

// ---- Angle units ----

double GonToRad(double g);
double RadToGon(double r);
double DegToRad(double d);
double RadToDeg(double r);

// Decimal degrees to radians through whole degrees, whole minutes and seconds.
double DegToRadDMS(double d);

// Degrees, minutes and seconds of an angle. The parts are magnitudes and the sign is kept apart,
// so that an angle between -1 and 0 degrees keeps it. Minutes are whole; seconds are below 60.
struct TDms
{
    bool Negative = false;
    double Degrees = 0.0;
    double Minutes = 0.0;
    double Seconds = 0.0;
};
// Seconds within 10^-9 of 60 carry into the minutes, and 60 minutes into the degrees.
TDms RadToDMS(double r);
// Packed d.mmss: degrees + minutes / 100 + seconds / 10000, with the sign of the angle.
double RadToPackedDMS(double r);

// Radians to the unit: 0 degrees, 1 packed d.mmss, 2 gon, any other radians.
double FromRad(int unit, double r);

// A gon bearing (clockwise from north) as a mathematical angle in radians, in [0, 2*pi).
double GonToMathRad(double g);

// Half the circle in the unit: 180 for units 0 and 1, 200 for gon, pi for radians and any other unit.
double HalfCircle(int unit);

// X brought into [0, full circle) of the unit; a value within 10^-7 of the full circle becomes 0,
// and so do not-a-number and infinite values.
double NormalizeAngle(int unit, double x);

// An azimuth as a mathematical angle and back (the same formula both ways), in [0, 2*pi).
double AzimuthToMath(double a);

// ---- Angle texts ----

// The text of angle r (radians) in the unit, with the system decimal separator. Units 0, 2, 3 show
// `decimals` decimals; unit 1 shows degrees (decimals 0), then minutes (1), then seconds with
// decimals - 2 decimals (2 and more). The value is rounded half away from zero at the last shown
// place, carrying 60 seconds or minutes upwards. With azimuth type 1 a direction (relative false) is
// shown as an azimuth in [0, full circle) and a relative angle with its sign turned (clockwise).
// A non-finite r, or one too large for the unit, gives an empty text: too large is 10^14 steps of
// the last shown place or more, a text of more than 14 digits, which the rounding cannot round right.
std::string FormatAngle(int unit, int azimuthType, int decimals, double r, bool relative);

// Reads an angle text into r (radians). A trailing "d", "c" or "r" (any case) chooses degrees, gon
// or radians over `unit`. In unit 1 the text is degrees "d" minutes "'" seconds "\"" (trailing parts
// may be missing), or plain decimal degrees. Both the point and the system decimal separator are
// read. Azimuth type 1 converts as FormatAngle shows. On success the text is replaced by r in
// radians (15 significant digits), except radian input with azimuth type other than 1, which is
// left as typed. Returns false when the text is not an angle; r is then unchanged.
bool ParseAngle(std::string& text, double& r, int unit, int azimuthType, bool relative);

}  // namespace pelmora
