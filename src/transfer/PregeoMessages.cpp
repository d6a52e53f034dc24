/*
 * Gives the export texts by index. It uses the message file's text for that index in the export
 * group, converted from the code page. When no message files are loaded or the file has no text
 * for the index, it uses the built-in wording instead.
 */
#include "transfer/PregeoMessages.h"

#include "model/AppContext.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"

namespace pelmora {
namespace {

// Pairs a text index with its wording; the wording is a UTF-8 literal, unlike the code-page text
// read from the message file.
struct TFallbackText
{
    TPregeoText Index;
    const char* Text;
};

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
    // OvxFiles may be null. An empty read counts the same as a missing text, so an empty message
    // in the file also falls back.
    const std::string text = App().OvxFiles ? App().OvxFiles->ReadText(kGroupExport, index) : std::string();
    if (!text.empty())
        return FromCodePage(text);
    // Linear search where the first entry with the index wins. An index with no fallback entry
    // gives an empty QString.
    for (const TFallbackText& fallback : kFallbackTexts)
        if (fallback.Index == index)
            return QString::fromUtf8(fallback.Text);
    return {};
}

}  // namespace pelmora
