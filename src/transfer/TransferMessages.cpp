/*
 * Supplies the texts of the transfer engine and its dialogues. TransferText looks an index up in
 * message group 21 through MessageText and hands it the built-in Italian table, which is used when
 * the message file lacks that entry. SecondsText turns a duration into the number that those
 * messages put in place of %1.
 */
#include "transfer/TransferMessages.h"

#include "model/MessageText.h"

#include <QLocale>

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
    {kTextDeleteQuestion, "Eliminare %1 dallo strumento?"},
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
    {kTextNoAnswer, "Lo strumento non ha risposto entro %1 secondi."},
    {kTextNoDataBytes, "Lo strumento non ha inviato dati: sono arrivati %1 caratteri di seguito senza dati "
                       "(spazi, caratteri di controllo o righe vuote)."},
    {kTextNoDataTime, "Lo strumento non ha inviato dati: per %1 secondi sono arrivati solo spazi o caratteri di "
                      "controllo, senza che finisse una riga."},
    {kTextOperationRunning, "È già in corso un'operazione con lo strumento: attendere che finisca o premere Stop."},
    {kTextPartialKept, "I dati ricevuti fino all'interruzione sono stati salvati nel file \"%1\": possono essere "
                       "incompleti."},
    {kTextKermitCancelled, "trasferimento annullato"},
    {kTextKermitNoAnswer, "lo strumento non risponde o invia pacchetti illeggibili"},
    {kTextKermitNoSendInit, "lo strumento non ha aperto il trasferimento con il pacchetto iniziale"},
    {kTextKermitNoFileHeader, "lo strumento non ha inviato l'intestazione del file"},
    {kTextKermitOneFileOnly, "lo strumento ha inviato più di un file, ma se ne riceve uno solo"},
    {kTextKermitBadData, "lo strumento ha inviato dati codificati in modo non valido"},
    {kTextKermitFileTooLarge, "il file è troppo grande"},
    {kTextKermitNoData, "lo strumento non ha inviato né dati né la fine del file"},
    {kTextKermitFileDiscarded, "lo strumento ha scartato il file"},
    {kTextKermitNoFile, "lo strumento non ha inviato alcun file"},
    {kTextKermitPeerCancelled, "lo strumento ha annullato il trasferimento"},
    {kTextKermitPeerSaid, "lo strumento ha segnalato: %1"},
};

}  // namespace

// Every enumerator of TTransferText has an entry in kFallbackTexts, so each index has a wording
// even when the message file lacks it.
QString TransferText(TTransferText index)
{
    // The table pairs each index with its text, so entries are matched by value and not by
    // position. The gaps in the numbering, such as 17, 20 and 37, need no entry.
    return MessageText(kGroupTransfer, index, kFallbackTexts);
}

// Formats with the default QLocale, so the decimal separator follows the user's locale, for
// example "2,5" in an Italian locale.
QString SecondsText(std::chrono::milliseconds time)
{
    // The milliseconds become fractional seconds, for example 2500 ms gives 2.5.
    const double seconds = static_cast<double>(time.count()) / 1000.0;
    // The decimal is dropped for exact seconds and for anything from ten seconds up. For example,
    // 3000 ms gives "3", 2500 ms gives "2.5" and 12345 ms gives 12.345, shown as "12".
    const bool whole = time.count() % 1000 == 0 || seconds >= 10.0;
    // With a precision of 0 the value is rounded, not truncated: 12.6 s is shown as "13".
    return QLocale().toString(seconds, 'f', whole ? 0 : 1);
}

}  // namespace pelmora
