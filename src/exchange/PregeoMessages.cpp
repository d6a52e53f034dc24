#include "exchange/PregeoMessages.h"

#include "model/MessageText.h"

namespace pelmora {
namespace {

// Used only when the message file lacks the text; the same wording as resources/messages/8503-export.txt.
constexpr TFallbackText kFallbackTexts[] = {
    {kTextFileExists, "esiste già."},
    {kTextOverwrite, "Sovrascrivere il file?"},
    {kTextOverwriteCaption, "Conferma sovrascrittura"},
    {kTextExportDone, "Esportazione terminata."},
    {kTextExportDoneCaption, "Esportazione"},
    {kTextFieldsWithSeparators, "Il carattere \"|\" e gli a capo non sono ammessi nei campi: %1"},
    {kTextBadDate, "La data di presentazione non è valida."},
    {kTextWriteFailed, "Impossibile scrivere il libretto %1: %2"},
    {kTextStationsLeftOut, "Il libretto contiene al massimo 500 stazioni: %1 stazioni (%2) e le loro %3 misure non sono state esportate."},
    {kTextRowsWithoutHeight, "%1 misure senza altezza strumentale non sono state esportate."},
    {kTextNamesCleaned, "Il carattere \"|\" e gli a capo sono stati sostituiti da spazi nei testi di: %1"},
    {kTextArchiveNotRecords, "L'archivio di Pregeo %1 non è stato aggiornato: il file non è nel formato atteso."},
    {kTextArchiveFailed, "Impossibile aggiornare l'archivio di Pregeo %1: %2"},
};

}  // namespace

QString PregeoText(TPregeoText index)
{
    return MessageText(kGroupExport, index, kFallbackTexts);
}

}  // namespace pelmora
