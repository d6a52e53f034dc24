// Writing the handheld job file: the four leading chunks (header, document information, line type,
// layer), then one point chunk for each row of the coordinate table, walked as every writer walks it.

#include "recorder/WendakJobFile.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/MessageText.h"
#include "model/RecordSinks.h"
#include "platform/AtomicSave.h"
#include "platform/Notifier.h"
#include "recorder/JobFileBytes.h"
#include "recorder/RecordWriter.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelmora {
namespace {

using namespace job;

// Builds the handheld job file in memory and then saves it in one step. The chunks go out in a
// fixed order: header, document information, line type, layer, then one point chunk per coordinate
// row. The document information chunk holds a 32-bit point count written as zero. JobFileBytes
// overwrites it once the loop knows how many points it wrote. WriteWendakJob saves the bytes
// atomically and reports a failed save. RegisterWendakJobWriter puts the writer into the record
// writer table under format type 46.
constexpr std::string_view kMakerName = "Korvain";
constexpr std::string_view kRightsNotice = "Copyright (c) Korvain. Tutti i diritti riservati.";

constexpr int kGroupRecorderFile = 19;
constexpr int kTextWriteError = 9;
constexpr TFallbackText kFallbackTexts[] = {{kTextWriteError, "Errore durante la scrittura del file"}};

// R(v): the nearest whole number, halves to the even neighbour, within the 16-bit range.
std::int16_t RoundedShort(double value)
{
    // NaN and infinities give 0 before rounding, because clamping NaN would keep it NaN and the
    // cast to an integer would then be undefined; finite values past the range clamp, so 40000.4
    // gives 32767.
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::nearbyint(value);
    return static_cast<std::int16_t>(std::clamp<double>(rounded, std::numeric_limits<std::int16_t>::min(),
                                                        std::numeric_limits<std::int16_t>::max()));
}

std::string_view Trimmed(std::string_view text)
{
    return TrimBlanks(text);
}

void WriteHeaderChunk(TJobBytesOut& out)
{
    const std::int64_t chunk = out.BeginChunk(kHeaderChunk, kHeaderVersion);
    out.Byte(0);
    out.Byte(0);
    out.Text(kMakerName);
    out.Text(kRightsNotice);
    out.Unsigned(kFormatVersion);
    out.EndChunk(chunk);
}

// Returns where the point count lies, to be filled in once the points are written.
std::int64_t WriteDocumentInfoChunk(TJobBytesOut& out)
{
    constexpr int kTexts = 4;
    constexpr int kReals = 4;
    const std::int64_t chunk = out.BeginChunk(kDocumentInfoChunk, kDocumentInfoVersion);
    // The position is taken before the placeholder Long, so that PatchLong in JobFileBytes
    // overwrites exactly these four bytes with the real count.
    const std::int64_t pointCountAt = out.Position();
    out.Long(0);
    for (int i = 0; i < kTexts; ++i)
        out.Text({});
    for (int i = 0; i < kReals; ++i)
        out.Real(0.0);
    out.Text({});
    out.EndChunk(chunk);
    return pointCountAt;
}

void WriteLineTypeChunk(TJobBytesOut& out)
{
    constexpr int kPatternBytes = 80;
    constexpr int kGroups = 3;
    const std::int64_t chunk = out.BeginChunk(kLineTypeChunk, kLineTypeVersion);
    out.Short(0);
    out.Text("CONTINUOUS");
    out.Text("_________");
    out.Single(1.0f);
    // The pattern area is 80 bytes in all; the Single just written fills the first 4 of them, so
    // 76 zero bytes follow.
    out.Zeros(kPatternBytes - 4);
    out.Byte(0);
    for (int i = 0; i < kGroups; ++i) {
        out.Byte(0);
        out.Short(0);
        out.Long(0);
        out.Byte(0);
    }
    out.EndChunk(chunk);
}

void WriteLayerChunk(TJobBytesOut& out)
{
    const std::int64_t chunk = out.BeginChunk(kLayerChunk, kLayerVersion);
    out.Long(0);
    out.Text("0");
    out.Byte(1);
    out.Byte(1);
    out.Short(0);
    out.Short(0);
    out.EndChunk(chunk);
}

void WritePointChunk(TJobBytesOut& out, const TCoordRec& row, std::int32_t number)
{
    const std::int64_t chunk = out.BeginChunk(kPointChunk, kPointVersion);
    // The number is 1-based and follows the writing order, because JobFileBytes passes
    // ++pointCount.
    out.Long(number);
    out.Short(kPlainPointKind);
    out.Long(0);
    out.Short(row.GraphAttr.Attr2);
    out.Short(0);
    out.Single(row.GraphAttr.Scale);
    out.Text(Trimmed(row.PointName.View()));
    out.Text(Trimmed(row.Code.View()));
    out.Real(row.Point.X);
    out.Real(row.Point.Y);
    out.Real(row.Point.Z);
    out.Byte(row.Point.HasZ ? 1 : 0);
    out.Text(Trimmed(row.Description.View()));
    out.Short(row.Shorts3[0]);
    out.Short(row.Shorts3[1]);
    out.Real(SinglePrecision(row.Real21));
    out.Text({});
    // Only the first optional value is written, rounded into 16 bits; if it is not valid, 0 is
    // written in its place.
    out.Short(row.Opts26[0].Valid ? RoundedShort(row.Opts26[0].Value) : 0);
    out.Short(0);  // the station point's value: this program writes no station points
    out.Long(0);
    out.EndChunk(chunk);
}

}  // namespace

QByteArray TReadWriteWendakCE::JobFileBytes(int& pointCount, const std::function<void(int)>& onProgress)
{
    // A point takes some 130 bytes and its texts.
    constexpr std::int64_t kPointBytes = 130 + 15 + 15 + 70;
    TJobBytesOut out;
    // The reserve is 1024 bytes for the leading chunks plus 230 per coordinate row, so 100 rows
    // reserve 24024 bytes; with no coordinate table, only 1024 are reserved.
    out.Reserve(1024 + (App().Coord ? App().Coord->Count() * kPointBytes : 0));
    WriteHeaderChunk(out);
    const std::int64_t pointCountAt = WriteDocumentInfoChunk(out);
    WriteLineTypeChunk(out);
    WriteLayerChunk(out);
    // The caller's count is reset here, so it ends up as the number of points written even when
    // the walk yields no rows.
    pointCount = 0;
    TCoordRec row;
    int rows = 0;
    int lastPercent = 0;
    // GetFirstPoint sets rows, the divisor of the percentage, and onProgress is called only when
    // the whole percent changes. With 250 rows, points 3 and 4 both give 1%, so only point 3
    // reports it.
    for (bool more = GetFirstPoint(row, rows); more; more = GetNextPoint(row)) {
        WritePointChunk(out, row, ++pointCount);
        if (const int percent = pointCount * 100 / rows; onProgress && percent != lastPercent)
            onProgress(lastPercent = percent);
    }
    // The count is patched only after every point chunk has been written, since it is not known
    // before the walk ends.
    out.PatchLong(pointCountAt, pointCount);
    return out.Bytes();
}

bool TReadWriteWendakCE::WriteWendakJob(int& count, const std::function<void(int)>& onProgress) const
{
    const QByteArray bytes = JobFileBytes(count, onProgress);
    QString reason;
    if (SaveFileAtomically(mFileName, bytes, &reason))
        return true;
    // A failed save sets the count back to zero, so the caller never reports the points as stored;
    // the message joins the text, the native-form path and the reason from SaveFileAtomically.
    count = 0;
    NotifyError(MessageText(kGroupRecorderFile, kTextWriteError, kFallbackTexts) + QLatin1Char('\n') +
                QDir::toNativeSeparators(mFileName) + QStringLiteral(": ") + reason);
    return false;
}

bool WriteWendakJob(const QString& fileName, int& count, const std::function<void(int)>& onProgress)
{
    // A temporary object carries the file name into the member function, which builds and saves
    // the bytes.
    return TReadWriteWendakCE(fileName).WriteWendakJob(count, onProgress);
}

void RegisterWendakJobWriter(std::vector<TRecordWriterEntry>& table)
{
    constexpr int kWendakJobFormatType = 46;
    table.push_back({kWendakJobFormatType, nullptr,
                     [](const TWriteSetup& setup, int& pointCount, const std::function<void(int)>& onProgress) {
                         // Of the whole setup, only the file name reaches the writer.
                         return WriteWendakJob(setup.FileName, pointCount, onProgress);
                     }});
}

}  // namespace pelmora
