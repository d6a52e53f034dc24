#include "recorder/RegFile.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/MessageTables.h"
#include "model/MessageText.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"
#include "platform/EventPump.h"
#include "platform/Notifier.h"
#include "recorder/FieldSplit.h"
#include "recorder/FileText.h"
#include "recorder/LineSource.h"
#include "recorder/ReadReport.h"
#include "recorder/WordKinds.h"

#include <QScopeGuard>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <utility>

namespace pelmora {
namespace {

// A value word whose text is not a number: the line is read, that value is not.
void NoteOddValues(TDataWords& words)
{
    for (int i = 0; i < words.Count(); ++i) {
        const TDataWord& word = words[i];
        if (!word.Number.Valid && IsValueWord(word.Index) && !TrimBlanks(word.Text).empty()) {
            words.Note(TLineTrouble::OddValue, "\"" + ShownInMessage(TrimBlanks(word.Text)) + "\" non è un numero");
            return;
        }
    }
}

// Bounds of one read. The tables hold at most kMaxRowsOfARead rows (about 2.3 GB); a file that gives
// more is too large. A file whose bytes give more rows than any recorder file could, that gives no
// sound row (a row that names its point and gives its position or a measured value), or whose lines
// give few sound rows against many lines and records that do not read whole, is not of the chosen
// format: reading it on would only fill the memory with rows of garbage. The judgement is made every
// kProbeLines lines and at the end. The lines before the first sound row may be the title of the file
// (the job, the date, the column names): up to kTitleTroubles of them are not held against it. A row
// may keep a value beside its name and measure that does not read, but a file most of whose sound rows
// hold such a value (and at least kMinOddRows of them) is of another format read as junk rows.
int gMaxRows = kMaxRowsOfARead;
constexpr std::int64_t kMinBytesPerRow = 4;
constexpr std::int64_t kProbeLines = 10'000;  // longer than the longest header of any format
constexpr std::int64_t kTroublesPerSoundRow = 9;  // more troubles than this for each sound row: refused
constexpr std::int64_t kMinTroubles = 10;          // fewer are told to the user, the file is not refused
constexpr std::int64_t kTitleTroubles = 100;
constexpr std::int64_t kMinOddRows = 2;

// Format types with a path of their own instead of a line format: 39 is refused; the handheld job
// file (46), the field-software exchange file (47) and the pen-map, coordinate-group, GPS and GPS
// point-list files (48 to 51) are read whole by a reader of their own, never through data words.
constexpr int kRefusedFormatType = 39;
bool IsReadWhole(int formatType)
{
    return formatType >= 46 && formatType <= 51;
}

bool CanRead(int formatType, const TLineFormatEntry* entry)
{
    if (formatType == kRefusedFormatType || !entry)
        return false;
    return IsReadWhole(formatType) ? entry->ReadWhole || entry->ReadBinary : entry->MakeReader != nullptr;
}

// Coordinate lists, the field-software exchange file and GPS point lists are often made on a computer
// (a spreadsheet saved as CSV): their lines may be UTF-8, with a byte-order mark in front or without,
// and are read into the code page of the message file. Instruments write the other formats in their
// own 8-bit text (a file of theirs with a byte-order mark in front is read as UTF-8 all the same).
constexpr int kComputerTextFormatTypes[] = {31, 32, 33, 36, 37, 38, 41, 43, 44, 47, 51};
bool MayBeUtf8(int formatType)
{
    return std::find(std::begin(kComputerTextFormatTypes), std::end(kComputerTextFormatTypes), formatType) !=
           std::end(kComputerTextFormatTypes);
}

// Format types whose whole heights follow the Zeiss rule (written without decimal point).
bool UsesZeissHeights(int formatType)
{
    return formatType >= 21 && formatType <= 23;
}

// SDR files hold a backsight observation until the next record shows whether it was measured again.
constexpr int kBacksightHoldFormatType = 7;

// Pending events are handled every 50 ms or so; the clock is looked at every 64 lines.
constexpr std::chrono::milliseconds kEventInterval(50);
constexpr int kLinesPerClockCheck = 64;

// The characters of a line a message shows.
constexpr std::size_t kShownLineLength = 100;

struct TScalesRow
{
    int FormatType;
    TLineScales Scales;
};

// Format types whose values are written as whole numbers of a smaller unit; all others: 1, 1, 1.
constexpr TScalesRow kScaledFormats[] = {
    {4, {1000.0, 100000.0, 1000.0}},
    {5, {1000.0, 10000.0, 1000.0}},
    {8, {1.0, 1.0, 1000.0}},
    {18, {1.0, 1.0, 1000.0}},
};

// Columns first..last of a data-format line as a whole number (blanks around it allowed).
int FormatColumnNumber(std::string_view line, int first, int last, std::size_t lineIndex, const char* what)
{
    const std::optional<int> value = ColumnNumber(line, first, last);
    if (!value)
        throw TRecorderFileError(QStringLiteral("Tabella dei formati dati, riga %1: %2 (colonne %3-%4) non è "
                                                "un numero: \"%5\"")
                                     .arg(lineIndex + 1)
                                     .arg(QString::fromUtf8(what))
                                     .arg(first)
                                     .arg(last)
                                     .arg(FromCodePage(line))
                                     .toStdString());
    return *value;
}

QString ProgramFolder()
{
    return App().CaddArea ? App().CaddArea->ProgramFolder : QString();
}

}  // namespace

TScopedRowBound::TScopedRowBound(int rows)
    : mPrevious(std::exchange(gMaxRows, rows))
{
}

TScopedRowBound::~TScopedRowBound()
{
    gMaxRows = mPrevious;
}

TRecorderReadOutcome ReadRecorderFileOutcome(const QString& fileName, const TRecorderArray& recorders,
                                             const std::optional<TFormatKind>& kind)
{
    const TRecorderRec& recorder = recorders[kActiveRecorder];
    TzrRegFile regFile;
    TRecorderReadOutcome outcome;
    const auto rowsRead = [&] { return regFile.Counts().Measures + regFile.Counts().Points > 0; };
    try {
        const bool read = kind ? regFile.Read(*kind, regFile.SpecialCodes(), fileName)
                               : regFile.Read(recorder, regFile.SpecialCodes(), fileName);
        if (read) {
            const bool nothingRead = !rowsRead() && regFile.FileHadText();
            outcome.End = nothingRead ? TReadEnd::Refused : TReadEnd::Whole;
            ShowReadNotes(regFile, recorder, nothingRead);
        }
    } catch (const TNothingToKeep& told) {
        // Read whole, kept by nothing: told as what it is, the tables stay as they were.
        const QString text = QString::fromUtf8(told.what());
        told.LinesLeftOut() ? NotifyWarning(text) : NotifyInformation(text);
    } catch (const TRecorderFileRefused& refusal) {
        ShowRefusal(QString::fromUtf8(refusal.what()), regFile,
                    dynamic_cast<const TRecorderFileTooLarge*>(&refusal) != nullptr);
    } catch (const std::exception& error) {
        outcome.End = TReadEnd::Broken;
        ShowReadError(QString::fromUtf8(error.what()), regFile, rowsRead());
    } catch (...) {
        outcome.End = TReadEnd::Broken;
        ShowReadError({}, regFile, rowsRead());
    }
    outcome.Measures = regFile.Counts().Measures;
    outcome.Points = regFile.Counts().Points;
    return outcome;
}

bool ReadRecorderFile(const QString& fileName, const TRecorderArray& recorders, int& measureCount, int& pointCount,
                      const std::optional<TFormatKind>& kind)
{
    const TRecorderReadOutcome outcome = ReadRecorderFileOutcome(fileName, recorders, kind);
    measureCount = outcome.Measures;
    pointCount = outcome.Points;
    return outcome.End == TReadEnd::Whole;
}

TzrRegFile::TzrRegFile()
{
    InitSpecialCodes(mCodes);
}

bool TzrRegFile::Read(const TRecorderRec& recorder, const TSpecialCodes& codes, const QString& fileName,
                      TPercentEvent onProgress)
{
    const auto lookUp = [&recorder] {
        TFormatKind kind;
        LookupFormat(recorder, kind.FormatType, kind.Subtype);
        return kind;
    };
    return ReadFormat(lookUp, codes, fileName, std::move(onProgress));
}

bool TzrRegFile::Read(const TFormatKind& kind, const TSpecialCodes& codes, const QString& fileName,
                      TPercentEvent onProgress)
{
    return ReadFormat([&kind] { return kind; }, codes, fileName, std::move(onProgress));
}

// The format is found once the read has started, so a failed look-up ends it as any other failure.
bool TzrRegFile::ReadFormat(const std::function<TFormatKind()>& findFormat, const TSpecialCodes& codes,
                            const QString& fileName, TPercentEvent onProgress)
{
    mCounts = {};
    mFailedLine = 0;
    mLastPercent = 0;
    mNotes = {};
    mTroublesBeforeLine = 0;
    mTitleTroubles = -1;
    mFileHadText = false;
    mOnProgress = std::move(onProgress);
    const auto endProgress = qScopeGuard([this] { Progress(0); });
    TSpecialCodes trimmed = codes;  // `codes` may be this object's own
    TrimSpecialCodes(trimmed);
    mCodes = trimmed;
    const TFormatKind kind = findFormat();
    mFormatType = kind.FormatType;
    mSubtype = kind.Subtype;

    const TLineFormatEntry* entry = FindLineFormat(mFormatType);
    if (!CanRead(mFormatType, entry))
        return RefuseFormat();
    if (IsReadWhole(mFormatType))
        ReadWhole(*entry, fileName);
    else
        ReadLines(*entry, fileName);
    return true;
}

bool TzrRegFile::RefuseFormat()
{
    ShowFormatRefused(mFormatType, mFormatType == kRefusedFormatType);
    return false;
}

void TzrRegFile::ReadLines(const TLineFormatEntry& entry, const QString& fileName)
{
    mSettings.CodeMode = mFormatType == 1 && mSubtype == 0 ? -1 : 1;
    mSettings.ZeissHeightRule = UsesZeissHeights(mFormatType);
    const std::unique_ptr<TLineFormat> format =
        entry.MakeReader(TFormatSetup{mFormatType, mSubtype, ProgramFolder()}, mSettings);
    if (!format)
        throw TRecorderFileError(FormatNotReadText(mFormatType).toStdString());
    TRecordAssembler assembler(mCodes, mSettings, &mNotes);
    assembler.SetBacksightHold(mFormatType == kBacksightHoldFormatType);
    TLineSource source(fileName);
    DecodeText(source);
    const auto keepCounts = qScopeGuard([&] {
        mCounts = assembler.Counts();
        mFileHadText = source.HadText();
        KeepDecoding(source);
        ShowLinesOfRecords(fileName);
    });
    const TLineScales scales = ScalesFor(mFormatType);
    TPacedEventPump events(kEventInterval, kLinesPerClockCheck);
    TDataWords words;
    bool readingLine = false;
    try {
        for (bool more = true; more;) {
            mTroublesBeforeLine = mNotes.Troubles();
            words.Clear();
            readingLine = true;
            more = format->ReadWords(source, words);
            readingLine = false;
            NoteOddValues(words);
            mNotes.Add(words.Trouble(), source.LineNumber(), words.TroubleReason());
            assembler.Interpret(words, scales, source.LineNumber());
            CheckBounds(source, assembler.Counts(), TBoundsCheck::WhileReading);
            events.Tick();
            ReportConsumed(source.Consumed(), source.Size());
        }
        assembler.Finish();
    } catch (const TRecorderFileRefused&) {
        mFailedLine = source.LineNumber();
        throw;
    } catch (...) {
        mFailedLine = source.LineNumber();
        // At a damaged line the record the lines before it completed is kept, as every record before
        // it. A failure while a record was being stored leaves that record alone: storing it again
        // would give its rows twice.
        if (readingLine)
            assembler.Finish();
        throw;
    }
    CheckBounds(source, assembler.Counts(), TBoundsCheck::AtEnd);
}

void TzrRegFile::CheckBounds(const TLineSource& source, const TAssemblyCounts& counts, TBoundsCheck when)
{
    const std::int64_t rows =
        std::int64_t{counts.Measures} + counts.Points + counts.AuxiliaryRows + counts.Gathered;
    if (rows > gMaxRows)
        throw TRecorderFileTooLarge(QStringLiteral("dà più di %1 righe di dati").arg(gMaxRows).toStdString());
    if (rows > source.Consumed() / kMinBytesPerRow + kProbeLines)
        throw TRecorderFileRefused(QStringLiteral("dà più righe di dati (%1) di quante ne possa contenere un file "
                                                  "di registratore")
                                       .arg(rows)
                                       .toStdString());
    // A reader of a whole file stores only what it read whole.
    const std::int64_t sound = IsReadWhole(mFormatType) ? rows : counts.SoundRows;
    const std::int64_t oddRows = IsReadWhole(mFormatType) ? 0 : counts.SoundRowsWithOddValues;
    if (mTitleTroubles < 0 && sound > 0)
        mTitleTroubles = std::min(mTroublesBeforeLine, kTitleTroubles);
    const std::int64_t lines = source.LineNumber();
    const bool atEnd = when == TBoundsCheck::AtEnd;
    if (!atEnd && (lines == 0 || lines % kProbeLines != 0))
        return;
    if (!atEnd && sound + counts.Stations == 0)
        throw TRecorderFileRefused(
            QStringLiteral("nelle prime %1 righe non c'è nessun dato di questo formato").arg(lines).toStdString());
    if (atEnd && rows == 0)
        return;  // a file that gave nothing is told as such
    if (atEnd && sound == 0)
        throw TRecorderFileRefused(ForCount(lines,
                                            QStringLiteral("la sua sola riga non dà un punto con la sua posizione né una "
                                                           "misura con il nome del punto"),
                                            QStringLiteral("nessuna delle sue %1 righe dà un punto con la sua posizione o "
                                                           "una misura con il nome del punto")
                                                .arg(lines))
                                       .toStdString());
    if (oddRows >= kMinOddRows && oddRows > sound - oddRows)
        throw TRecorderFileRefused(QStringLiteral("%1 delle %2 righe di dati lette hanno valori che non si leggono")
                                       .arg(oddRows)
                                       .arg(sound)
                                       .toStdString());
    // Lines with values that do not read or that give no row, point records without a position and
    // rows without a name, past the title of the file.
    const std::int64_t troubles = mNotes.Troubles() - std::max<std::int64_t>(mTitleTroubles, 0);
    if (troubles < kMinTroubles || troubles <= sound * kTroublesPerSoundRow)
        return;
    const QString text = atEnd ? QStringLiteral("delle sue %2 righe, %1 non si leggono per intero; righe di dati "
                                                "venute intere: %3")
                               : QStringLiteral("delle prime %2 righe, %1 non si leggono per intero; righe di dati "
                                                "venute intere: %3");
    throw TRecorderFileRefused(text.arg(troubles).arg(lines).arg(sound).toStdString());
}

// The rows stored without a position or without a name are shown with the text of the first line
// they came from: the line tells the user at once whether the layout matches the file.
void TzrRegFile::ShowLinesOfRecords(const QString& fileName)
{
    for (const TLineTrouble trouble :
         {TLineTrouble::NoPosition, TLineTrouble::Nameless, TLineTrouble::NumberedZero}) {
        const std::int64_t number = mNotes.Of(trouble).FirstLine;
        if (mNotes.Of(trouble).Lines == 0 || number <= 0)
            continue;
        try {
            TLineSource source(fileName);
            if (mDecodedAs)
                source.DecodeText(*mDecodedAs);
            std::string_view line;
            while (source.LineNumber() < number && source.ReadLine(line)) {
            }
            if (source.LineNumber() == number)
                mNotes.SetFirstReason(trouble, "\"" + ShownInMessage(TrimBlanks(line), kShownLineLength) + "\"");
        } catch (...) {
            // The file can no longer be read: the line number alone is shown.
        }
    }
}

void TzrRegFile::ReadWhole(const TLineFormatEntry& entry, const QString& fileName)
{
    TPacedEventPump events(kEventInterval, kLinesPerClockCheck);
    if (entry.ReadBinary) {
        entry.ReadBinary(fileName, mCounts, [&](std::int64_t done, std::int64_t size) {
            events.Tick();
            ReportConsumed(done, size);
        });
        return;
    }
    TLineSource source(fileName);
    DecodeText(source);
    const auto keepText = qScopeGuard([&] {
        mFileHadText = source.HadText();
        KeepDecoding(source);
    });
    const auto afterLine = [&] {
        CheckBounds(source, mCounts, TBoundsCheck::WhileReading);
        mTroublesBeforeLine = mNotes.Troubles();
        events.Tick();
        ReportConsumed(source.Consumed(), source.Size());
    };
    try {
        entry.ReadWhole(TFormatSetup{mFormatType, mSubtype, ProgramFolder()}, source, mCounts, mNotes, afterLine);
    } catch (const TWholeFileError&) {
        throw;
    } catch (const TNothingToKeep&) {
        throw;
    } catch (...) {
        mFailedLine = source.LineNumber();
        throw;
    }
    CheckBounds(source, mCounts, TBoundsCheck::AtEnd);
}

void TzrRegFile::DecodeText(TLineSource& source)
{
    mDecodedAs.reset();
    if (MayBeUtf8(mFormatType))
        source.DecodeText();
}

// The characters the decoder of the lines replaced, for the user, and the encoding it found, for a
// later look at a line of the file.
void TzrRegFile::KeepDecoding(const TLineSource& source)
{
    if (const TTextDecoder* decoder = source.Decoder()) {
        mDecodedAs = decoder->Encoding();
        mNotes.SetReplacedCharacters(decoder->Replaced(), decoder->FirstReplacedLine());
    }
}

void TzrRegFile::Progress(int percent)
{
    if (mOnProgress)
        mOnProgress(percent);
}

void TzrRegFile::ReportConsumed(std::int64_t consumed, std::int64_t size)
{
    if (!mOnProgress || size <= 0)
        return;
    const int percent = static_cast<int>(std::clamp<std::int64_t>((consumed * 100 + size / 2) / size, 0, 100));
    if (percent == mLastPercent)
        return;
    mLastPercent = percent;
    Progress(percent);
}

void TzrRegFile::LookupFormat(const TRecorderRec& recorder, int& formatType, int& subtype)
{
    if (!App().OvxFiles)
        throw TRecorderFileError("Il file dei messaggi non è aperto: la tabella dei formati dati non si può "
                                 "leggere");
    const std::vector<std::string> lines = App().OvxFiles->ReadGroup(kGroupDataFormats);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (FormatColumnNumber(lines[i], 1, 3, i, "l'identificativo") != recorder.FormatId)
            continue;
        formatType = FormatColumnNumber(lines[i], 41, 42, i, "il tipo di formato");
        subtype = FormatColumnNumber(lines[i], 44, 45, i, "il sottotipo");
        return;
    }
    throw TRecorderFileError(
        QStringLiteral("Il formato dati %1 non è nella tabella dei formati dati").arg(recorder.FormatId).toStdString());
}

void TzrRegFile::Split(std::string_view line, char separator, std::vector<std::string>& list, int maxCount)
{
    SplitFields(line, separator, list, maxCount);
}

void TzrRegFile::AddChecksum(int& sum, std::string_view line)
{
    std::int64_t total = sum;
    for (const char c : line)
        total += static_cast<unsigned char>(c);
    sum = static_cast<int>(total % 65536);
}

TLineScales TzrRegFile::ScalesFor(int formatType)
{
    for (const TScalesRow& row : kScaledFormats)
        if (row.FormatType == formatType)
            return row.Scales;
    return {};
}

}  // namespace pelmora
