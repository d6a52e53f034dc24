// libFuzzer target: any bytes as a layout file (".fmt") that a user adds beside the program, then a
// recorder file read with the data format the layout describes, as the import wizard reads it. The
// input's chunks (FuzzPeer.h): the header (byte 0 the layout file and the format type and subtype read
// with it), the layout file, the recorder file. A refused layout or file is fine; a crash, a hang, a
// leak, undefined behaviour, a failed read that leaves rows in the tables, or more rows than the
// file's bytes could hold, is a finding.

#include "FuzzApp.h"
#include "FuzzPeer.h"
#include "exchange/InstrumentFileImport.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "recorder/LayoutFiles.h"

#include <QDir>
#include <QFile>

#include <vector>

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

struct TLayoutUse
{
    QString FileName;
    TFormatKind Kind;
};

// Every layout file the readers look for, with a format that reads it.
const std::vector<TLayoutUse>& LayoutUses()
{
    static const std::vector<TLayoutUse> uses = [] {
        std::vector<TLayoutUse> found{
            {QStringLiteral("alphacrd.fmt"), {2, 0}},
            {QStringLiteral("psionkrn.fmt"), {2, 1}},
            {QStringLiteral("wild.fmt"), {4, 0}},
            {QStringLiteral("mm2.fmt"), {6, 0}},
            {QStringLiteral("mm2.fmt"), {11, 0}},
        };
        const int zeissSubtypes[][2] = {{21, 4}, {22, 3}, {23, 6}};
        for (const auto& [formatType, subtypes] : zeissSubtypes)
            for (int subtype = 0; subtype < subtypes; ++subtype)
                found.push_back({ZeissLayoutFileName(formatType, subtype), {formatType, subtype}});
        return found;
    }();
    return uses;
}

// The program folder of this target: the layout file of the input is the only file there.
const QString& ProgramFolder()
{
    static const QString folder = [] {
        const QString path = TFuzzFolder::Get().FilePath("program") + QLatin1Char('/');
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

void WriteFile(const QString& path, std::string_view bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzApp& app = TFuzzApp::Fresh();
    const std::vector<std::string_view> chunks = SplitChunks({data, size});
    if (chunks.size() < 3 || chunks[0].empty())
        return 0;
    const TLayoutUse& use = LayoutUses()[static_cast<std::uint8_t>(chunks[0][0]) % LayoutUses().size()];
    static QString lastLayout;
    if (!lastLayout.isEmpty())
        QFile::remove(lastLayout);
    lastLayout = ProgramFolder() + use.FileName;
    WriteFile(lastLayout, chunks[1]);
    App().CaddArea->ProgramFolder = ProgramFolder();

    const QString path = TFuzzFolder::Get().FilePath("job.raw");
    WriteFile(path, chunks[2]);
    int measures = 0;
    int points = 0;
    const bool read = ImportInstrumentFile(path, app.Area().RecorderArray, true, measures, points, {}, use.Kind);
    const std::size_t rows = static_cast<std::size_t>(app.Coord().Count() + app.FieldBook().Count());
    if ((!read && rows != 0) || rows > 2 * chunks[2].size())
        __builtin_trap();
    return 0;
}
