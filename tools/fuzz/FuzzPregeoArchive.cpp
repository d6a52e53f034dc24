// libFuzzer target: any bytes as Pregeo's archive file "ARCH/ARCH2", updated with the record of an
// export as the export wizard does after it wrote the measurement file. The input's chunks
// (FuzzPeer.h): the export's fields (protocol, municipality code, year, sheet and technician, at
// fixed places), the archive. A crash, a hang, a leak, undefined behaviour, an archive of whole records
// that loses or gains other than the export's record, or any other archive changed, is a finding.

#include "FuzzPeer.h"
#include "exchange/PregeoArchive.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

QString Field(std::string_view fields, std::size_t start, std::size_t length)
{
    return fields.size() > start ? FromCodePage(fields.substr(start, length)) : QString();
}

TPregeoExportSettings SettingsOf(std::string_view fields)
{
    TPregeoExportSettings settings;
    settings.Protocol = Field(fields, 0, 6);
    settings.MunicipalityCode = Field(fields, 6, 5);
    const int year = fields.size() > 11 ? static_cast<std::uint8_t>(fields[11]) : 0;
    settings.PresentationDate = QDate(1950 + year % 100, 1, 1);
    settings.Sheet = Field(fields, 12, 5);
    settings.Technician = Field(fields, 17, 20);
    return settings;
}

const QString& PregeoFolder()
{
    static const QString folder = [] {
        const QString path = TFuzzFolder::Get().FilePath("PREGEO");
        QDir().mkpath(path + QStringLiteral("/ARCH"));
        return path;
    }();
    return folder;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietNotices();
    const std::vector<std::string_view> chunks = SplitChunks({data, size});
    const std::string_view archive = chunks.size() > 1 ? chunks[1] : std::string_view();
    const QString path = PregeoFolder() + QStringLiteral("/ARCH/ARCH2");
    TFuzzFolder::Get().Write("PREGEO/ARCH/ARCH2", BytesOf(archive));
    const TPregeoExportSettings settings = SettingsOf(chunks.front());
    const TArchiveOutcome outcome = UpdatePregeoArchive(PregeoFolder(), settings);

    const QByteArray before(archive.data(), static_cast<qsizetype>(archive.size()));
    const QByteArray after = Contents(path);
    const QByteArray record = QByteArray::fromStdString(PregeoArchiveRecord(settings));
    if (record.size() != kPregeoArchiveRecordSize)
        __builtin_trap();
    if (outcome.Status != TArchiveStatus::Updated) {
        if (after != before || outcome.Status == TArchiveStatus::NoFolder)
            __builtin_trap();
        return 0;
    }
    // The export's record replaced one of the same protocol and year, or came at the end.
    const bool appended = after == before + record;
    bool replaced = after.size() == before.size() && after.size() % kPregeoArchiveRecordSize == 0;
    if (replaced) {
        qsizetype changed = 0;
        for (qsizetype at = 0; at < after.size(); at += kPregeoArchiveRecordSize)
            if (after.mid(at, kPregeoArchiveRecordSize) != before.mid(at, kPregeoArchiveRecordSize))
                changed += after.mid(at, kPregeoArchiveRecordSize) == record ? 1 : 1000;
        replaced = changed <= 1;
    }
    if (!appended && !replaced)
        __builtin_trap();
    return 0;
}
