/*
 * Turns the lines of the recorder and data-format tables into choice lists. It keeps, in table
 * order, only the lines that contain the firm mark and carry a number in columns 1-3. Each name
 * comes from columns 5-39 without trailing blanks; data-format names that contain the handheld
 * mark also lose every firm prefix. ChoiceIndexOfId maps a stored id back to a list position.
 */
#include "transfer/RecorderChoices.h"

#include "model/MessageTables.h"

#include <optional>

namespace pelmora {
namespace {

constexpr std::string_view kFirmMark = "Kalvix";
constexpr std::string_view kFirmPrefix = "Kalvix ";
constexpr std::string_view kHandheldMark = "KindaloCE";

std::string NameColumns(std::string_view line)
{
    // The name columns are padded with blanks in the table, so the trailing ones are cut.
    std::string_view name = LineColumns(line, 5, 39);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return std::string(name);
}

std::string WithoutFirmPrefix(std::string name)
{
    // The search restarts at `at` because the erase shifts the rest left onto that position, so
    // back-to-back prefixes are all removed.
    for (std::size_t at = name.find(kFirmPrefix); at != std::string::npos; at = name.find(kFirmPrefix, at))
        name.erase(at, kFirmPrefix.size());
    return name;
}

template <typename TNameOf>
std::vector<TConfigChoice> FirmChoices(const std::vector<std::string>& table, TNameOf nameOf)
{
    std::vector<TConfigChoice> choices;
    for (const std::string& line : table) {
        if (line.find(kFirmMark) == std::string::npos)
            continue;
        const std::optional<int> id = ColumnNumber(line, 1, 3);
        if (!id)
            continue;
        // The whole line is kept so that its flag and serial columns can be read later.
        choices.push_back({*id, nameOf(line), line});
    }
    return choices;
}

}  // namespace

std::vector<TConfigChoice> RecorderChoices(const std::vector<std::string>& recorderTable)
{
    return FirmChoices(recorderTable, NameColumns);
}

std::vector<TConfigChoice> DataFormatChoices(const std::vector<std::string>& formatTable)
{
    return FirmChoices(formatTable, [](std::string_view line) {
        std::string name = NameColumns(line);
        return name.find(kHandheldMark) == std::string::npos ? name : WithoutFirmPrefix(std::move(name));
    });
}

int ChoiceIndexOfId(const std::vector<TConfigChoice>& choices, int id)
{
    // When several entries share an id, the first one wins.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

}  // namespace pelmora
