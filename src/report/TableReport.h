#pragma once

// The layout of the table listings: the coordinate table and the field book (polar view with the zenith
// angles, height view with the height differences) through the report definition's bands. The program
// formats every value itself, in the units and decimals of the preferences, the way the table grids
// show them; the definition only places the texts.
//
// A run prints the rows copied from the tables when it begins (TTableSnapshot): what the user does to
// the tables while a report is laid out or previewed never reaches its pages.

#include "model/SurveyRecords.h"

#include <string>
#include <vector>

namespace pelmora {
class TProgPref;
}

namespace pelmora::report {

class TOrvaldeReport;

enum TTableKind : int { kCoordinateTable = 1, kFieldBookPolar = 2, kFieldBookHeights = 3 };

// The bands of one listing and the entry of its title in the listing texts (group 8520, from 0).
struct TTableBands
{
    int Header;
    int Detail;  // the filler band too
    int Footer;
    int TitleEntry;
};

// Nothing for a kind outside 1 to 3.
const TTableBands* TableBandsOf(int kind);

// The message group of the listing texts: titles, field-book group headings, the view names.
inline constexpr int kTableTextGroup = 8520;
// The message group of the definition's "#NNNN" texts.
inline constexpr int kReportTextGroup = 190;

// The rows of one run, copied from App()'s tables.
struct TTableSnapshot
{
    std::vector<TCoordRec> Coordinates;
    std::vector<TFieldBookRec> Measures;

    static TTableSnapshot Take(int kind);
    int Count() const { return static_cast<int>(Coordinates.size() + Measures.size()); }
};

// Slots of the header band: the axis letters of the coordinate table, the view's column name and the
// group headings of the field book. `texts` is the list of the listing texts.
void SetHeaderSlots(TOrvaldeReport& report, int kind, const std::vector<std::string>& texts, const TProgPref& pref);
// Slots 7 to 12 (coordinate row) or 7 to 16 (field-book row); slot 6, the row number, is the caller's.
// An absent value leaves its slot empty.
void SetCoordRowSlots(TOrvaldeReport& report, const TCoordRec& row, const TProgPref& pref);
void SetFieldBookRowSlots(TOrvaldeReport& report, const TFieldBookRec& row, bool heightView, const TProgPref& pref);

// One run of the listing into a report whose definition, filler and footer bands are set: the header,
// the rows numbered from 1 with a footer and a new header at every page break, the end of the report.
// Stops early when the report is aborted or asks for new pages. False when the run did not begin (the
// print dialog was cancelled).
bool LayOutTable(TOrvaldeReport& report, int kind, const TTableSnapshot& rows, const std::vector<std::string>& texts,
                 const TProgPref& pref);

}  // namespace pelmora::report
