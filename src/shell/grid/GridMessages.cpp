#include "GridMessages.h"

#include "GridCellChange.h"
#include "GridClipboard.h"

namespace pelmora {

namespace
{

// The texts, by their number in the group.
enum TGridMessage : int {
    kPasteNotTaken = 1,   // %1 rows without name or position, %2 rows whose name or position was refused,
                          // %3 fields refused, %4 fields cut or changed
    kCellsChanged = 2,    // %1 cells
    kCellChanged = 3,
    kNoCellChanged = 4,
    kCellsRefused = 5,    // %1 cells
    kCellRefused = 6,
    kNotANumber = 7,      // %1 the value
    kTextsCut = 8,        // %1 texts, %2 the column, %3 its length, %4 the line of the first, %5 as given, %6 as kept
    kTextCut = 9,         // %1 the column, %2 its length, %3 the line, %4 as given, %5 as kept
    kTextsMerged = 10,    // %1 the column, %2 and %3 two texts, %4 the line of the second, %5 what both became
    kMessageCount = 10,
};

const char* const kDefaultTexts[kMessageCount] = {
    "Non tutto il testo incollato è entrato nella tabella così come era. Righe non aggiunte perché senza nome o "
    "posizione: %1. Righe non aggiunte perché il nome o la posizione non sono stati accettati: %2. Campi non "
    "accettati dalle colonne: %3. Campi entrati accorciati o con caratteri cambiati: %4.",
    "%1 celle cambiate.",
    "1 cella cambiata.",
    "Nessuna cella cambiata.",
    "%1 celle lasciate come erano: il nuovo valore non si può calcolare o la colonna non lo accetta (non è un "
    "numero, è più lungo di quanto la colonna tiene o ha caratteri che le tabelle non tengono).",
    "1 cella lasciata come era: il nuovo valore non si può calcolare o la colonna non lo accetta (non è un "
    "numero, è più lungo di quanto la colonna tiene o ha caratteri che le tabelle non tengono).",
    "Il valore \"%1\" non è un numero: nessuna cella è stata cambiata.",
    "%1 testi della colonna \"%2\" più lunghi di %3 caratteri sono stati accorciati a %3 caratteri; il primo è "
    "alla riga %4: \"%5\" è diventato \"%6\".",
    "Un testo della colonna \"%1\" più lungo di %2 caratteri è stato accorciato a %2 caratteri, alla riga %3: "
    "\"%4\" è diventato \"%5\".",
    "Attenzione: accorciati, testi diversi della colonna \"%1\" sono diventati uguali: \"%2\" e \"%3\" (riga "
    "%4) sono ora entrambi \"%5\".",
};

}  // namespace

TGridMessages::TGridMessages()
{
    for (const char* text : kDefaultTexts)
        mTexts << QString::fromUtf8(text);
}

void TGridMessages::Set(const QStringList& texts)
{
    for (int i = 0; i < texts.size() && i < mTexts.size(); ++i)
        mTexts[i] = texts[i];
}

QString TGridMessages::Text(int index) const
{
    return mTexts.value(index - 1);
}

QString TGridMessages::PasteNotTaken(const TPasteResult& pasted,
                                     const std::function<QString(int dataCol)>& heading) const
{
    if (pasted.RowsDropped == 0 && pasted.FieldsRefused == 0 && pasted.FieldsAltered == 0)
        return {};
    QString text = Text(kPasteNotTaken)
                       .arg(pasted.RowsDropped - pasted.RowsRefused)
                       .arg(pasted.RowsRefused)
                       .arg(pasted.FieldsRefused)
                       .arg(pasted.FieldsAltered);
    // Each text given in one pass, so that a "%" in a pasted text is never taken for a place of the message.
    for (const TPasteCuts& cuts : pasted.Cuts) {
        const QString column = heading(cuts.DataCol);
        const QString length = QString::number(cuts.MaxLength);
        const QString line = QString::number(cuts.FirstLine);
        text += QLatin1Char('\n');
        text += cuts.Count == 1 ? Text(kTextCut).arg(column, length, line, cuts.FirstGiven, cuts.FirstKept)
                                : Text(kTextsCut).arg(QString::number(cuts.Count), column, length, line,
                                                      cuts.FirstGiven, cuts.FirstKept);
        if (cuts.MergedLine > 0)
            text += QLatin1Char(' ') + Text(kTextsMerged).arg(column, cuts.MergedFirst, cuts.MergedSecond,
                                                              QString::number(cuts.MergedLine),
                                                              cuts.MergedSecond.left(cuts.MaxLength));
    }
    return text;
}

QString TGridMessages::CellChanges(const TCellChanges& changes) const
{
    QString text = changes.Changed == 0   ? Text(kNoCellChanged)
                   : changes.Changed == 1 ? Text(kCellChanged)
                                          : Text(kCellsChanged).arg(changes.Changed);
    if (changes.Refused > 0)
        text += QLatin1Char(' ') + (changes.Refused == 1 ? Text(kCellRefused) : Text(kCellsRefused).arg(changes.Refused));
    return text;
}

QString TGridMessages::ValueNotANumber(const QString& value) const
{
    return Text(kNotANumber).arg(value);
}

}  // namespace pelmora
