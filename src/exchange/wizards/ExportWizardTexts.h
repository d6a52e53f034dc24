#pragma once

// The export wizard's own texts of group 8503: titles, descriptions, button captions and the
// captions of the home page's choices.

#include <QString>

namespace pelmora {

enum TExportWizardText : int {
    kTextChoiceAsciiCoordinates = 1,
    kTextChoiceDxf = 2,
    kTextChoicePregeo = 3,
    kTextWizardCaption = 14,
    kTextHomeTitle = 16,
    kTextHomeDescription = 17,
    kTextNextCaption = 18,
    kTextPregeoTitle = 19,
    kTextPregeoStatistics = 20,
    kTextPregeoNotes = 21,
    kTextPregeoFile = 22,
    kTextFinishCaption = 23,
    kTextInstrumentTitle = 29,
    kTextInstrumentDescription = 30,
    kTextChoiceAsciiFieldBook = 35,
    kTextChoiceInstrumentFile = 47,
};

// The text from the message file; a built-in Italian wording when the file lacks it.
QString ExportWizardText(TExportWizardText index);

}  // namespace pelmora
