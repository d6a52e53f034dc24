#pragma once

// What the calculation tells the user: its texts (message group 8519) and the end of a done
// calculation, which says how many points were placed, how many not, and why the first was not.

#include "model/Calculation.h"

#include <QString>

namespace pelmora {

// Text `index` of the calculation's group, with the program's own wording when the message file lacks it.
QString CalculationText(int index);

// Where the start station of a calculation after a download or import was put.
enum class TStartSource {
    Typed,     // from the calculation dialog: nothing to add
    FromFile,  // the coordinates the file gave it
    Local,     // the file gave none: 0, 0, height 0
};

// The message of a done calculation: the end, the points placed and not placed (the first with its
// reason), and for a calculation after a read where its start came from and how many points of the
// file were kept. One line each.
QString CalculationReport(const TCalcOutcome& outcome, std::string_view startStation,
                          TStartSource source = TStartSource::Typed);

}  // namespace pelmora
