#pragma once

// The import wizard's own texts of group 8505: the choices of the home page, the names of the ASCII
// fields, titles, descriptions, button captions, file filters and the notices of the import.

#include <QString>

#include <cstdint>

namespace pelmora {

inline constexpr int kGroupImport = 8505;

enum TImportText : int {
    kTextChoiceInstrumentFile = 1,
    kTextChoiceAscii = 2,
    kTextChoiceDxf = 3,
    kTextFieldPointName = 4,
    kTextFieldCode = 5,
    kTextFieldCoordinate = 6,  // followed by a blank and the axis letter
    kTextFieldHeight = 8,
    kTextFieldDescription = 9,
    kTextImportDone = 10,
    kTextImportCaption = 11,
    kTextHomeTitle = 12,
    kTextHomeDescription = 13,
    kTextNextCaption = 14,
    kTextInstrumentTitle = 15,
    kTextInstrumentDescription = 16,
    kTextImportCaptionButton = 17,  // the Next button on the last page
    kTextAsciiTitle = 18,
    kTextAsciiFieldsDescription = 19,
    kTextAsciiSeparatorDescription = 20,
    kTextDxfTitle = 21,
    kTextDxfDescription = 22,
    kTextFileMissing = 23,
    kTextDxfExtension = 24,
    kTextDxfFilter = 25,
    kTextAsciiFilter = 26,
    kTextNotANumber = 27,      // %1: the line, %2: the field, %3: the text found
    kTextBadGroupCode = 28,    // %1: the line, %2: the text found
    kTextBadEntity = 29,       // %1: the line where the entity starts, %2: its type
    kTextTablesUnchanged = 30,
    kTextImportFailed = 31,    // %1: the file
    kTextHeaderLinesSkipped = 32,  // %1: how many, %2: why the first was not read
    kTextDxfWithoutEof = 33,       // %1: the file
    kTextCharactersReplaced = 34,  // %1: how many, %2: the line of the first
    kTextCharacterReplaced = 35,   // the same, for one
};

// The text from the message file; a built-in Italian wording when the file lacks it.
QString ImportText(TImportText index);
// The same, in the form that agrees with `count`.
QString ImportText(TImportText index, std::int64_t count);

// The notice of a failed import: the file, what went wrong, and that the tables were left alone.
void NotifyImportFailed(const QString& fileName, const QString& problem);

}  // namespace pelmora
