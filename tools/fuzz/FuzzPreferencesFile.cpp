// libFuzzer target: any bytes read as "settings.ini" from the data folder, as the preferences read it
// at start-up, and through the INI reader: every key read as text and number, the text written back
// and read again. A damaged file is fine (the defaults stay); a crash, a hang, a leak, undefined
// behaviour, or a text that reads back other than it was written is a finding.

#include "FuzzInput.h"
#include "model/IniFile.h"
#include "model/ProgPref.h"

using namespace pelmora;
using pelmora::fuzz::TFuzzFolder;

namespace {

constexpr std::string_view kSection = "SETTINGS";
constexpr std::string_view kKeys[] = {"NDecXY", "DimSimb", "PregeoPath", "AngUM", "SymbOrd", "CoordEN"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelmora::fuzz::QuietNotices();
    const QString path = TFuzzFolder::Get().Write("settings.ini", {data, size});
    const TProgPref preferences(TFuzzFolder::Get().Path());

    TIniFile ini;
    if (ini.Load(path) != TIniLoadResult::Loaded)
        return 0;
    for (const std::string_view key : kKeys) {
        ini.ReadString(kSection, key, "");
        ini.ReadInteger(kSection, key, 0);
        ini.ReadFloat(kSection, key, 0);
    }
    const std::string text = ini.Text();
    TIniFile again;
    again.SetText(text);
    if (again.Text() != text)
        __builtin_trap();
    again.WriteString(kSection, "PregeoPath", std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64)));
    TIniFile written;
    written.SetText(again.Text());
    if (written.ReadString(kSection, "PregeoPath", "?") != again.ReadString(kSection, "PregeoPath", "!"))
        __builtin_trap();
    return 0;
}
