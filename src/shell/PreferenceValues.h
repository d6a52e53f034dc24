#pragma once

// What the preferences dialog shows and stores, without the dialog: the preferences as the controls
// hold them, the fixed lists' entries, and the rules applied on OK. Needs no display.

#include <QString>

#include <array>

namespace pelmora {

class TProgPref;

// The message group of the dialog's own texts (list entries, folder-dialog texts, order-button prefix).
inline constexpr int kPreferenceTextGroup = 8512;
inline constexpr int kFolderInstructionText = 1;
inline constexpr int kFolderTitleText = 2;
inline constexpr int kAxisOrderPrefixText = 10;

// The ranges of the spin boxes.
inline constexpr int kMinDecimals = 0;
inline constexpr int kMaxDecimals = 9;
inline constexpr int kMinDrawingSize = 0;
inline constexpr int kMaxDrawingSize = 30;

// The angle unit of each radio button (AngUM).
inline constexpr int kAngUMDecimalDegrees = 0;  // rbGD
inline constexpr int kAngUMDegMinSec = 1;       // rbGMS
inline constexpr int kAngUMGon = 2;             // rbGC

// One entry of a fixed list: its text in group 8512 and the preference value it stands for.
struct TPreferenceListEntry
{
    int TextIndex;
    int Value;
};
inline constexpr std::array<TPreferenceListEntry, 2> kDistanceUnitEntries{{{3, 0}, {4, 1}}};               // DistUM
// AngPrec: whole seconds, whole minutes, whole degrees.
inline constexpr std::array<TPreferenceListEntry, 3> kAnglePrecisionEntries{{{5, 2}, {6, 1}, {7, 0}}};
inline constexpr std::array<TPreferenceListEntry, 2> kAzimuthTypeEntries{{{8, 1}, {9, 0}}};                // AzimutType

// The preferences the dialog edits, as its controls hold them.
struct TPreferenceValues
{
    int NDecXY = 3;
    int NDecQt = 3;
    int NDecAngol = 3;
    int NDecDist = 3;
    int DimSimb = 1;
    int DimText = 1;
    bool ViewText = true;
    QString PregeoPath;
    bool CoordEN = true;
    int DistUM = 0;
    int AngUM = kAngUMGon;
    int AngPrec = 0;
    int AzimutType = 1;
    QString SymbOrd;  // one character; empty keeps the stored letter
    QString SymbAsc;
};

// The form's values from the preferences: the folder trimmed, the letters decoded from the code page.
TPreferenceValues PreferenceValuesOf(const TProgPref& pref);

// OK: the values into the preferences. Numbers outside the spin boxes' ranges are clamped; the folder
// as NormalizedPregeoPath makes it; each letter is the first character of its box, or the stored
// letter when the box is empty. Any AngUM other than gon or decimal degrees stores degrees, minutes
// and seconds.
void StorePreferenceValues(const TPreferenceValues& values, TProgPref& pref);

// The folder as stored: trimmed and upper-cased, with one "\" appended when it is not empty and does
// not end with one.
QString NormalizedPregeoPath(const QString& typed);

// The caption of an axis-order radio button: the prefix, then the two letters in the order shown.
QString AxisOrderCaption(const QString& prefix, const QString& first, const QString& second);

}  // namespace pelmora
