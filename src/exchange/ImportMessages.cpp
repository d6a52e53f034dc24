/*
 * Gives the import wizard its texts of group 8505. Each text is looked up in the message file
 * through MessageText, and the table below supplies the Italian wording when the file has none.
 * The counted overload also picks the one-item form through a table of singular pairs.
 * NotifyImportFailed builds the standard failure notice from three of these texts and shows it as
 * an error.
 */
#include "exchange/ImportMessages.h"

#include "model/MessageText.h"
#include "platform/Notifier.h"

namespace pelmora {
namespace {

// Used only when the message file lacks the text; the same wording as resources/messages/8505-import-wizard.txt.
constexpr TFallbackText kFallbackTexts[] = {
    {kTextChoiceInstrumentFile, "File di strumentazione"},
    {kTextChoiceAscii, "File ASCII di coordinate"},
    {kTextChoiceDxf, "File DXF"},
    {kTextFieldPointName, "Nome punto"},
    {kTextFieldCode, "Codice"},
    {kTextFieldCoordinate, "Coordinata"},
    {kTextFieldHeight, "Quota"},
    {kTextFieldDescription, "Descrizione"},
    {kTextImportDone, "Importazione terminata."},
    {kTextImportCaption, "Importazione"},
    {kTextHomeTitle, "Importazione dei dati"},
    {kTextHomeDescription, "Scegliere il tipo di file da importare."},
    {kTextNextCaption, "Avanti >"},
    {kTextInstrumentTitle, "Importazione da file di strumentazione"},
    {kTextInstrumentDescription, "Scegliere il file da leggere con il formato dati del registratore configurato."},
    {kTextImportCaptionButton, "Importa"},
    {kTextAsciiTitle, "Importazione da file ASCII"},
    {kTextAsciiFieldsDescription, "Scegliere il file e i campi da leggere, nell'ordine in cui compaiono nelle righe."},
    {kTextAsciiSeparatorDescription, "Indicare come sono separati i campi: da un carattere delimitatore o in colonne di larghezza fissa."},
    {kTextDxfTitle, "Importazione da file DXF"},
    {kTextDxfDescription, "Scegliere il file DXF e le entità da leggere come punti."},
    {kTextFileMissing, "Il file non esiste."},
    {kTextDxfExtension, "dxf"},
    {kTextDxfFilter, "File DXF (*.dxf)"},
    {kTextAsciiFilter, "File di testo (*.txt *.csv *.asc);;Tutti i file (*)"},
    {kTextNotANumber, "Riga %1: il campo \"%2\" non contiene un numero (\"%3\")."},
    {kTextBadGroupCode, "Riga %1: il codice di gruppo \"%2\" non è un numero intero."},
    {kTextBadEntity, "Riga %1: l'entità %2 ha coordinate non valide."},
    {kTextTablesUnchanged, "Le tabelle non sono state modificate."},
    {kTextImportFailed, "Importazione del file \"%1\" non riuscita."},
    {kTextHeaderLinesSkipped, "Righe di intestazione saltate prima del primo punto: %1. %2"},
    {kTextDxfWithoutEof, "Il file \"%1\" finisce senza la riga EOF: può essere incompleto. Sono stati letti i punti fino alla fine del file."},
    {kTextCharactersReplaced, "%1 caratteri del file non esistono nella codifica dei testi del programma e sono stati sostituiti da \"?\"; il primo è alla riga %2."},
    {kTextCharacterReplaced, "%1 carattere del file non esiste nella codifica dei testi del programma ed è stato sostituito da \"?\"; è alla riga %2."},
};

}  // namespace

QString ImportText(TImportText index)
{
    // The group is always kGroupImport, so these indices never mix with the export texts of 8503,
    // which reuse the same numbers.
    return MessageText(kGroupImport, index, kFallbackTexts);
}

QString ImportText(TImportText index, std::int64_t count)
{
    // Only the replaced-characters notice has a one-item wording. The pair tells
    // CountedMessageText to use text 35 in place of 34 when the count calls for the singular;
    // every other index is looked up as it is.
    constexpr TSingularText kSingularTexts[] = {{kTextCharactersReplaced, kTextCharacterReplaced}};
    return CountedMessageText(kGroupImport, index, count, kSingularTexts, kFallbackTexts);
}

void NotifyImportFailed(const QString& fileName, const QString& problem)
{
    // Three lines joined by '\n': the failure with the file name as %1, then the problem as given,
    // then the note that the tables are unchanged. For example: "Importazione del file "a.txt" non
    // riuscita.", then "Il file non esiste.", then "Le tabelle non sono state modificate.".
    NotifyError(ImportText(kTextImportFailed).arg(fileName) + QLatin1Char('\n') + problem + QLatin1Char('\n') +
                ImportText(kTextTablesUnchanged));
}

}  // namespace pelmora
