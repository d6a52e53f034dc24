// Reading the handheld job file: one walk over its chunks, every length, count and offset checked
// against the chunk and the file before it is used. Points go to the coordinate table, measures,
// reduced, to the field book; a damaged chunk is left out and told, the walk goes on at its end.

#include "recorder/WendakJobFile.h"

#include "model/Angles.h"
#include "model/MessageText.h"
#include "model/RecordSinks.h"
#include "platform/Notifier.h"
#include "recorder/FileText.h"
#include "recorder/JobFileBytes.h"
#include "recorder/PaddedText.h"
#include "recorder/ReadReport.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

namespace pelmora {
namespace {

using namespace job;

// Group and indices passed to MessageText; kFallbackTexts pairs each index with its Italian text.
constexpr int kGroupRecorderFile = 19;
enum TJobText : int {
    kTextCannotOpen = 12,
    kTextJobCaption = 13,
    kTextNewerVersion = 14,
    kTextNewerVersionHint = 15,
};
constexpr TFallbackText kFallbackTexts[] = {
    {kTextCannotOpen, "Impossibile aprire il file del lavoro"},
    {kTextJobCaption, "Lavoro del palmare"},
    {kTextNewerVersion, "Il lavoro è stato salvato da una versione del software di campagna più recente di "
                        "questo programma."},
    {kTextNewerVersionHint, "Alcuni dati potrebbero non essere letti correttamente."},
};

// Every user-facing caption of this reader goes through here, with kFallbackTexts passed along.
QString JobText(TJobText index)
{
    return MessageText(kGroupRecorderFile, index, kFallbackTexts);
}

// The unused fields of a measure chunk before its kind, and those at its end (which the field software
// may leave out: they are passed over as far as the chunk reaches).
constexpr std::int64_t kMeasureLeadingBytes = 16;
// Two runs of 25 bytes and two of 9: 68 bytes in all.
constexpr std::int64_t kMeasureTrailingBytes = 2 * 25 + 2 * 9;

// Only these types count toward Chunks, so a file made of other bytes reports none and is refused
// in ReadWendakJob.
bool IsJobChunkType(std::int32_t type)
{
    switch (type) {
    case kHeaderChunk:
    case kSharedTextChunk:
    case kLayerChunk:
    case kLineTypeChunk:
    case kDocumentInfoChunk:
    case kPointChunk:
    case kMeasureChunk:
        return true;
    default:
        return false;
    }
}

// Names the chunk in a problem line; types with no name show their number, e.g. "tipo 7".
std::string ChunkName(std::int32_t type)
{
    switch (type) {
    case kHeaderChunk: return "intestazione";
    case kPointChunk: return "punto";
    case kMeasureChunk: return "misura";
    default: return "tipo " + std::to_string(type);
    }
}

// A real followed by a validity byte; any nonzero byte means valid. The real must be read first.
TOptReal Pair(TJobBytesIn& in)
{
    TOptReal value;
    value.Value = in.Real();
    value.Valid = in.Byte() != 0;
    return value;
}

// Three reals, then a byte saying whether Z is given.
TPointXYZ PointOf(TJobBytesIn& in)
{
    TPointXYZ point;
    point.X = in.Real();
    point.Y = in.Real();
    point.Z = in.Real();
    point.HasZ = in.Byte() != 0;
    return point;
}

// Checks Z even when HasZ is false, so a non-number Z still marks the point as damaged.
bool IsFinite(const TPointXYZ& point)
{
    return std::isfinite(point.X) && std::isfinite(point.Y) && std::isfinite(point.Z);
}

// An invalid value passes whatever its number holds; only a valid one must be finite.
bool IsFinite(const TOptReal& value)
{
    return !value.Valid || std::isfinite(value.Value);
}

// Leading blanks are dropped before the text is padded into the fixed-width field.
template <int N>
void SetName(TShortString<N>& target, std::string_view text)
{
    SetPadded(target, LeftTrimmed(text));
}

// One pass over the bytes of a job: Run walks the chunk headers, ReadChunk sends each chunk to its
// reader, and every problem and count lands in mReport, which Run hands back.
class TJobWalk
{
public:
    TJobWalk(std::span<const std::uint8_t> bytes, const TJobProgress& progress)
        : mBytes(bytes)
        , mSize(static_cast<std::int64_t>(bytes.size()))
        , mProgress(progress)
    {
    }

    TJobReadReport Run();

private:
    void ReadChunk(const TChunkHeader& header, std::int64_t start, std::int64_t end);
    void ReadHeaderChunk(TJobBytesIn& in);
    void ReadPointChunk(TJobBytesIn& in, std::int16_t version);
    void ReadMeasureChunk(TJobBytesIn& in);
    void StoreMeasureRow(const TMeasureCE& measure, const TReducedMeasure& reduced);
    void CountDropped(std::int32_t type);
    // The names of a stored row, as the file gives them: those longer than the tables hold are told.
    void NoteNames(std::initializer_list<std::string_view> names);
    void CheckAnnouncedPoints();
    void Note(std::int64_t offset, std::int32_t type, const std::string& what);
    void NoteLostTexts(const TJobBytesIn& in, std::int64_t offset, std::int32_t type);

    std::span<const std::uint8_t> mBytes;
    std::int64_t mSize;
    // Held by reference, so the caller's callback must outlive the walk.
    const TJobProgress& mProgress;
    TJobReadReport mReport;
    // Only the first chunk read can be taken as the file header; a later header chunk is passed
    // over.
    bool mFirstChunk = true;
    std::optional<std::int32_t> mAnnouncedPoints;  // by the document information
    int mDroppedPoints = 0;
    int mSkippedPoints = 0;  // point chunks flagged to be passed over
    int mMeasuresInFile = 0;  // whole measure chunks, for the number a message names
};

// Trimmed first because Note expects the name without the blanks around it, so padding does not
// make a name look long.
void TJobWalk::NoteNames(std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names)
        mReport.Names.Note(TrimBlanks(name), 0);  // a job file has no lines to name
}

// Walks from offset 0, each chunk's declared size giving the next offset; the loop stops at the
// end of the bytes or at the first header that cannot be trusted.
TJobReadReport TJobWalk::Run()
{
    std::int64_t position = 0;
    while (position < mSize) {
        // Example: 10 bytes left for a 16-byte header are noted as 10 bytes, and the walk ends.
        if (mSize - position < kChunkHeaderSize) {
            Note(position, 0, "il file finisce dentro l'intestazione di un blocco (" +
                                  std::to_string(mSize - position) + " byte)");
            break;
        }
        const TChunkHeader header = ReadChunkHeader(mBytes, position);
        // A size below the header's own would not move past the header (a size of 0 would never
        // move at all), so the walk stops.
        if (header.Size < kChunkHeaderSize) {
            Note(position, header.Type, "il blocco dichiara " + std::to_string(header.Size) +
                                            " byte, meno dei 16 della sua intestazione");
            break;
        }
        const std::int64_t end = position + header.Size;
        // Reported as soon as the header is read, counting the header bytes as done.
        if (mProgress)
            mProgress(position + kChunkHeaderSize, mSize);
        // Example: a 100-byte chunk at 950 in a 1000-byte file ends at 1050, 50 bytes short. A
        // cut-off point or measure counts as dropped, and nothing after it can be found.
        if (end > mSize) {
            Note(position, header.Type, "il blocco dichiara " + std::to_string(header.Size) +
                                            " byte, ma il file finisce " + std::to_string(end - mSize) +
                                            " byte prima");
            CountDropped(header.Type);
            break;
        }
        // Chunks flagged to be passed over are not read; skipped points are kept for the
        // announced-count check.
        if (header.Skip == 0)
            ReadChunk(header, position, end);
        else if (header.Type == kPointChunk)
            ++mSkippedPoints;
        // Whatever happened inside the chunk, the walk resumes at its declared end.
        position = end;
    }
    // The last report is at the stopping point: the whole size after a full walk, less when the
    // walk broke off.
    if (mProgress)
        mProgress(position, mSize);
    // Done after the walk, so every point chunk has been counted.
    CheckAnnouncedPoints();
    return std::move(mReport);
}

// Only points and measures count as dropped; other chunk types leave no rows missing.
void TJobWalk::CountDropped(std::int32_t type)
{
    if (type != kPointChunk && type != kMeasureChunk)
        return;
    ++mReport.DroppedChunks;
    if (type == kPointChunk)
        ++mDroppedPoints;
}

// The document information tells how many points follow, with or without the point chunks flagged
// to be passed over: another number means the file was cut short.
void TJobWalk::CheckAnnouncedPoints()
{
    // Example: 10 announced, 7 read, 1 dropped, 2 skipped. 8 differs from 10, but 8 + 2 matches,
    // so nothing is noted.
    const int found = mReport.Points + mDroppedPoints;
    if (mAnnouncedPoints && *mAnnouncedPoints != found && *mAnnouncedPoints != found + mSkippedPoints)
        Note(-1, 0, "il lavoro dichiara " + std::to_string(*mAnnouncedPoints) + " punti, il file ne contiene " +
                           std::to_string(found) + ": può essere incompleto");
}

void TJobWalk::ReadChunk(const TChunkHeader& header, std::int64_t start, std::int64_t end)
{
    if (IsJobChunkType(header.Type))
        ++mReport.Chunks;
    // Cleared by the first chunk read, whatever its type; skipped chunks never get here, so they
    // do not count.
    const bool firstChunk = std::exchange(mFirstChunk, false);
    // The reader covers only the body, from after the 16-byte header up to the chunk's end.
    TJobBytesIn in(mBytes, start + kChunkHeaderSize, end);
    try {
        // Each point or measure reader stores its row only as its last step, so a chunk that
        // throws stores nothing.
        if (header.Type == kHeaderChunk && firstChunk)
            ReadHeaderChunk(in);
        else if (header.Type == kPointChunk)
            ReadPointChunk(in, header.Version);
        else if (header.Type == kMeasureChunk)
            ReadMeasureChunk(in);
        else if (header.Type == kDocumentInfoChunk)
            mAnnouncedPoints = in.Long();
    } catch (const TJobDamage& damage) {
        // A damaged chunk is noted and counted as dropped, and its lost-text note is skipped.
        Note(start, header.Type, damage.what());
        CountDropped(header.Type);
        return;
    }
    // Texts that pointed to no text in the file were left empty; one note per chunk tells how
    // many.
    NoteLostTexts(in, start, header.Type);
}

// Two bytes and two texts are read over only to reach the format version.
void TJobWalk::ReadHeaderChunk(TJobBytesIn& in)
{
    in.Byte();
    in.Byte();
    in.Text();  // the maker's name
    in.Text();  // its rights notice
    mReport.FormatVersion = in.Unsigned();
}

// Fields are read in file order and each read advances the reader, so every unused field must
// still be read to keep the later ones in place.
void TJobWalk::ReadPointChunk(TJobBytesIn& in, std::int16_t version)
{
    TCoordRec row;
    InitCoordRec(row);
    in.Long();  // the point's number
    const std::int16_t kind = in.Short();
    in.Long();
    in.Short();
    in.Short();
    in.Single();
    const std::string pointName = in.Text();
    SetName(row.PointName, pointName);
    SetName(row.Code, in.Text());
    row.Point.X = in.Real();
    row.Point.Y = in.Real();
    row.Point.Z = in.Real();
    row.Point.HasZ = in.Byte() != 0;
    SetName(row.Description, in.Text());
    row.Shorts3[0] = in.Short();
    row.Shorts3[1] = in.Short();
    row.Real21 = SinglePrecision(in.Real());
    const std::string stationName = in.Text();
    SetName(row.StationName, stationName);
    const std::int16_t opt26 = in.Short();
    const std::int16_t stationValue = in.Short();
    // Chunk versions above 1 carry 4 more bytes at the end, which are passed over.
    if (version > 1)
        in.Skip(4);
    // Only station points keep stationValue; for other kinds it is read and dropped.
    const bool station = kind == kStationPointKind;
    // Only positive values are kept; 0 or less leaves the option unset.
    if (opt26 > 0)
        row.Opts26[0] = {true, static_cast<double>(opt26)};
    if (station && stationValue > 0)
        row.Opt4 = {true, static_cast<double>(stationValue)};
    // Checked before counting or storing, so a point with non-number coordinates stores nothing
    // and counts as dropped.
    if (!IsFinite(row.Point) || !std::isfinite(row.Real21))
        throw TJobDamage("il punto \"" + ShownInMessage(TrimBlanks(row.PointName.View())) +
                         "\" ha coordinate che non sono numeri");
    ++mReport.Points;
    // Names are noted only for rows that will be stored.
    NoteNames({pointName, stationName});
    StorePoint(row, station);
}

// Every field is read even for a measure that will not be stored, so mMeasuresInFile numbers each
// whole measure chunk.
void TJobWalk::ReadMeasureChunk(TJobBytesIn& in)
{
    TMeasureCE m;
    in.Skip(kMeasureLeadingBytes);
    m.Kind = in.Short();
    m.NotStored = in.Short();
    m.StationName = in.Text();
    m.PointName = in.Text();
    m.Code = in.Text();
    m.Description = in.Text();
    in.Long();
    m.OrientationCorrection = in.Real();
    m.InstrumentHeight = Pair(in);
    m.Hz = Pair(in);
    m.V = Pair(in);
    m.HorizDist = Pair(in);
    m.SlopeDist = Pair(in);
    m.HeightDiff = Pair(in);
    m.TargetHeight = Pair(in);
    m.HzOfKind2 = in.Real();
    in.Real();
    m.ZenithOfKind3 = in.Real();
    in.Byte();
    m.Station = PointOf(in);
    m.Target = PointOf(in);
    // The trailing fields may be cut short: only what the chunk still holds is skipped, e.g. 40
    // bytes left skips 40 of the 68.
    in.Skip(std::min(kMeasureTrailingBytes, in.Remaining()));
    // Numbered after the trailing skip, so a measure whose fields ran past its chunk gets no
    // number.
    const int number = ++mMeasuresInFile;
    // A measure the field software marks as not stored is read over and not counted: the counters say
    // what reaches the field book, as those of every other format do.
    if (m.NotStored != 0)
        return;
    const std::string which = "misura n. " + std::to_string(number) + " (stazione \"" +
                              ShownInMessage(TrimBlanks(m.StationName)) + "\", punto \"" +
                              ShownInMessage(TrimBlanks(m.PointName)) + "\")";
    // An empty result is taken as station and point coinciding, and the measure is dropped as
    // damage.
    const std::optional<TReducedMeasure> reduced = ReduceMeasure(m);
    if (!reduced)
        throw TJobDamage(which + ": stazione e punto coincidono, l'angolo zenitale non si può calcolare; "
                                 "misura saltata");
    // Horizontal distance and height difference are checked raw because they are stored unreduced;
    // Hz, V, slope distance and target height are checked as reduced.
    const bool finite = IsFinite(m.Station) && IsFinite(m.Target) && IsFinite(m.InstrumentHeight) &&
                        IsFinite(m.HorizDist) && IsFinite(m.HeightDiff) && IsFinite(reduced->Hz) &&
                        IsFinite(reduced->V) && IsFinite(reduced->SlopeDist) && IsFinite(reduced->TargetHeight);
    if (!finite)
        throw TJobDamage(which + ": valori che non sono numeri; misura saltata");
    ++mReport.Measures;
    NoteNames({m.StationName, m.PointName});
    StoreMeasureRow(m, *reduced);
}

// Angles come reduced in radians and are stored in gon; horizontal distance and height difference
// go as read, slope distance and target height as reduced.
void TJobWalk::StoreMeasureRow(const TMeasureCE& m, const TReducedMeasure& reduced)
{
    TFieldBookRec row;
    InitFieldBookRec(row);
    row.Kind = kOrdinaryMeasure;
    SetName(row.StationName, m.StationName);
    SetName(row.PointName, m.PointName);
    SetName(row.Code, m.Code);
    SetName(row.Description, m.Description);
    row.InstrumentHeight = m.InstrumentHeight;
    row.Hz = {reduced.Hz.Valid, RadToGon(reduced.Hz.Value)};
    row.V = {reduced.V.Valid, RadToGon(reduced.V.Value)};
    row.HorizDist = m.HorizDist;
    row.SlopeDist = reduced.SlopeDist;
    row.HeightDiff = m.HeightDiff;
    row.TargetHeight = reduced.TargetHeight;
    row.FirstPoint = m.Station;
    row.SecondPoint = m.Target;
    StoreMeasure(row);
}

// `offset` -1: about the file as a whole.
void TJobWalk::Note(std::int64_t offset, std::int32_t type, const std::string& what)
{
    // Every problem is counted, but only the first twelve are listed.
    ++mReport.ProblemCount;
    if (static_cast<int>(mReport.Problems.size()) >= TJobReadReport::kMaxListedProblems)
        return;
    if (offset < 0) {
        mReport.Problems.push_back(what);
        return;
    }
    // Example: "blocco punto alla posizione 40: …", or just "posizione 40: …" when the type is 0.
    std::string where = "posizione " + std::to_string(offset);
    if (type != 0)
        where = "blocco " + ChunkName(type) + " alla " + where;
    mReport.Problems.push_back(where + ": " + what);
}

void TJobWalk::NoteLostTexts(const TJobBytesIn& in, std::int64_t offset, std::int32_t type)
{
    if (in.LostTexts() > 0)
        Note(offset, type, std::to_string(in.LostTexts()) + " testi rimandano a un punto del file dove non c'è un "
                                                             "testo: sono rimasti vuoti");
}

// Lists the kept problems, then how many more were counted, e.g. 15 counted and 12 listed add "e
// altri 3 problemi".
QString ProblemsText(const TJobReadReport& report)
{
    QString text;
    for (const std::string& problem : report.Problems)
        text += QStringLiteral("\n- ") + QString::fromStdString(problem);
    const int unlisted = report.ProblemCount - static_cast<int>(report.Problems.size());
    if (unlisted > 0)
        text += QStringLiteral("\n- e altri %1 problemi").arg(unlisted);
    return text;
}

// Reads the whole file into memory after checking its size against kMaxJobFileSize; a failed open,
// an oversized file or a read error throws TRecorderFileError.
QByteArray ReadWholeFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TRecorderFileError(
            QStringLiteral("%1 \"%2\": %3").arg(JobText(kTextCannotOpen), fileName, file.errorString()).toStdString());
    const qint64 size = file.size();
    if (size > kMaxJobFileSize)
        throw TRecorderFileError(QStringLiteral("Il file \"%1\" supera %2 MB: non è un lavoro del palmare")
                                     .arg(fileName)
                                     .arg(kMaxJobFileSize >> 20)
                                     .toStdString());
    QByteArray bytes = file.read(size);  // what it holds now, however it grows meanwhile
    if (file.error() != QFileDevice::NoError)
        throw TRecorderFileError(
            QStringLiteral("%1 \"%2\": %3").arg(JobText(kTextCannotOpen), fileName, file.errorString()).toStdString());
    return bytes;
}

}  // namespace

TJobReadReport TReadWriteWendakCE::ReadJobBytes(std::span<const std::uint8_t> bytes, const TJobProgress& progress)
{
    return TJobWalk(bytes, progress).Run();
}

void TReadWriteWendakCE::ReadWendakJob(TAssemblyCounts& counts, const TJobProgress& progress) const
{
    const QByteArray bytes = ReadWholeFile(mFileName);
    const TJobReadReport report = ReadJobBytes(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())}, progress);
    // Counts are added before the checks; a file refused for having no known chunk has no points
    // or measures to add.
    counts.Measures += report.Measures;
    counts.Points += report.Points;
    // Without a single readable block the file is plainly not a job file (a text file of another
    // format, most often): the frame tells the user so and where the data format is chosen.
    if (report.Chunks == 0)
        throw TRecorderFileRefused("non è un lavoro del palmare: non contiene alcun blocco leggibile");
    // A newer version only warns; the rows read stay.
    if (report.FormatVersion > kFormatVersion)
        NotifyWarning(JobText(kTextJobCaption) + QStringLiteral("\n\n") + JobText(kTextNewerVersion) +
                      QStringLiteral("\n\n") + JobText(kTextNewerVersionHint));
    // An empty job without problems gets its own warning; with problems, the damage warning
    // already says what was read.
    if (report.ProblemCount == 0 && report.Points == 0 && report.Measures == 0)
        NotifyWarning(JobText(kTextJobCaption) + QStringLiteral(" \"%1\": il lavoro non contiene punti né misure.")
                                                     .arg(mFileName));
    // One warning gathers the number dropped, the problem list, and the points and measures read.
    if (report.ProblemCount > 0)
        NotifyWarning(JobText(kTextJobCaption) +
                      QStringLiteral(" \"%1\": alcune parti del file sono danneggiate; %2.%3\nSono stati letti %4 e %5.")
                          .arg(mFileName,
                               ForCount(report.DroppedChunks, QStringLiteral("1 punto o misura non è stato letto"),
                                        QStringLiteral("%1 punti o misure non sono stati letti")
                                            .arg(report.DroppedChunks)),
                               ProblemsText(report), CountedNoun(report.Points, "punto", "punti"),
                               CountedNoun(report.Measures, "misura", "misure")));
    // Shortened names get a separate warning, only when some name was cut.
    if (const QString names = ShortenedNamesText(report.Names); !names.isEmpty())
        NotifyWarning(JobText(kTextJobCaption) + QStringLiteral(" \"%1\": ").arg(mFileName) + names);
}

void ReadWendakJob(const QString& fileName, TAssemblyCounts& counts, const TJobProgress& progress)
{
    // A new reader object for each call.
    TReadWriteWendakCE(fileName).ReadWendakJob(counts, progress);
}

void RegisterWendakJobFormat(std::vector<TLineFormatEntry>& table)
{
    constexpr int kWendakJobFormatType = 46;
    // Registers the job reader as the fourth entry for format type 46, with the two entries before
    // it left null.
    table.push_back({kWendakJobFormatType, nullptr, nullptr, &ReadWendakJob});
}

}  // namespace pelmora
