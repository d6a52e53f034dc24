#include "transfer/TransferMessages.h"

#include "model/MessageText.h"

namespace pelmora {
namespace {

// Used only when the message file lacks the text; the same wording as resources/messages/0021-transfer.txt.
constexpr TFallbackText kFallbackTexts[] = {
    {kTextJobNumber, "Numero del lavoro"},
    {kTextJob, "Lavoro"},
    {kTextFromPoint, "Dal punto"},
    {kTextToPoint, "Al punto"},
    {kTextJobOfRecords, "Lavoro"},
    {kTextFromRecord, "Dal record"},
    {kTextToRecord, "Al record"},
    {kTextBadTarget, "Nome del file di destinazione non valido o file non creabile"},
    {kTextRequestError, "Lo strumento ha rifiutato la richiesta:"},
    {kTextDataError, "Lo strumento ha segnalato un errore durante la trasmissione:"},
    {kTextNoDownload, "Protocollo non gestito per lo scarico dei dati"},
    {kTextInterrupted, "Trasferimento interrotto"},
    {kTextNoUpload, "Protocollo non gestito per l'invio dei dati"},
    {kTextUploadInterrupted, "Invio interrotto"},
    {kTextUploadJobNumber, "Numero del lavoro"},
    {kTextUploadArea, "Area"},
    {kTextConfirm, "Conferma"},
    {kTextTheArea, "l'area"},
    {kTextTheJob, "il lavoro"},
    {kTextFromInstrument, "dallo strumento?"},
    {kTextInstrumentJobs, "Lavori nello strumento"},
    {kTextTargetBase, "Rilievo"},
    {kTextOverwrite, "Il file di destinazione esiste già. Sovrascriverlo?"},
    {kTextNoFreeSlot, "Nessuna posizione libera per un nuovo lavoro nello strumento"},
    {kTextBadJobNumber, "Numero del lavoro fuori dall'intervallo 1-16"},
    {kTextJobExists, "Nello strumento esiste già un lavoro con questo nome"},
    {kTextSendFormat, "Il formato di registrazione sarà inviato allo strumento"},
    {kTextNoFormat, "Lo strumento non ha il formato di registrazione e il file del formato non è disponibile"},
    {kTextBadFormatIndex, "Numero del formato di registrazione fuori dall'intervallo 0-5"},
    {kTextEraseFormat, "Il formato di registrazione inviato sarà ora cancellato dallo strumento"},
    {kTextHandheldCopyFailed, "Copia con il palmare non riuscita"},
    {kTextHandheldListFailed, "Impossibile leggere le cartelle del palmare"},
    {kTextHandheldDeleteFailed, "Cancellazione dal palmare non riuscita"},
};

}  // namespace

QString TransferText(TTransferText index)
{
    return MessageText(kGroupTransfer, index, kFallbackTexts);
}

}  // namespace pelmora
