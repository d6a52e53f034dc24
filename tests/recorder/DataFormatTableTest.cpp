// The data-format table the program ships (message group 10) offers every reader that is built: a
// user can choose each format type and subtype the readers tell apart.

#include "model/MessageTables.h"
#include "model/OvxFiles.h"
#include "recorder/FormatRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace pelmora {
namespace {

// The types and subtypes of the shipped table.
std::map<int, std::set<int>> ShippedFormats()
{
    TOvxFiles messages;
    EXPECT_EQ(messages.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
    std::map<int, std::set<int>> formats;
    for (const std::string& line : messages.ReadGroup(kGroupDataFormats)) {
        const auto format = ParseDataFormatLine(line);
        EXPECT_TRUE(format.has_value()) << line;
        if (format)
            formats[format->FormatType].insert(format->Subtype);
    }
    return formats;
}

TEST(DataFormatTable, EveryRegisteredReaderHasALine)
{
    const std::map<int, std::set<int>> shipped = ShippedFormats();
    for (const TLineFormatEntry& entry : LineFormats())
        EXPECT_TRUE(shipped.contains(entry.FormatType)) << "format type " << entry.FormatType << " has no table line";
}

// The subtypes each reader tells apart (what a subtype changes is said beside it).
TEST(DataFormatTable, EverySubtypeTheReadersTellApartHasALine)
{
    const struct
    {
        int FormatType;
        std::set<int> Subtypes;
    } rows[] = {
        {1, {0, 1}},              // 0: codes wait for the next point id
        {2, {0, 1}},              // 0: "alphacrd.fmt", other: "psionkrn.fmt"
        {3, {0, 1, 2}},           // 0: blank separator, 1: comma, 2: comma with height differences
        {4, {0, 1, 2, 3, 4, 5}},  // GSI packed ids, character codes, reduced height differences
        {6, {0, 1}},              // "R|": height difference or horizontal distance first
        {7, {0, 1, 5}},           // SDR2x widths, SDR33 widths without a header, SC
        {8, {0, 1}},              // note line only after an observation, or always
        {11, {0, 1}},             // as type 6
        {12, {0, 1}},             // reduced or slope
        {13, {0, 1}},             // records 4 and 5
        {16, {0, 1}},             // reduced or slope
        {18, {0, 1}},             // slope or reduced distances
        {21, {0, 1, 2, 3}},       // R4 and R5 layouts
        {22, {0, 1, 2}},          // REC500 layouts
        {23, {0, 1, 2, 3, 4, 5}},  // M5 layouts
        {41, {0, 1}},             // easting or northing first
        {44, {0, 1}},             // easting or northing first
    };
    const std::map<int, std::set<int>> shipped = ShippedFormats();
    for (const auto& row : rows)
        for (const int subtype : row.Subtypes) {
            const auto type = shipped.find(row.FormatType);
            EXPECT_TRUE(type != shipped.end() && type->second.contains(subtype))
                << "format type " << row.FormatType << " subtype " << subtype << " has no table line";
        }
}

}  // namespace
}  // namespace pelmora
