/*
 * Returns the export texts of the message group kGroupExport, taking the built-in Italian wording
 * when the message file has no text for an index. The entries 36 to 46 carry the captions of the
 * field-book fields, in the order of TFieldBookAsciiField: station, instrument height, point name,
 * code, horizontal and zenith angle, slope distance, target height, height difference, horizontal
 * distance and description. The texts holding %1 to %4 are filled in by their callers with
 * QString::arg.
 */
#include "exchange/ExportFileTexts.h"

#include "exchange/PregeoMessages.h"
#include "model/MessageText.h"

namespace pelmora {
namespace {

// Used only when the message file lacks the text; the same wording as resources/messages/8503-export-files.txt
// (10 to 13 as in 8503-export.txt).
constexpr TFallbackText kFallbackTexts[] = {
    {kTextPointName, "Nome punto"},
    {kTextPointCode, "Codice"},
    {kTextPointCoordinate, "Coordinata"},
    {kTextPointHeight, "Quota"},
    {kTextPointDescription, "Descrizione"},
    {kTextExistsAfterName, "esiste già."},
    {kTextReplaceQuestion, "Sovrascrivere il file?"},
    {kTextReplaceCaption, "Conferma sovrascrittura"},
    {kTextExportFinished, "Esportazione terminata."},
    {kTextAsciiTitle, "Esportazione su file ASCII"},
    {kTextAsciiFieldsDescription, "Scegliere il file da creare e i campi da scrivere, nell'ordine in cui devono comparire nelle righe."},
    {kTextAsciiSeparatorDescription, "Indicare come separare i campi: con un carattere delimitatore o in colonne di larghezza fissa."},
    {kTextDxfTitle, "Esportazione su file DXF"},
    {kTextDxfDescription, "Scegliere il file DXF da creare e i testi da scrivere accanto a ogni punto."},
    {kTextAsciiExtension, "txt"},
    {kTextAsciiFilter, "File di testo (*.txt *.csv *.asc);;Tutti i file (*)"},
    {kTextDxfExtension, "dxf"},
    {kTextDxfFilter, "File DXF (*.dxf)"},
    {36, "Stazione"},
    {37, "Altezza strumentale"},
    {38, "Nome punto"},
    {39, "Codice"},
    {40, "Angolo orizzontale"},
    {41, "Angolo zenitale"},
    {42, "Distanza inclinata"},
    {43, "Altezza del prisma"},
    {44, "Dislivello"},
    {45, "Distanza orizzontale"},
    {46, "Descrizione"},
    {kTextExportWriteFailed, "Impossibile scrivere il file %1: %2"},
    {kTextAmbiguousRows, "Righe con campi vuoti o con testi che contengono il delimitatore: %1 (la prima è la riga %2). Rilette, i loro campi si sposterebbero: scegliere un altro delimitatore o le colonne di larghezza fissa."},
    {kTextNumberTooWide, "Riga %1: il valore %2 non entra nella colonna %3, larga %4 caratteri. Il file non è stato scritto: allargare la colonna."},
    {kTextNotNumbers, "Questi valori non sono numeri: %1. Correggerli per proseguire (senza separatori delle migliaia)."},
    {kTextFileNameMissing, "Indicare il file da creare."},
    {kTextFileNameNotFull, "Indicare il percorso completo del file, a partire dalla cartella principale \"/\", o sceglierlo con il pulsante \"...\"."},
    {kTextFileNameWithoutExtension, "Indicare il nome del file con la sua estensione (per esempio rilievo.dat)."},
    {kTextFileFolderMissing, "La cartella %1 non esiste: crearla o sceglierne un'altra con il pulsante \"...\"."},
};

}  // namespace

QString ExportFileText(int index)
{
    // An index that is neither in the message file nor in kFallbackTexts gets whatever MessageText
    // gives for a missing text.
    return MessageText(kGroupExport, index, kFallbackTexts);
}

}  // namespace pelmora
