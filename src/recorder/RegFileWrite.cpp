// The recorder-file writer frame: the format look-up and dispatch, the checks made before anything is
// written, the walk over the coordinate table with progress and the point counter, and the saving of
// the whole file through the atomic save.

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/MessageText.h"
#include "model/RecordSinks.h"
#include "model/ZRUtils.h"
#include "platform/AtomicSave.h"
#include "platform/CodePage.h"
#include "platform/EventPump.h"
#include "platform/Notifier.h"
#include "recorder/RegFile.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <charconv>

namespace pelmora {
namespace {

// The writer's messages (message group 19), with the text shown when the message file lacks one.
constexpr int kGroupRecorderFile = 19;
enum TWriterText : int {
    kTextCannotCreate = 8,
    kTextWriteError = 9,
    kTextNoWriter = 30,   // %1: the format type
    kTextPointRefused = 31,  // %1: the point, %2: why
    kTextTooLong = 32,    // %1: the item, %2: its text, %3: the characters of its field
    kTextNotANumber = 33, // %1: the item
    kTextItemName = 34,   // 34 to 39: the items of a point, in the order of TWriteField
    kTextHoldsSeparator = 40,  // %1: the item, %2: its text
};

constexpr TFallbackText kFallbackTexts[] = {
    {kTextCannotCreate, "Impossibile creare il file"},
    {kTextWriteError, "Errore durante la scrittura del file"},
    {kTextNoWriter, "Il formato dati di tipo %1 non può essere scritto da questo programma"},
    {kTextPointRefused, "Il file non è stato scritto: il punto \"%1\" non entra nel formato dati (%2)."},
    {kTextTooLong, "%1 \"%2\" supera i %3 caratteri del suo campo"},
    {kTextNotANumber, "%1 non è un numero"},
    {kTextItemName, "il nome"},
    {kTextItemName + 1, "il codice"},
    {kTextItemName + 2, "la coordinata Est"},
    {kTextItemName + 3, "la coordinata Nord"},
    {kTextItemName + 4, "la quota"},
    {kTextItemName + 5, "il numero progressivo"},
    {kTextHoldsSeparator, "%1 \"%2\" contiene il carattere che separa i campi"},
};

QString WriterText(int index)
{
    return MessageText(kGroupRecorderFile, index, kFallbackTexts);
}

constexpr int kRefusedFormatType = 39;

// Pending events are handled every 50 ms or so; the clock is looked at every 64 points.
constexpr std::chrono::milliseconds kEventInterval(50);
constexpr int kPointsPerClockCheck = 64;

QString ProgramFolder()
{
    return App().CaddArea ? App().CaddArea->ProgramFolder : QString();
}

std::string_view WithoutTrailingBlanks(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

TWritePoint WritePointOf(const TCoordRec& rec, int sequence)
{
    TWritePoint point;
    point.Name = WithoutTrailingBlanks(rec.PointName.View());
    point.Code = WithoutTrailingBlanks(rec.Code.View());
    point.East = rec.Point.X;
    point.North = rec.Point.Y;
    point.HasHeight = rec.Point.HasZ;
    point.Height = rec.Point.HasZ ? rec.Point.Z : 0.0;
    point.Sequence = sequence;
    return point;
}

// The text of the item that did not fit: the point's own value for a coordinate.
QString RefusedText(const TFieldFitError& error, const TWritePoint& point)
{
    double value = 0.0;
    switch (error.Field()) {
    case TWriteField::East: value = point.East; break;
    case TWriteField::North: value = point.North; break;
    case TWriteField::Height: value = point.Height; break;
    default: return FromCodePage(error.Text());
    }
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

void ShowPointRefused(const TFieldFitError& error, const TWritePoint& point)
{
    const QString item = WriterText(kTextItemName + static_cast<int>(error.Field()));
    QString why;
    switch (error.Problem()) {
    case TFitProblem::TooLong:
        why = WriterText(kTextTooLong).arg(item, RefusedText(error, point)).arg(error.Width());
        break;
    case TFitProblem::NotANumber: why = WriterText(kTextNotANumber).arg(item); break;
    case TFitProblem::HoldsSeparator: why = WriterText(kTextHoldsSeparator).arg(item, FromCodePage(error.Text())); break;
    }
    NotifyError(WriterText(kTextPointRefused).arg(FromCodePage(point.Name), why));
}

void ShowFileError(int text, const QString& fileName, const QString& reason = {})
{
    QString message = WriterText(text) + QLatin1Char('\n') + QDir::toNativeSeparators(fileName);
    if (!reason.isEmpty())
        message += QStringLiteral(": ") + reason;
    NotifyError(message);
}

// A name that could name a new file: no wildcards, not a folder, in a folder that exists.
bool CanBeCreated(const QString& fileName)
{
    const QFileInfo file(fileName);
    return !fileName.trimmed().isEmpty() && NoWildcards(fileName.toStdString()) && !file.isDir()
           && file.absoluteDir().exists() && !file.fileName().isEmpty();
}

// A write whose failures, a format look-up or a layout file that does not convert among them, are
// shown to the user instead of leaving it.
template <typename TFormat>
bool WriteShowingFailures(const QString& fileName, const TFormat& format, int& pointCount)
{
    TzrRegFile regFile;
    bool done = false;
    try {
        done = regFile.Write(format, fileName, false);
    } catch (const std::exception& error) {
        ShowFileError(kTextWriteError, fileName, QString::fromUtf8(error.what()));
    }
    pointCount = regFile.Counts().Points;
    return done;
}

}  // namespace

bool WriteRecorderFile(const QString& fileName, const TRecorderArray& recorders, int& pointCount)
{
    return WriteShowingFailures(fileName, recorders[kActiveRecorder], pointCount);
}

bool WriteRecorderFile(const QString& fileName, const TFormatKind& kind, int& pointCount)
{
    return WriteShowingFailures(fileName, kind, pointCount);
}

bool TzrRegFile::Write(const TRecorderRec& recorder, const QString& fileName, bool framed, TPercentEvent onProgress)
{
    const auto lookUp = [&recorder] {
        TFormatKind kind;
        LookupFormat(recorder, kind.FormatType, kind.Subtype);
        return kind;
    };
    return WriteFormat(lookUp, fileName, framed, std::move(onProgress));
}

bool TzrRegFile::Write(const TFormatKind& kind, const QString& fileName, bool framed, TPercentEvent onProgress)
{
    return WriteFormat([&kind] { return kind; }, fileName, framed, std::move(onProgress));
}

bool TzrRegFile::WriteFormat(const std::function<TFormatKind()>& findFormat, const QString& fileName, bool framed,
                             TPercentEvent onProgress)
{
    mCounts = {};
    mLastPercent = 0;
    mOnProgress = std::move(onProgress);
    const auto endProgress = qScopeGuard([this] { Progress(0); });
    const TFormatKind kind = findFormat();
    mFormatType = kind.FormatType;
    mSubtype = kind.Subtype;

    if (mFormatType == kRefusedFormatType) {
        ShowFileError(kTextWriteError, fileName);
        return false;
    }
    const TRecordWriterEntry* entry = FindRecordWriter(mFormatType);
    if (!entry || (!entry->MakeLayout && !entry->WriteWhole)) {
        NotifyError(WriterText(kTextNoWriter).arg(mFormatType));
        return false;
    }
    if (!CanBeCreated(fileName)) {
        ShowFileError(kTextCannotCreate, fileName);
        return false;
    }
    const TWriteSetup setup{mFormatType, mSubtype, fileName, framed, ProgramFolder()};
    if (entry->WriteWhole)
        return entry->WriteWhole(setup, mCounts.Points, [this](int percent) { Progress(percent); });
    return WritePoints(*entry, setup);
}

bool TzrRegFile::WritePoints(const TRecordWriterEntry& entry, const TWriteSetup& setup)
{
    const std::unique_ptr<TRecordLayout> layout = entry.MakeLayout(setup);
    // The survey reads the table without the cursor, so the point counter hears of each point once.
    if (layout->SurveysPoints() && App().Coord)
        for (int i = 0; i < App().Coord->Count(); ++i)
            layout->Survey(WritePointOf(App().Coord->Row(i), i + 1));

    TRecordText text;
    layout->Header(text);
    TPacedEventPump events(kEventInterval, kPointsPerClockCheck);
    TCoordRec rec;
    int count = 0;
    int written = 0;
    for (bool more = GetFirstPoint(rec, count); more; more = GetNextPoint(rec)) {
        const TWritePoint point = WritePointOf(rec, written + 1);
        try {
            layout->Point(point, text);
        } catch (const TFieldFitError& error) {
            ShowPointRefused(error, point);
            return false;
        }
        if (++written == 1)
            text.Reserve(text.Bytes().size() * static_cast<std::size_t>(count) * 5 / 4);
        events.Tick();
        ReportConsumed(written, count);
    }
    layout->Trailer(written, text);

    QString reason;
    const std::string& bytes = text.Bytes();
    if (!SaveFileAtomically(setup.FileName, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
                            &reason)) {
        ShowFileError(kTextWriteError, setup.FileName, reason);
        return false;
    }
    mCounts.Points = written;
    return true;
}

}  // namespace pelmora
