#pragma once

// The texts of the ASCII and DXF exports, from the export wizard's group 8503: the names of the fields
// an ASCII line can hold, the titles, descriptions and file filters of their pages, the notices of the
// writers (overwrite question, done, failure), and what every export page says of a file name that
// cannot be written or a number field that holds no number.

#include <QString>

namespace pelmora {

enum TExportFileText : int {
    kTextPointName = 4,
    kTextPointCode = 5,
    kTextPointCoordinate = 6,  // followed by a blank and the axis letter
    kTextPointHeight = 8,
    kTextPointDescription = 9,
    kTextExistsAfterName = 10,  // after the file name: the file exists
    kTextReplaceQuestion = 11,
    kTextReplaceCaption = 12,
    kTextExportFinished = 13,
    kTextAsciiTitle = 24,
    kTextAsciiFieldsDescription = 25,
    kTextAsciiSeparatorDescription = 26,
    kTextDxfTitle = 27,
    kTextDxfDescription = 28,
    kTextAsciiExtension = 31,
    kTextAsciiFilter = 32,
    kTextDxfExtension = 33,
    kTextDxfFilter = 34,
    kTextFirstFieldBookField = 36,  // the eleven field-book fields, 36 to 46
    kTextExportWriteFailed = 68,    // %1: the file, %2: the reason
    kTextNumberTooWide = 69,        // %1: the row, %2: the number, %3: the column, %4: its width
    kTextAmbiguousRows = 70,        // %1: how many rows, %2: the first of them
    kTextNotNumbers = 71,           // %1: the number fields whose text is no number, each with the text
    kTextFileNameMissing = 72,      // why Fine waits: no file named
    kTextFileNameNotFull = 73,      // a name that is not a full path
    kTextFileNameWithoutExtension = 74,
    kTextFileFolderMissing = 75,    // %1: the folder
};

// The text from the message file; a built-in Italian wording when the file lacks it.
QString ExportFileText(int index);

}  // namespace pelmora
