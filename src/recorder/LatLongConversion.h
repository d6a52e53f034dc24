#pragma once

// Latitude and longitude texts of the GPS files: read into decimal degrees and written back in one of
// six styles. Numbers are read and written with a decimal point whatever the user's locale; the
// degree sign is the code-page byte 0xB0.

#include <string>

namespace pelmora {

// Kind argument: latitude (letters N and S) or longitude (E and W).
inline constexpr int kLongitude = 0;
inline constexpr int kLatitude = 1;

class TLatLongConversion
{
public:
    // Styles of the text (the signs shown when Symbols is on):
    //   0 decimal degrees followed by the degree sign
    //   1 degrees, the degree sign, a blank, minutes with decimals and the minute sign
    //   2 as 1 with "-" in place of the blank
    //   3 degrees, whole minutes and seconds with decimals, each with its sign, separated by blanks
    //   4 as 3 with "-" as the separator
    //   5 packed: degrees, the decimal point, two-digit minutes, two-digit seconds, the seconds' decimals
    int Style = 3;
    int Decimals = 4;
    // Where the hemisphere letter stands: 0 none (a negative value carries "-"), 1 in front, 2 behind.
    int LetterPosition = 0;
    bool Symbols = true;

    // The angle of the text in decimal degrees; the text is rewritten in this object's style. Style 5
    // reads packed d.mmss; the others take the first three numbers as degrees, minutes and seconds, a
    // "-" before the first number making the angle negative. With a letter position the letter at that
    // end gives the sign (N or E plus, S or W minus by kind); any other character there gives 0.
    double ParseLatLong(std::string& text, int kind) const;

    // The text of `degrees` in this object's style. A latitude is first brought into -90 to 90 (over
    // the pole), a longitude into -180 to 180.
    void FormatLatLong(int kind, std::string& text, double degrees) const;
};

}  // namespace pelmora
