#include "model/ProgPref.h"

#include "model/IniFile.h"
#include "platform/Notifier.h"

#include <QDir>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace pelmora {

namespace {

constexpr std::string_view kSection = "SETTINGS";
constexpr double kMetresPerFoot = 0.3048;

// What the dialogs and grids can show: up to nine decimals, symbol and text sizes from 1 to 100.
constexpr int kMaxDecimals = 9;
constexpr int kMinDrawingSize = 1;
constexpr int kMaxDrawingSize = 100;

template <typename... Visitors>
struct TOverloaded : Visitors...
{
    using Visitors::operator()...;
};
template <typename... Visitors>
TOverloaded(Visitors...) -> TOverloaded<Visitors...>;  // for compilers without aggregate deduction

using TField = std::variant<std::uint8_t TProgPref::*, std::int32_t TProgPref::*, bool TProgPref::*,
                            TShortString<255> TProgPref::*, char TProgPref::*>;

// One key of the file: its name, the field it fills and, for the numbers, the range a value read is
// held to.
struct TPrefKey
{
    std::string_view Key;
    TField Field;
    int Min = 0;
    int Max = 0;
};

// In the order the keys are written.
const TPrefKey kKeys[] = {
    {"NDecXY", &TProgPref::NDecXY, 0, kMaxDecimals},
    {"NDecQt", &TProgPref::NDecQt, 0, kMaxDecimals},
    {"NDecAngol", &TProgPref::NDecAngol, 0, kMaxDecimals},
    {"NDecDist", &TProgPref::NDecDist, 0, kMaxDecimals},
    {"NDecSuper", &TProgPref::NDecSuper, 0, kMaxDecimals},
    {"NDecVolu", &TProgPref::NDecVolu, 0, kMaxDecimals},
    {"DimSimb", &TProgPref::DimSimb, kMinDrawingSize, kMaxDrawingSize},
    {"DimText", &TProgPref::DimText, kMinDrawingSize, kMaxDrawingSize},
    {"ViewText", &TProgPref::ViewText},
    {"PregeoPath", &TProgPref::PregeoPath},
    {"CoordEN", &TProgPref::CoordEN},
    {"DistUM", &TProgPref::DistUM, 0, 1},  // metres, feet
    {"AngUM", &TProgPref::AngUM, 0, 3},
    {"AngPrec", &TProgPref::AngPrec, 0, kMaxDecimals},
    {"AzimutType", &TProgPref::AzimutType, 0, 1},
    {"SymbOrd", &TProgPref::SymbOrd},
    {"SymbAsc", &TProgPref::SymbAsc},
};

// An axis letter is the first character of its text; an empty text or a control character keeps the
// letter there was.
char AxisLetter(const std::string& text, char current)
{
    if (text.empty() || static_cast<unsigned char>(text.front()) < ' ' || text.front() == '\x7F')
        return current;
    return text.front();
}

void ReadKey(const TIniFile& ini, const TPrefKey& key, TProgPref& pref)
{
    std::visit(TOverloaded{
                   [&](auto TProgPref::*number) {  // the byte and integer fields
                       const std::int32_t value = ini.ReadInteger(kSection, key.Key, pref.*number);
                       pref.*number = static_cast<std::remove_reference_t<decltype(pref.*number)>>(
                           std::clamp<std::int32_t>(value, key.Min, key.Max));
                   },
                   [&](bool TProgPref::*flag) { pref.*flag = ini.ReadBool(kSection, key.Key, pref.*flag); },
                   [&](TShortString<255> TProgPref::*text) {
                       pref.*text = ini.ReadString(kSection, key.Key, (pref.*text).View());
                   },
                   [&](char TProgPref::*letter) {
                       pref.*letter = AxisLetter(ini.ReadString(kSection, key.Key, {}), pref.*letter);
                   },
               },
               key.Field);
}

void WriteKey(TIniFile& ini, const TPrefKey& key, const TProgPref& pref)
{
    std::visit(TOverloaded{
                   [&](auto TProgPref::*number) { ini.WriteInteger(kSection, key.Key, pref.*number); },
                   [&](bool TProgPref::*flag) { ini.WriteBool(kSection, key.Key, pref.*flag); },
                   [&](TShortString<255> TProgPref::*text) {
                       ini.WriteString(kSection, key.Key, (pref.*text).View());
                   },
                   [&](char TProgPref::*letter) {
                       const char c = pref.*letter;
                       ini.WriteString(kSection, key.Key, c ? std::string(1, c) : std::string());
                   },
               },
               key.Field);
}

}  // namespace

TProgPref::TProgPref(const QString& folder)
    : mFileName(QDir(folder).filePath(QStringLiteral("settings.ini")))
{
    Load();
}

void TProgPref::Load()
{
    TIniFile ini;
    if (ini.Load(mFileName) == TIniLoadResult::Unreadable)
        NotifyWarning(QStringLiteral("Il file delle preferenze \"%1\" non si può leggere: valgono le preferenze "
                                     "predefinite.")
                          .arg(QDir::toNativeSeparators(mFileName)));
    for (const TPrefKey& key : kKeys)
        ReadKey(ini, key, *this);
}

// The file is read again, so that what others wrote in it since the start stays. A file that cannot
// be read is left as it is rather than replaced by the preferences alone.
bool TProgPref::Save() const
{
    TIniFile ini;
    if (ini.Load(mFileName) == TIniLoadResult::Unreadable) {
        NotifyWarning(QStringLiteral("Il file delle preferenze \"%1\" non si può leggere: le preferenze non "
                                     "sono state salvate.")
                          .arg(QDir::toNativeSeparators(mFileName)));
        return false;
    }
    for (const TPrefKey& key : kKeys)
        WriteKey(ini, key, *this);
    return ini.Save(mFileName);
}

double TProgPref::ToMetres(double x) const
{
    return DistUM != 0 ? x * kMetresPerFoot : x;
}

double TProgPref::FromMetres(double x) const
{
    return DistUM != 0 ? x / kMetresPerFoot : x;
}

}  // namespace pelmora
