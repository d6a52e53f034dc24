#include "transfer/TransferMessages.h"

#include "model/AppContext.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"


namespace pelmora {
namespace {

struct TFallbackText
{
    TTransferText Index;
    const char* Text;
};

// Used only when the message file lacks the text; the same wording as resources/messages/0021-transfer.txt.
constexpr TFallbackText kFallbackTexts[] = {
    {kTextBadTarget, "Nome del file di destinazione non valido o file non creabile"},
    {kTextRequestError, "Lo strumento ha rifiutato la richiesta:"},
    {kTextDataError, "Lo strumento ha segnalato un errore durante la trasmissione:"},
    {kTextNoDownload, "Protocollo non gestito per lo scarico dei dati"},
    {kTextInterrupted, "Trasferimento interrotto"},
    {kTextNoUpload, "Protocollo non gestito per l'invio dei dati"},
    {kTextUploadInterrupted, "Invio interrotto"},
    {kTextConfirm, "Conferma"},
    {kTextTheArea, "l'area"},
    {kTextTheJob, "il lavoro"},
    {kTextFromInstrument, "dallo strumento?"},
    {kTextBadJobNumber, "Numero del lavoro fuori dall'intervallo 1-16"},
    {kTextSendFormat, "Il formato di registrazione sarà inviato allo strumento"},
    {kTextNoFormat, "Lo strumento non ha il formato di registrazione e il file del formato non è disponibile"},
    {kTextBadFormatIndex, "Numero del formato di registrazione fuori dall'intervallo 0-5"},
    {kTextEraseFormat, "Il formato di registrazione inviato sarà ora cancellato dallo strumento"},
    {kTextHandheldCopyFailed, "Copia dal palmare non riuscita"},
    {kTextHandheldListFailed, "Impossibile leggere le cartelle del palmare"},
    {kTextHandheldDeleteFailed, "Cancellazione dal palmare non riuscita"},
};

}  // namespace

QString TransferText(TTransferText index)
{
    const std::string text = App().OvxFiles ? App().OvxFiles->ReadText(kGroupTransfer, index) : std::string();
    if (!text.empty())
        return FromCodePage(text);
    for (const TFallbackText& fallback : kFallbackTexts)
        if (fallback.Index == index)
            return QString::fromUtf8(fallback.Text);
    return {};
}

}  // namespace pelmora
