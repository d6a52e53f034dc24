// libFuzzer target: any bytes read as "serialports.ini" from the data folder, as the program reads it
// with its settings (the device of each port, the handheld's folder), then saved with the settings and
// read again. A damaged file is fine; a crash, a hang, a leak, undefined behaviour, a port or folder
// that reads back other than it was saved, or a key of the user's that the save loses or changes, is a
// finding. A key is matched as QSettings finds it: "/a" in the file is saved as the key "a".

#include "FuzzDataFolderArea.h"
#include "platform/SettingsIni.h"

#include <QSettings>

#include <algorithm>

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

constexpr int kPorts = 8;

std::vector<QString> PortsAndFolder(const TCaddArea& area)
{
    std::vector<QString> values;
    for (int port = 1; port <= kPorts; ++port)
        values.push_back(area.SerialDevicePath(port));
    values.push_back(area.HandheldFolder);
    return values;
}

// The keys the program writes itself.
bool IsProgramsKey(const QString& key)
{
    return key.startsWith(QLatin1String("PORTS/COM")) || key == QLatin1String("HANDHELD/Folder");
}

// A key as QSettings looks it up: without empty parts, so "/a" and "a//b/" are the keys "a" and "a/b".
QString LookedUpKey(const QString& key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// The user's keys with their values; not the keys that QSettings lists but holds no value for (of a
// section without a name, "[]", or with a slash at an end, "a/"), nor those it cannot look up ("=x",
// "/=x": an empty key): a damaged line, nothing to keep.
TSettingsValues UsersValues(const QString& fileName)
{
    const QSettings file(fileName, QSettings::IniFormat);
    TSettingsValues values = ReadSettingsIni(fileName);
    std::erase_if(values, [&file](const auto& entry) {
        return IsProgramsKey(entry.first) || !file.contains(entry.first) || LookedUpKey(entry.first).isEmpty();
    });
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietNotices();
    TCaddArea& area = DataFolderArea();
    for (int port = 1; port <= kPorts; ++port)
        area.SetSerialDevicePath(port, {});
    area.HandheldFolder.clear();
    TFuzzFolder::Get().Write("serialports.ini", {data, size});
    const TSettingsValues users = UsersValues(area.SerialPortsFile);
    area.LoadCfg();
    const std::vector<QString> read = PortsAndFolder(area);
    if (!area.SaveCfg())
        return 0;
    area.LoadCfg();
    if (PortsAndFolder(area) != read)
        __builtin_trap();
    const TSettingsValues saved = ReadSettingsIni(area.SerialPortsFile);
    for (const auto& user : users) {
        const auto kept = std::find_if(saved.begin(), saved.end(), [&user](const auto& entry) {
            return LookedUpKey(entry.first) == LookedUpKey(user.first);
        });
        if (kept == saved.end() || kept->second != user.second)
            __builtin_trap();
    }
    return 0;
}
