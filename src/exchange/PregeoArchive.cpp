/*
 * Keeps Pregeo's archive file in step with an export. The record is built from the settings by
 * PregeoArchiveRecord, and the archive is found under the Pregeo folder and read whole. The record
 * with the same protocol and year is then replaced in place, or the new record is appended. The
 * whole file is written back atomically. A file whose size is not a whole number of records, or is
 * above the size limit, is left untouched and only reported through the outcome.
 */
#include "exchange/PregeoArchive.h"

#include "exchange/PregeoFolder.h"
#include "platform/AtomicSave.h"
#include "platform/CodePage.h"
#include "platform/DeviceFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelmora {
namespace {

// An archive larger than this is not Pregeo's and is not read.
constexpr qint64 kMaxArchiveSize = qint64(kPregeoArchiveRecordSize) * 1000000;

// Byte offsets within a record: the protocol starts at 0 and is 6 long; the year starts at 11,
// after the 5 characters of the municipality code, and is 2 long.
constexpr int kProtocolStart = 0, kProtocolLength = 6;
constexpr int kYearStart = 11, kYearLength = 2;

// Trims, converts to the code page, cuts to `length` bytes and pads with blanks, so every field
// has its fixed width: "12" at width 5 becomes "12   ".
std::string Padded(const QString& text, int length)
{
    std::string bytes = ToCodePage(text.trimmed()).substr(0, static_cast<std::size_t>(length));
    bytes.resize(static_cast<std::size_t>(length), ' ');
    return bytes;
}

// True when bytes 0-5 and 11-12 agree; `a` must point at a full stored record, and `b` must be a
// complete record too.
bool SameProtocolAndYear(const char* a, const std::string& b)
{
    return std::string_view(a + kProtocolStart, kProtocolLength) == std::string_view(b).substr(kProtocolStart, kProtocolLength)
           && std::string_view(a + kYearStart, kYearLength) == std::string_view(b).substr(kYearStart, kYearLength);
}

}  // namespace

std::string PregeoArchiveRecord(const TPregeoExportSettings& s)
{
    return Padded(s.Protocol, 6) + Padded(s.MunicipalityCode, 5) + Padded(PresentationYear(s.PresentationDate), 2)
           + Padded(s.Sheet, 5) + Padded(s.Technician, 20) + "I";
}

TArchiveOutcome UpdatePregeoArchive(const QString& pregeoPath, const TPregeoExportSettings& settings)
{
    TArchiveOutcome outcome;
    const TDeviceFolder pregeo(NativePregeoPath(pregeoPath, EnvironmentWinePrefix()));
    const std::optional<QString> folder = pregeo.Resolve(QStringLiteral("ARCH"));
    // A missing or non-folder "ARCH" returns the default NoFolder outcome with no file name.
    if (!folder || !QFileInfo(*folder).isDir())
        return outcome;
    outcome.FileName = pregeo.Resolve(QStringLiteral("ARCH/ARCH2")).value_or(QDir(*folder).filePath(QStringLiteral("ARCH2")));

    QByteArray contents;
    if (QFileInfo::exists(outcome.FileName)) {
        QFile file(outcome.FileName);
        // The size is checked before opening, so an odd or oversized file is never read; an empty
        // file passes and simply gets the first record.
        if (file.size() > kMaxArchiveSize || file.size() % kPregeoArchiveRecordSize != 0) {
            outcome.Status = TArchiveStatus::NotRecords;
            return outcome;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.Status = TArchiveStatus::Failed;
            outcome.Error = file.errorString();
            return outcome;
        }
        contents = file.readAll();
        // A read that ends off a record boundary is treated like a malformed file and nothing is
        // written.
        if (contents.size() % kPregeoArchiveRecordSize != 0) {  // changed while we read it
            outcome.Status = TArchiveStatus::NotRecords;
            return outcome;
        }
    }

    const std::string record = PregeoArchiveRecord(settings);
    const qsizetype count = contents.size() / kPregeoArchiveRecordSize;
    // `match` stays at `count` when no record agrees. The loop stops at the first match, so with
    // duplicates only the earliest one is overwritten.
    qsizetype match = count;
    for (qsizetype i = 0; i < count && match == count; ++i)
        if (SameProtocolAndYear(contents.constData() + i * kPregeoArchiveRecordSize, record))
            match = i;
    // Takes exactly 39 bytes, which is the full record: 6+5+2+5+20+1.
    const QByteArray bytes(record.data(), kPregeoArchiveRecordSize);
    if (match < count)
        contents.replace(match * kPregeoArchiveRecordSize, kPregeoArchiveRecordSize, bytes);
    else
        contents.append(bytes);

    if (!SaveFileAtomically(outcome.FileName, contents, &outcome.Error)) {
        outcome.Status = TArchiveStatus::Failed;
        return outcome;
    }
    outcome.Status = TArchiveStatus::Updated;
    return outcome;
}

}  // namespace pelmora
