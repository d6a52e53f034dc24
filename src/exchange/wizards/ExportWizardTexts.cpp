/*
 * Supplies the export wizard's texts of kGroupExport by their enum index, and falls back to the
 * built-in Italian table below when the message file has no entry.
 */
#include "exchange/wizards/ExportWizardTexts.h"

#include "exchange/PregeoMessages.h"
#include "model/MessageText.h"

namespace pelmora {
namespace {

// Used only when the message file lacks the text; the same wording as resources/messages/8503-export-wizard.txt
// and 8503-export-files.txt.
constexpr TFallbackText kFallbackTexts[] = {
    {kTextChoiceAsciiCoordinates, "File ASCII di coordinate"},
    {kTextChoiceDxf, "File DXF"},
    {kTextChoicePregeo, "Libretto delle misure per Pregeo"},
    {kTextWizardCaption, "Esportazione"},
    {kTextHomeTitle, "Esportazione dei dati"},
    {kTextHomeDescription, "Scegliere il tipo di file da creare."},
    {kTextNextCaption, "Avanti >"},
    {kTextPregeoTitle, "Esportazione per Pregeo"},
    {kTextPregeoStatistics, "Dati statistici del libretto. Data, codice del comune, protocollo, foglio, mappale, tecnico, qualifica e provincia sono obbligatori."},
    {kTextPregeoNotes, "Note del libretto (record 6) e dati dell'aggiornamento (record 9)."},
    {kTextPregeoFile, "Nome del libretto da creare."},
    {kTextFinishCaption, "Fine"},
    {kTextChoiceAsciiFieldBook, "File ASCII del libretto di campagna"},
    {kTextChoiceInstrumentFile, "File di strumentazione"},
    {kTextInstrumentTitle, "Esportazione su file di strumentazione"},
    {kTextInstrumentDescription, "Il file viene scritto nel formato dati dello strumento scelto nella configurazione. Indicare il file da creare."},
};

}  // namespace

// The enum value is both the message number within kGroupExport and the key looked up in
// kFallbackTexts; e.g. kTextFinishCaption, 23, falls back to "Fine".
QString ExportWizardText(TExportWizardText index)
{
    return MessageText(kGroupExport, index, kFallbackTexts);
}

}  // namespace pelmora
