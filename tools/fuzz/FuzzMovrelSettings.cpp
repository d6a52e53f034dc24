// libFuzzer target: any bytes read as Movrel's settings file, as Movrel reads it at start-up (every
// value, the three user-defined formats among them), then saved and read again; then a small job
// written in each user-defined format read. A damaged file is fine (its values keep their defaults);
// a crash, a hang, a leak, undefined behaviour, or settings that read back other than they were saved
// is a finding.

#include "FuzzInput.h"
#include "companion/FileConversion.h"
#include "companion/MovrelSettings.h"
#include "companion/UserDefWriter.h"
#include "companion/UserFormatDefinitions.h"

#include <cstdlib>

using namespace movrel;
using pelmora::fuzz::TFuzzFolder;

namespace {

// A job header, a station and two points, as a total station sends them in DC1-Z form.
constexpr std::string_view kSmallJob = "ENQ:DC1\r\nSTL:JOB1\r\nSOP:ROSSI\r\nSTA:5\r\nSTS:5\r\nINH:1.560\r\n"
                                       "PPH:9.9\r\nPPT:101\r\nPPC:TREE\r\nRTX:10.5\r\nRTY:20.25\r\nRTZ:3.0\r\n"
                                       "RNO:7\r\nPPT:102\r\nRTX:-1.5\r\n";
constexpr int kDc1zInput = 1;

const CSurveyData& SmallJob()
{
    static const CSurveyData* job = [] {
        auto* records = new CSurveyData;
        const QString path = TFuzzFolder::Get().Write("small.dc1", pelmora::fuzz::BytesOf(kSmallJob));
        if (ReadConversionInput(kDc1zInput, path, *records).Status != TConvertStatus::Done || records->GetSize() == 0)
            std::abort();
        return records;
    }();
    return *job;
}

void WriteInEachUserFormat(const CMovrelSettings& settings)
{
    const QString output = TFuzzFolder::Get().FilePath("user.txt");
    for (const TUserFormat& format : settings.UserFormats) {
        IsNumberingConsistent(format.Station);
        IsNumberingConsistent(format.Point);
        ExampleText(format.Point, settings.FieldNames);
        CUserDefWriter writer(output, SmallJob(), [&format] { return std::optional<TUserFormat>(format); });
        writer.WriteFile();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelmora::fuzz::QuietNotices();
    CMovrelSettings settings;
    if (!settings.Load(TFuzzFolder::Get().Write("Movrel.ini", {data, size})))
        return 0;
    const QString saved = TFuzzFolder::Get().FilePath("Movrel-saved.ini");
    CMovrelSettings again;
    if (!settings.Save(saved) || !again.Load(saved) || !(again == settings))
        __builtin_trap();
    WriteInEachUserFormat(settings);
    return 0;
}
