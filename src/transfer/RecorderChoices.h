#pragma once

// The recorders and data formats the recorder configuration offers: the lines of the recorder table
// (message group 11) and of the data-format table (group 10) made for Kalvix instruments.

#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// One entry of a choice list: the table line, its id (columns 1-3) and the name shown (8-bit text).
struct TConfigChoice
{
    int Id = 0;
    std::string Name;
    std::string Line;
};

// The lines that contain "Kalvix", in table order; a line without an id is left out.
std::vector<TConfigChoice> RecorderChoices(const std::vector<std::string>& recorderTable);
// The same for data formats; a name with "KindaloCE" in it loses every "Kalvix ".
std::vector<TConfigChoice> DataFormatChoices(const std::vector<std::string>& formatTable);

// Position of the entry with the given id, -1 when none has it.
int ChoiceIndexOfId(const std::vector<TConfigChoice>& choices, int id);

}  // namespace pelmora
