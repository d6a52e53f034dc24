#pragma once

// The reasons the system gives for a failed file or device operation, in the program's language. Qt
// and the C library word them in English ("No space left on device") unless the system's own
// translations are installed and chosen; every message that shows such a reason passes it through here.

#include <QString>

namespace pelmora {

// The wording of the system error `error` (an errno value); the C library's own text for an error
// without a wording of ours.
QString SystemReasonText(int error);

// `reason` with each English wording of a common system error in it given in the program's language
// ("write failed (Input/output error)" keeps its own words around it). Any other text stays as it
// is: it may already be translated, or be ours.
QString SystemReasonText(const QString& reason);

}  // namespace pelmora
