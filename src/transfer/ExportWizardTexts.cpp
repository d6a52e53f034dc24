/*
 * Returns the export wizard's texts by index from the export message group. When the message file
 * lacks a text, the built-in wording of kFallbackTexts is used.
 */
#include "transfer/ExportWizardTexts.h"

#include "model/MessageText.h"
#include "transfer/PregeoMessages.h"

namespace pelmora {
namespace {

// Used only when the message file lacks the text; the same wording as resources/messages/8503-export-wizard.txt.
constexpr TFallbackText kFallbackTexts[] = {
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
};

}  // namespace

QString ExportWizardText(TExportWizardText index)
{
    // The same index selects both the message in kGroupExport and the entry in the fallback table.
    return MessageText(kGroupExport, index, kFallbackTexts);
}

}  // namespace pelmora
