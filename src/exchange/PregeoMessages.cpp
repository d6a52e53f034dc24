/*
 * Supplies the Pregeo writer's texts of group 8503 from the message file, with the Italian
 * wordings below as the fallback. For the three counted notices, kSingularTexts gives the one-item
 * forms. PregeoRowList formats the row numbers that those notices name.
 */
#include "exchange/PregeoMessages.h"

#include "model/MessageText.h"

#include <QStringList>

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
    {kTextRowsWithoutStation, "%1 misure senza il nome della stazione non sono state esportate (righe %2). Per "
                              "esportarle, scrivere nella colonna \"Stazione\" del libretto di campagna la stazione "
                              "da cui sono state misurate."},
    {kTextNothingToWrite, "Nessuna misura da esportare: il libretto %1 non è stato scritto."},
    {kTextStationLeftOut, "Il libretto contiene al massimo 500 stazioni: %1 stazione (%2) e le sue misure (%3) non "
                          "sono state esportate."},
    {kTextRowWithoutHeight, "%1 misura senza altezza strumentale non è stata esportata."},
    {kTextRowWithoutStation, "%1 misura senza il nome della stazione non è stata esportata (riga %2). Per esportarla, "
                             "scrivere nella colonna \"Stazione\" del libretto di campagna la stazione da cui è stata "
                             "misurata."},
};

// Each plural notice paired with its one-count form, for the counted PregeoText.
constexpr TSingularText kSingularTexts[] = {
    {kTextStationsLeftOut, kTextStationLeftOut},
    {kTextRowsWithoutHeight, kTextRowWithoutHeight},
    {kTextRowsWithoutStation, kTextRowWithoutStation},
};

constexpr std::size_t kMaxRowRuns = 10;  // runs of rows named in a message

}  // namespace

QString PregeoText(TPregeoText index)
{
    return MessageText(kGroupExport, index, kFallbackTexts);
}

QString PregeoText(TPregeoText index, std::int64_t count)
{
    return CountedMessageText(kGroupExport, index, count, kSingularTexts, kFallbackTexts);
}

// Groups consecutive rows into runs and numbers them from 1: rows {1, 3, 4, 5} give "2, 4-6". An
// empty list gives an empty text.
QString PregeoRowList(const std::vector<int>& rows)
{
    QStringList runs;
    for (std::size_t i = 0; i < rows.size();) {
        // Checked before each new run, so "..." is added only when rows remain after ten runs.
        if (runs.size() == static_cast<qsizetype>(kMaxRowRuns)) {
            runs << QStringLiteral("...");
            break;
        }
        std::size_t last = i;
        // Extends the run while the next row is exactly one more. Rows must be ascending for runs
        // to form, and a repeated row starts a new run.
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        // rows[i] + 1 turns the zero-based row into the number the user sees.
        runs << (last == i ? QString::number(rows[i] + 1)
                           : QStringLiteral("%1-%2").arg(rows[i] + 1).arg(rows[last] + 1));
        i = last + 1;
    }
    return runs.join(QStringLiteral(", "));
}

}  // namespace pelmora
