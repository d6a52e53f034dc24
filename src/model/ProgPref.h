#pragma once

// The user's display and unit preferences: decimals, drawing sizes, axis order and letters, length
// and angle units, azimuth convention and the Pregeo folder. Kept in section "SETTINGS" of
// "settings.ini" in the data folder: read when the object is made, written by an explicit Save()
// when the program shuts down. The main form keeps the one instance in App().ProgPref.

#include "model/ShortString.h"

#include <QString>

#include <cstdint>

namespace pelmora {

class TProgPref
{
public:
    // Sets the defaults, then reads "settings.ini" in `folder` (the data folder in the program,
    // a temporary folder in tests). A missing or damaged file leaves the defaults.
    explicit TProgPref(const QString& folder);

    // Writes every key to "settings.ini", keeping the file's other sections, keys and comments.
    // A failure is reported through the notifier and returns false.
    bool Save() const;

    // Lengths the user types, in the user's unit, to metres; and metres to the user's unit.
    double ToMetres(double x) const;
    double FromMetres(double x) const;

    // The full name of the INI file.
    QString FileName() const { return mFileName; }

    std::uint8_t NDecXY = 3;     // decimals of easting and northing
    std::uint8_t NDecQt = 3;     // decimals of heights
    std::uint8_t NDecAngol = 3;  // decimals of angles
    std::uint8_t NDecDist = 3;   // decimals of distances
    std::uint8_t NDecSuper = 3;  // decimals of areas
    std::uint8_t NDecVolu = 3;   // decimals of volumes
    std::int32_t DimSimb = 1;    // size of the point symbol in the drawing
    std::int32_t DimText = 1;    // height of the point-name text in the drawing
    bool ViewText = true;        // draw the point names
    TShortString<255> PregeoPath{"C:\\PREGEO\\"};  // folder of the Pregeo program, in the code page
    bool CoordEN = true;         // tables show the easting before the northing
    std::uint8_t DistUM = 0;     // length unit: 0 metres, 1 feet
    std::uint8_t AngUM = 2;      // angle unit 0 to 3 (2: gon)
    std::uint8_t AngPrec = 0;    // angle precision
    std::uint8_t AzimutType = 1; // 1: angles are azimuths
    char SymbOrd = 'N';          // letter of the northing axis
    char SymbAsc = 'E';          // letter of the easting axis

private:
    void Load();

    QString mFileName;
};

}  // namespace pelmora
