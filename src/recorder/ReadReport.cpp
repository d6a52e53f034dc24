#include "recorder/ReadReport.h"

#include "model/AppContext.h"
#include "model/MessageTables.h"
#include "model/MessageText.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "recorder/ReadNotes.h"
#include "recorder/RegFile.h"

#include <utility>

namespace pelmora {
namespace {

// The messages of the recorder-file reader and writer (message group 19), with the text shown when
// the message file lacks one.
constexpr int kGroupRecorderFile = 19;
enum TRecorderFileText : int {
    kTextReadError = 6,
    kTextNoReader = 20,  // %1: the format type
    kTextAtLine = 21,    // %1: the line number
    kTextRestNotRead = 50,
    kTextOddValues = 51,     // %1: lines, %2: the first line, %3: why
    kTextUnreadValues = 52,  // the same
    kTextNothingRead = 53,   // %1: the data format's name
    kTextNotOfFormat = 54,   // %1: why
    kTextReadInPart = 55,
    kTextRowsKept = 56,      // %1: measures, %2: points
    kTextTooLarge = 57,      // %1: why
    kTextNameless = 58,      // %1: rows, %2: the first line, %3: its text
    kTextNoPosition = 59,    // %1: records, %2: the first line, %3: its text
    kTextWhereToChoose = 60,
    kTextNumberedZero = 61,  // %1: rows, %2: the first line, %3: its text
    kTextHeightsGiven = 62,  // %1: heights
    kTextHeightsLost = 63,   // %1: heights, %2: the first line
    kTextCharactersReplaced = 64,  // %1: characters, %2: the line of the first
    kTextNamesShortened = 65,      // %1: names, %2: the characters kept, %3: the first line, %4: the name, %5: as kept
    kTextNamesMerged = 66,         // %1, %2: two names, %3: the line of the second, %4: the name both became
    // The same two, of a file without lines (the handheld job file).
    kTextNamesShortenedNoLine = 67,  // %1: names, %2: the characters kept, %3: the name, %4: as kept
    kTextNamesMergedNoLine = 68,     // %1, %2: two names, %3: the name both became
    kTextNamesMergedCount = 69,      // %1: the names that became one with another (more than one)
    // The texts above that count, for a count of one.
    kTextOddValue = 71,
    kTextUnreadValue = 72,
    kTextOneNameless = 73,
    kTextOneNoPosition = 74,
    kTextOneNumberedZero = 75,
    kTextItsHeightGiven = 76,        // of the only point without a position: no value
    kTextItsHeightLost = 77,         // the same
    kTextCharacterReplaced = 78,
    kTextNameShortened = 79,
    kTextNameShortenedNoLine = 80,
};

// Each text that counts and its form for a count of one.
constexpr TSingularText kSingularTexts[] = {
    {kTextOddValues, kTextOddValue},
    {kTextUnreadValues, kTextUnreadValue},
    {kTextNameless, kTextOneNameless},
    {kTextNoPosition, kTextOneNoPosition},
    {kTextNumberedZero, kTextOneNumberedZero},
    {kTextCharactersReplaced, kTextCharacterReplaced},
    {kTextNamesShortened, kTextNameShortened},
    {kTextNamesShortenedNoLine, kTextNameShortenedNoLine},
};

constexpr TFallbackText kFallbackTexts[] = {
    {kTextReadError, "Errore durante la lettura del file"},
    {kTextNoReader, "Il formato dati di tipo %1 non può essere letto da questo programma"},
    {kTextAtLine, "Riga %1"},
    {kTextRestNotRead, "Il resto del file non è stato letto."},
    {kTextOddValues, "Valori che non si leggono in %1 righe; la prima è la riga %2: %3"},
    {kTextUnreadValues, "Valori non memorizzati in %1 righe; la prima è la riga %2: %3"},
    {kTextNothingRead, "Dal file non è stata letta nessuna misura e nessun punto: forse non è nel formato "
                       "dati scelto (%1)."},
    {kTextNotOfFormat, "Il file non sembra nel formato dati scelto: %1"},
    {kTextReadInPart, "Il file è stato letto, ma non tutto:"},
    {kTextRowsKept, "Le misure (%1) e i punti (%2) letti fino a quella riga restano nelle tabelle."},
    {kTextTooLarge, "Il file è troppo grande per le tabelle del programma: %1"},
    {kTextNameless, "%1 righe senza nome del punto (forse il formato dati o la disposizione delle colonne non è "
                    "quella del file); la prima viene dalla riga %2: %3"},
    {kTextNoPosition, "%1 punti senza coordinata Est o Nord non sono stati aggiunti; il primo è alla riga %2: %3"},
    {kTextWhereToChoose, "Il formato dati dello strumento si sceglie dal menu Registratore > Setup."},
    {kTextNumberedZero, "%1 righe del punto numero 0, memorizzate senza nome del punto; la prima viene dalla riga %2: "
                        "%3"},
    {kTextHeightsGiven, "La quota di %1 di questi punti è andata al punto con lo stesso nome letto nel file."},
    {kTextHeightsLost, "La quota di %1 di questi punti non è stata tenuta: nel file non c'è un punto con lo stesso "
                       "nome, o quel punto ha una sua quota letta dopo; la prima è alla riga %2."},
    {kTextCharactersReplaced, "%1 caratteri del file (UTF-8) non esistono nella codifica dei testi del programma e "
                              "sono stati sostituiti da \"?\"; il primo è alla riga %2."},
    {kTextNamesShortened, "%1 nomi più lunghi di %2 caratteri sono stati accorciati a %2 caratteri; il primo è alla "
                          "riga %3: \"%4\" è diventato \"%5\"."},
    {kTextNamesMerged, "Attenzione: accorciati, nomi diversi sono diventati uguali: \"%1\" e \"%2\" (riga %3) sono "
                       "ora entrambi \"%4\"."},
    {kTextNamesShortenedNoLine, "%1 nomi più lunghi di %2 caratteri sono stati accorciati a %2 caratteri; il primo: "
                                "\"%3\" è diventato \"%4\"."},
    {kTextNamesMergedNoLine, "Attenzione: accorciati, nomi diversi sono diventati uguali: \"%1\" e \"%2\" sono ora "
                             "entrambi \"%3\"."},
    {kTextNamesMergedCount, "In tutto, %1 nomi sono diventati uguali a un altro nome del file."},
    {kTextOddValue, "Valori che non si leggono in %1 riga, la riga %2: %3"},
    {kTextUnreadValue, "Valori non memorizzati in %1 riga, la riga %2: %3"},
    {kTextOneNameless, "%1 riga senza nome del punto (forse il formato dati o la disposizione delle colonne non è "
                       "quella del file); viene dalla riga %2: %3"},
    {kTextOneNoPosition, "%1 punto senza coordinata Est o Nord non è stato aggiunto; è alla riga %2: %3"},
    {kTextOneNumberedZero, "%1 riga del punto numero 0, memorizzata senza nome del punto; viene dalla riga %2: %3"},
    {kTextItsHeightGiven, "La sua quota è andata al punto con lo stesso nome letto nel file."},
    {kTextItsHeightLost, "La sua quota non è stata tenuta: nel file non c'è un punto con lo stesso nome, o quel punto "
                         "ha una sua quota letta dopo."},
    {kTextCharacterReplaced, "%1 carattere del file (UTF-8) non esiste nella codifica dei testi del programma ed è "
                             "stato sostituito da \"?\"; è alla riga %2."},
    {kTextNameShortened, "%1 nome più lungo di %2 caratteri è stato accorciato a %2 caratteri, alla riga %3: \"%4\" è "
                         "diventato \"%5\"."},
    {kTextNameShortenedNoLine, "%1 nome più lungo di %2 caratteri è stato accorciato a %2 caratteri: \"%3\" è "
                               "diventato \"%4\"."},
};

QString RecorderFileText(TRecorderFileText index)
{
    return MessageText(kGroupRecorderFile, index, kFallbackTexts);
}

// The text that counts `count` things, in the form that agrees with it.
QString RecorderFileText(TRecorderFileText index, std::int64_t count)
{
    return CountedMessageText(kGroupRecorderFile, index, count, kSingularTexts, kFallbackTexts);
}

// What became of the heights of the point records without a position: of the only one, or of some.
QString HeightLines(const THeightSummary& heights, std::int64_t records)
{
    QString text;
    if (records == 1)
        return QLatin1Char('\n') + RecorderFileText(heights.Given > 0 ? kTextItsHeightGiven : kTextItsHeightLost);
    if (heights.Given > 0)
        text += QLatin1Char('\n') + RecorderFileText(kTextHeightsGiven).arg(heights.Given);
    if (heights.Lost > 0)
        text += QLatin1Char('\n') + RecorderFileText(kTextHeightsLost).arg(heights.Lost).arg(heights.FirstLostLine);
    return text;
}

// One line of the message for each kind of trouble the read met.
QString TroubleLines(const TReadNotes& notes)
{
    QString text;
    const std::pair<TLineTrouble, TRecorderFileText> kinds[] = {
        {TLineTrouble::OddValue, kTextOddValues},
        {TLineTrouble::Unread, kTextUnreadValues},
        {TLineTrouble::NoPosition, kTextNoPosition},
        {TLineTrouble::Nameless, kTextNameless},
        {TLineTrouble::NumberedZero, kTextNumberedZero},
    };
    for (const auto& [trouble, message] : kinds) {
        const TTroubleSummary& summary = notes.Of(trouble);
        if (summary.Lines == 0)
            continue;
        text += QLatin1Char('\n') + RecorderFileText(message, summary.Lines)
                                        .arg(summary.Lines)
                                        .arg(summary.FirstLine)
                                        .arg(QString::fromUtf8(summary.FirstReason));
        if (trouble == TLineTrouble::NoPosition && notes.Heights().Given + notes.Heights().Lost > 0)
            text += HeightLines(notes.Heights(), summary.Lines);
    }
    return text;
}

// What the read changed in the texts it read: names cut to fit the tables, characters the code page
// lacks. Each on a line of its own, behind a line end.
QString RemarkLines(const TReadNotes& notes)
{
    QString text;
    if (notes.ReplacedCharacters() > 0)
        text += QLatin1Char('\n') + RecorderFileText(kTextCharactersReplaced, notes.ReplacedCharacters())
                                        .arg(notes.ReplacedCharacters())
                                        .arg(notes.FirstReplacedLine());
    if (const QString names = ShortenedNamesText(notes.ShortenedNames()); !names.isEmpty())
        text += QLatin1Char('\n') + names;
    return text;
}

// The name of the recorder's data format: the one its record keeps, else the table's.
QString FormatNameOf(const TRecorderRec& recorder)
{
    if (const std::string_view name = TrimBlanks(recorder.FormatName.View()); !name.empty())
        return FromCodePage(name);
    if (App().OvxFiles)
        for (const std::string& line : App().OvxFiles->ReadGroup(kGroupDataFormats))
            if (const auto format = ParseDataFormatLine(line); format && format->Id == recorder.FormatId)
                return FromCodePage(format->Name);
    return {};
}

}  // namespace

QString ShortenedNamesText(const TShortenedNames& names)
{
    if (names.Count() == 0 && !names.Merged())
        return {};
    // The names are given in one pass, so a "%" in a name is never taken for a place of the text.
    const auto kept = [](const std::string& name) {
        return FromCodePage(std::string_view(name).substr(0, TShortenedNames::kCapacity));
    };
    const QString count = QString::number(names.Count());
    const QString capacity = QString::number(TShortenedNames::kCapacity);
    QString text;
    if (names.Count() > 0 && names.FirstLine() > 0)
        text = RecorderFileText(kTextNamesShortened, names.Count())
                   .arg(count, capacity, QString::number(names.FirstLine()), FromCodePage(names.First()),
                        kept(names.First()));
    else if (names.Count() > 0)
        text = RecorderFileText(kTextNamesShortenedNoLine, names.Count())
                   .arg(count, capacity, FromCodePage(names.First()), kept(names.First()));
    if (names.Merged()) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        const QString first = FromCodePage(names.MergedFirst());
        const QString second = FromCodePage(names.MergedSecond());
        text += names.MergedLine() > 0
                    ? RecorderFileText(kTextNamesMerged)
                          .arg(first, second, QString::number(names.MergedLine()), kept(names.MergedSecond()))
                    : RecorderFileText(kTextNamesMergedNoLine).arg(first, second, kept(names.MergedSecond()));
        if (names.MergedCount() > 1)
            text += QLatin1Char(' ') + RecorderFileText(kTextNamesMergedCount).arg(names.MergedCount());
    }
    return text;
}

QString FormatNotReadText(int formatType)
{
    return RecorderFileText(kTextNoReader).arg(formatType);
}

void ShowFormatRefused(int formatType, bool neverRead)
{
    NotifyError(neverRead ? RecorderFileText(kTextReadError) : FormatNotReadText(formatType));
}

// The read error, with why and where it happened when that is known, that the rest of the file was
// not read, and what stays of it.
void ShowReadError(const QString& reason, const TzrRegFile& regFile, bool rowsKept)
{
    const std::int64_t line = regFile.FailedLine();
    QString text = RecorderFileText(kTextReadError);
    if (line > 0)
        text += QLatin1Char('\n') + RecorderFileText(kTextAtLine).arg(line);
    if (!reason.isEmpty())
        text += (line > 0 ? QStringLiteral(": ") : QStringLiteral("\n")) + reason;
    if (line > 0)
        text += QLatin1Char('\n') + RecorderFileText(kTextRestNotRead);
    if (rowsKept)
        text += QLatin1Char(' ') +
                RecorderFileText(kTextRowsKept).arg(regFile.Counts().Measures).arg(regFile.Counts().Points);
    text += TroubleLines(regFile.Notes()) + RemarkLines(regFile.Notes());
    NotifyError(text);
}

// A file not of the chosen format: the user is told where the instrument's format is chosen.
void ShowRefusal(const QString& reason, const TzrRegFile& regFile, bool tooLarge)
{
    QString text = RecorderFileText(tooLarge ? kTextTooLarge : kTextNotOfFormat).arg(reason);
    if (regFile.FailedLine() > 0)
        text += QLatin1Char('\n') + RecorderFileText(kTextAtLine).arg(regFile.FailedLine());
    text += TroubleLines(regFile.Notes());
    if (!tooLarge)
        text += QLatin1Char('\n') + RecorderFileText(kTextWhereToChoose);
    NotifyError(text);
}

void ShowReadNotes(const TzrRegFile& regFile, const TRecorderRec& recorder, bool nothingRead)
{
    if (nothingRead) {
        const QString format = FormatNameOf(recorder);
        NotifyError(RecorderFileText(kTextNothingRead).arg(format) + TroubleLines(regFile.Notes()) + QLatin1Char('\n') +
                    RecorderFileText(kTextWhereToChoose));
    } else if (const QString lines = TroubleLines(regFile.Notes()) + RemarkLines(regFile.Notes()); !lines.isEmpty()) {
        // Rows without a name are all in the tables, as are rows whose names or characters were changed:
        // the file was read whole.
        const TReadNotes& notes = regFile.Notes();
        const bool leftOut = notes.Troubles() > notes.NamelessRows();
        NotifyWarning(leftOut ? RecorderFileText(kTextReadInPart) + lines : lines.mid(1));
    }
}

}  // namespace pelmora
