#pragma once

// What the user is told of a read of a recorder file: a format this program cannot read, a failure
// with the line where the read stopped and what stays of it, a file found not to be of the chosen
// format, the lines read in part, and a file that gave nothing at all.

#include "model/RecorderRec.h"

#include <QString>

namespace pelmora {

class TShortenedNames;
class TzrRegFile;

// The notice of names cut to the width of the tables: how many, the first with its line, and two
// different names that became one. Empty when no name was cut.
QString ShortenedNamesText(const TShortenedNames& names);

// The text that names a format type this program cannot read.
QString FormatNotReadText(int formatType);

// A format type the reader refuses: the read error for the type that is never read, else the text
// that names the type.
void ShowFormatRefused(int formatType, bool neverRead);

// The read stopped: why and where, that the rest of the file was not read, and the rows that stay.
void ShowReadError(const QString& reason, const TzrRegFile& regFile, bool rowsKept);

// The file showed it is not of the chosen format, or is too large for the tables.
void ShowRefusal(const QString& reason, const TzrRegFile& regFile, bool tooLarge);

// A file read to its end: the lines it could not read whole (a warning), or that it gave nothing at
// all (an error naming the data format of `recorder`).
void ShowReadNotes(const TzrRegFile& regFile, const TRecorderRec& recorder, bool nothingRead);

}  // namespace pelmora
