/*
 * Words what the calculation tells the user. CalculationText looks each text up in the
 * calculation's message group, with kFallbackTexts when the message file lacks it.
 * CalculationReport joins one line per fact with '\n': the end line, the start line only after a
 * read, the placed count, the unplaced summary with the first point's reason, and the kept count
 * only when nonzero. Counted, Reason, UnplacedLine and StartLine each build one of those lines,
 * filling the %n placeholders of the texts.
 */
#include "shell/CalculationReport.h"

#include "model/MessageText.h"
#include "platform/CodePage.h"

#include <QStringList>

namespace pelmora {
namespace {

// Used only when the message file lacks the text; the same wording as resources/messages/8519-calculation.txt.
constexpr TFallbackText kFallbackTexts[] = {
    {kCalcTextNoAzimuthObservation, "Nel libretto non c'è un'osservazione dalla stazione di partenza al punto per l'azimut."},
    {kCalcTextNoAzimuthPoint, "Indicare il nome del punto per l'azimut del primo lato."},
    {kCalcTextStartNotInFieldBook, "La stazione di partenza non si trova nel libretto."},
    {kCalcTextNoStartStation, "Indicare il nome della stazione di partenza."},
    {kCalcTextDone, "Calcolo del libretto terminato."},
    {kCalcTextAskQuestion, "Calcolare ora le coordinate dei punti del libretto?"},
    {kCalcTextAskCaption, "Calcolo libretto"},
    {kCalcTextNoStationInFieldBook, "Il libretto non contiene stazioni: le coordinate non sono state calcolate. Per calcolarle, in Libretto > Tabella misure scrivere nella colonna \"Stazione\" il nome della stazione da cui è stata misurata ogni riga (per più righe insieme: selezionarle e scegliere \"Modifica blocco\" nel menu del tasto destro), poi scegliere Libretto > Calcolo e indicare la stazione di partenza."},
    {kCalcTextNotANumber, "Il valore \"%1\" non è un numero: correggerlo prima di calcolare."},
    {kCalcTextAzimuthPointOnStation, "Il punto per l'azimut \"%2\" ha le stesse coordinate della stazione di partenza \"%1\": l'orientamento non si può calcolare. Indicare le coordinate del punto %2."},
    {kCalcTextPlacedOne, "È stato calcolato 1 punto."},
    {kCalcTextPlacedMany, "Sono stati calcolati %1 punti."},
    {kCalcTextUnplacedNone, "Nessun punto è rimasto senza coordinate."},
    {kCalcTextUnplacedOne, "1 punto è rimasto senza coordinate, \"%1\": %2."},
    {kCalcTextUnplacedMany, "%1 punti sono rimasti senza coordinate; il primo è \"%2\": %3."},
    {kCalcTextStartFromFile, "La stazione di partenza \"%1\" ha le coordinate lette dal file; senza un punto noto da cui orientarla, la lettura 0 del cerchio è presa come nord."},
    {kCalcTextStartFromFileOriented, "La stazione di partenza \"%1\" ha le coordinate lette dal file ed è orientata sul punto \"%2\", di cui il file dà le coordinate."},
    {kCalcTextStartLocal, "La stazione di partenza \"%1\" non ha coordinate nel file: è stata posta in 0, 0 con quota 0, e le coordinate calcolate sono locali."},
    {kCalcTextKeptOne, "1 punto del file, che il calcolo non raggiunge, ha tenuto le coordinate del file."},
    {kCalcTextKeptMany, "%1 punti del file, che il calcolo non raggiunge, hanno tenuto le coordinate del file."},
    {kCalcTextFirstReason + 0, "alla riga %1 del libretto la misura dalla stazione \"%2\" non ha la lettura al cerchio orizzontale"},
    {kCalcTextFirstReason + 1, "alla riga %1 del libretto l'angolo zenitale è 0, che non dà una distanza orizzontale"},
    {kCalcTextFirstReason + 2, "alla riga %1 del libretto la misura dalla stazione \"%2\" non ha una distanza (o la distanza è 0)"},
    {kCalcTextFirstReason + 3, "alla riga %1 del libretto la stazione \"%2\" è occupata di nuovo e questo stazionamento non ha un'osservazione indietro a una stazione calcolata che lo orienti"},
    {kCalcTextFirstReason + 4, "è misurato dalla stazione \"%2\" (riga %1 del libretto), che non è orientata: non ha un'osservazione indietro alla stazione da cui è stata calcolata"},
    {kCalcTextFirstReason + 5, "è misurato dalla stazione \"%2\" (riga %1 del libretto), che non ha coordinate"},
    {kCalcTextFirstReason + 6, "alla riga %1 del libretto la stazione è scritta \"%3\" e non \"%2\" come la prima volta: si calcolano solo le righe scritte come la prima"},
    {kCalcTextFirstReason + 7, "la riga %1 del libretto non indica la stazione"},
    {kCalcTextFirstReason + 8, "nessuna riga del libretto misura la stazione \"%2\" da un'altra stazione (la stazione compare alla riga %1)"},
};

// The text for one, else the text for `count` (its %1).
QString Counted(int count, int oneText, int manyText)
{
    // Only a count of 1 takes the singular text: 0 and 5 both take the plural, e.g. "Sono stati
    // calcolati 5 punti."
    return count == 1 ? CalculationText(oneText) : CalculationText(manyText).arg(count);
}

QString Reason(const TUnplacedPoint& point)
{
    // The field book row is zero-based, so it is shown plus one: FieldBookRow 4 gives "riga 5".
    return CalculationText(kCalcTextFirstReason + static_cast<int>(point.Reason))
        .arg(QString::number(point.FieldBookRow + 1), FromCodePage(point.Station), FromCodePage(point.RowStation));
}

QString UnplacedLine(const std::vector<TUnplacedPoint>& unplaced)
{
    // Only the first unplaced point's name and reason are given; several points show just their
    // count besides.
    if (unplaced.empty())
        return CalculationText(kCalcTextUnplacedNone);
    const TUnplacedPoint& first = unplaced.front();
    if (unplaced.size() == 1)
        return CalculationText(kCalcTextUnplacedOne).arg(FromCodePage(first.Name), Reason(first));
    return CalculationText(kCalcTextUnplacedMany)
        .arg(QString::number(unplaced.size()), FromCodePage(first.Name), Reason(first));
}

// Where the start of a job just read was put, and how it was oriented.
QString StartLine(const TSurveyStart& start, TStartSource source)
{
    // A local start wins whatever the mode; otherwise mode None means unoriented, and any other
    // mode names the azimuth point.
    const QString station = FromCodePage(TrimBlanks(start.StationName));
    if (source == TStartSource::Local)
        return CalculationText(kCalcTextStartLocal).arg(station);
    if (start.Mode == TOrientationMode::None)
        return CalculationText(kCalcTextStartFromFile).arg(station);
    return CalculationText(kCalcTextStartFromFileOriented).arg(station, FromCodePage(TrimBlanks(start.AzimuthPointName)));
}

}  // namespace

QString CalculationText(int index)
{
    return MessageText(kCalculationGroup, index, kFallbackTexts);
}

QString CalculationReport(const TCalcOutcome& outcome, const TSurveyStart& start, TStartSource source)
{
    QStringList lines = {CalculationText(kCalcTextDone)};
    // A typed start gets no start line, since the user has just typed it.
    if (source != TStartSource::Typed)
        lines << StartLine(start, source);
    lines << Counted(outcome.PlacedRows, kCalcTextPlacedOne, kCalcTextPlacedMany) << UnplacedLine(outcome.Unplaced);
    // The kept line appears only when at least one point of the file kept its coordinates.
    if (outcome.KeptPoints > 0)
        lines << Counted(outcome.KeptPoints, kCalcTextKeptOne, kCalcTextKeptMany);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace pelmora
