#pragma once

// The Pregeo export as the wizard's last page runs it: asks before replacing an existing file,
// writes the measurement file of the field book (App().FieldBook), updates Pregeo's archive in the
// Pregeo folder (App().ProgPref), and tells the user through the notifier what was written, what
// was left out, and why nothing was written when that happens.

#include "exchange/PregeoSettings.h"

#include <QString>

namespace pelmora {

enum class TPregeoExportStatus {
    Written,   // the file is written ("done" shown)
    Declined,  // the file exists and the user did not agree to replace it
    Refused,   // the settings cannot be written (bad date, "|" or line breaks in a field) or the field
               // book gives no measure to write: nothing written
    Failed,    // the file could not be saved: the error was shown
};

struct TPregeoExportResult
{
    TPregeoExportStatus Status = TPregeoExportStatus::Refused;
    QString FileName;  // the file written, for the wizard's result (kind 4)
};

// Writes the file named by settings.FileName (trimmed).
TPregeoExportResult ExportPregeo(const TPregeoExportSettings& settings);

}  // namespace pelmora
