#pragma once

// The archive of Pregeo's own: the file "ARCH\ARCH2" of the Pregeo folder, records of 39 characters
// without line breaks (protocol 6, municipality code 5, year 2, sheet 5, technician 20, "I"). Each
// export keeps one record per protocol and year: it overwrites the record of the same protocol and
// year, or appends its own. The file belongs to Pregeo, so one that is not a whole number of
// records is left as it is.

#include "exchange/PregeoSettings.h"

#include <QString>

#include <string>

namespace pelmora {

inline constexpr int kPregeoArchiveRecordSize = 39;

// The record of an export, in the code page.
std::string PregeoArchiveRecord(const TPregeoExportSettings& settings);

enum class TArchiveStatus {
    Updated,    // a record overwritten or appended
    NoFolder,   // the Pregeo folder has no "ARCH" folder: nothing to do
    NotRecords, // the file is not a whole number of records (or too large): left as it is
    Failed,     // it could not be read or saved
};

struct TArchiveOutcome
{
    TArchiveStatus Status = TArchiveStatus::NoFolder;
    QString FileName;  // the archive's full name when found or created
    QString Error;     // for Failed
};

// Updates the archive under the Pregeo folder `pregeoPath` (a drive letter in the Wine prefix of the
// environment), finding "ARCH" and "ARCH2" ignoring case and creating "ARCH2" in an existing "ARCH"
// folder when it is missing.
TArchiveOutcome UpdatePregeoArchive(const QString& pregeoPath, const TPregeoExportSettings& settings);

}  // namespace pelmora
