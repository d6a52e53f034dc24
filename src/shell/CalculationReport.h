#pragma once

// What the calculation tells the user: its texts (message group 8519) and the end of a done
// calculation, which says how many points were placed, how many not, and why the first was not.

#include "model/Calculation.h"
#include "model/ReadJobStart.h"

#include <QString>

namespace pelmora {

// Text `index` of the calculation's group, with the program's own wording when the message file lacks it.
QString CalculationText(int index);

// The message of a done calculation: the end, the points placed and not placed (the first with its
// reason), and for a calculation after a read where its start came from, how it was oriented and how
// many points of the file were kept. One line each.
QString CalculationReport(const TCalcOutcome& outcome, const TSurveyStart& start,
                          TStartSource source = TStartSource::Typed);

}  // namespace pelmora
