/*
 * Tests three parsers of fixed-column text. LineColumns cuts a 1-based, inclusive column range out
 * of a line. ParseDataFormatLine and ParseRecorderLine read a table line into its struct. Each
 * test walks a table of rows, so a failure names its row. The parse tests compare whole structs
 * through the Fields tuples, and the error tests pin the exact message, which names the first
 * field that fails and its columns.
 */
#include "model/MessageTables.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace pelmora {
namespace {

// Every field, so one comparison shows all that differs.
auto Fields(const TDataFormatLine& f)
{
    // std::tie builds a tuple of references, so EXPECT_EQ compares every field at once and gtest
    // prints both tuples when they differ. A field added to the struct goes unchecked until it is
    // listed here too.
    return std::tie(f.Id, f.Name, f.FormatType, f.Subtype, f.FileEnabled, f.FormatFlag2, f.FileMask);
}

auto Fields(const TRecorderLine& r)
{
    return std::tie(r.Id, r.Name, r.Protocol, r.SubOption, r.TransferEnabled, r.RecorderFlag2, r.Baud, r.Parity,
                    r.DataBits, r.StopBits, r.DtrDsr, r.RtsCts, r.XonXoffTransmit, r.XonXoffReceive, r.XonChar,
                    r.XoffChar, r.FileMask);
}

TEST(MessageTables, LineColumnsCutsAtTheEdges)
{
    struct Row
    {
        int first;
        int last;
        const char* expected;
    };
    // A last column past the end is cut back to the line. A first column below 1, a first column
    // past the end, or a first column above the last gives an empty string rather than being
    // moved. For example, 4-10 on six characters gives def, but 0-2 gives nothing. The int max
    // rows check that the range arithmetic still gives these results at the limit.
    const Row rows[] = {
        {1, 3, "abc"},   {4, 6, "def"},   {6, 6, "f"},       {4, 10, "def"}, {7, 9, ""},
        {0, 2, ""},      {-5, 2, ""},     {3, 2, ""},        {1, std::numeric_limits<int>::max(), "abcdef"},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LineColumns("abcdef", row.first, row.last), row.expected) << row.first << "-" << row.last;
    EXPECT_EQ(LineColumns("", 1, 1), "");
}

TEST(MessageTables, ParseDataFormatLineReadsItsColumns)
{
    struct Row
    {
        const char* name;
        const char* line;
        TDataFormatLine expected;
        const char* extension;
    };
    //                          1   5                                  41 44 47 49 51
    const Row rows[] = {
        {"GSI", "001 Kalvix GSI 8                        04 00 1 0 *.gsi", {1, "Kalvix GSI 8", 4, 0, 1, 0, "*.gsi"}, "gsi"},
        {"two-digit type, both flags", "059 Korvain Kalvix KindaloCE            46 00 1 1 *.kdl",
         {59, "Korvain Kalvix KindaloCE", 46, 0, 1, 1, "*.kdl"}, "kdl"},
        {"short extension, subtype", "205 Prova                               21 07 0 1 *.r4",
         {205, "Prova", 21, 7, 0, 1, "*.r4"}, "r4"},
        {"cut short before the mask", "008 Kalvix Elenco coordinate            31 00 1 0",
         {8, "Kalvix Elenco coordinate", 31, 0, 1, 0, ""}, ""},
    };
    // From the ruler: the id is at 1-3, the name starts at 5, the format type and subtype are at
    // 41-42 and 44-45, the flags at 47 and 49, and the mask starts at 51. The name loses its
    // trailing blanks. A line that stops before 51 still parses, with an empty mask and no
    // extension.
    for (const Row& row : rows) {
        std::string error;
        const auto format = ParseDataFormatLine(row.line, &error);
        ASSERT_TRUE(format) << row.name << ": " << error;
        EXPECT_EQ(Fields(*format), Fields(row.expected)) << row.name;
        // DefaultExtension is the mask without its leading *., so *.r4 gives r4.
        EXPECT_EQ(format->DefaultExtension(), row.extension) << row.name;
        EXPECT_EQ(error, "") << row.name;
    }
}

TEST(MessageTables, ParseDataFormatLineNamesTheBadColumn)
{
    struct Row
    {
        const char* name;
        const char* line;
        const char* error;
    };
    // A line cut inside the name still has a name, so the format type is the first field to fail;
    // an empty line fails at the id. A blank flag column is refused rather than read as zero.
    const Row rows[] = {
        {"letter in the type", "001 Kalvix GSI 8                        0X 00 1 0 *.gsi", "format type (columns 41-42)"},
        {"id not a number", "A01 Kalvix GSI 8                        04 00 1 0 *.gsi", "id (columns 1-3)"},
        {"blank flag", "001 Kalvix GSI 8                        04 00   0 *.gsi", "file flag (columns 47-47)"},
        {"cut short in the name", "001 Kalvix GSI", "format type (columns 41-42)"},
        {"empty line", "", "id (columns 1-3)"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(ParseDataFormatLine(row.line, &error)) << row.name;
        EXPECT_EQ(error, row.error) << row.name;
        // A second call without an error string shows that the out-parameter may be left out.
        EXPECT_FALSE(ParseDataFormatLine(row.line)) << row.name << " (no error wanted)";
    }
}

TEST(MessageTables, ParseRecorderLineReadsItsColumns)
{
    struct Row
    {
        const char* name;
        const char* line;
        TRecorderLine expected;
    };
    //                          1   5                                  41 44 47 49 51    57 59 61 63   68  72  76
    const Row rows[] = {
        {"GSI", "001 Kalvix GSI registratore             02 00 1 0  9600 E 7 1 1100 017 019 *.gsi",
         {1, "Kalvix GSI registratore", 2, 0, 1, 0, 9600, 'E', 7, 1, true, true, false, false, 17, 19, "*.gsi"}},
        {"every field distinct", "123 Prova seriale                       12 34 0 1 19200 O 8 2 0101 011 013 *.raw",
         {123, "Prova seriale", 12, 34, 0, 1, 19200, 'O', 8, 2, false, true, false, true, 11, 13, "*.raw"}},
        {"six-digit baud rate", "056 Kalvix Tarnex Series                01 04 1 1 115200N 8 1 1100 017 019 *.kdl",
         {56, "Kalvix Tarnex Series", 1, 4, 1, 1, 115200, 'N', 8, 1, true, true, false, false, 17, 19, "*.kdl"}},
        {"cut short before the mask", "002 Kalvix SDR 33                       07 00 1 0  9600 N 8 1 0011 017 019",
         {2, "Kalvix SDR 33", 7, 0, 1, 0, 9600, 'N', 8, 1, false, false, true, true, 17, 19, ""}},
    };
    // After the flags come the baud rate, right-aligned in 51-56, parity at 57, data and stop bits
    // at 59 and 61, and four flow flags at 63-66. The flow flags are read as DtrDsr, RtsCts,
    // transmit and receive, so 0101 gives false, true, false, true. Then come the decimal XON and
    // XOFF characters at 68-70 and 72-74, and the mask from 76.
    for (const Row& row : rows) {
        std::string error;
        const auto recorder = ParseRecorderLine(row.line, &error);
        ASSERT_TRUE(recorder) << row.name << ": " << error;
        EXPECT_EQ(Fields(*recorder), Fields(row.expected)) << row.name;
    }
}

TEST(MessageTables, ParseRecorderLineNamesTheBadColumn)
{
    struct Row
    {
        const char* name;
        const char* line;
        const char* error;
    };
    // Parity must be one of the upper-case letters. Shifting the rate one column left puts 9600 E
    // into columns 51-56, so the baud field holds a letter and fails. Unlike the mask, the XOFF
    // field is required.
    const Row rows[] = {
        {"bad parity letter", "001 Kalvix GSI registratore             02 00 1 0  9600 X 7 1 1100 017 019 *.gsi",
         "parity (columns 57-57)"},
        {"lower-case parity", "001 Kalvix GSI registratore             02 00 1 0  9600 e 7 1 1100 017 019 *.gsi",
         "parity (columns 57-57)"},
        {"letter in the protocol", "001 Kalvix GSI registratore             0A 00 1 0  9600 E 7 1 1100 017 019 *.gsi",
         "protocol (columns 41-42)"},
        {"blank baud rate", "001 Kalvix GSI registratore             02 00 1 0       E 7 1 1100 017 019 *.gsi",
         "baud rate (columns 51-56)"},
        {"baud rate out of its columns", "001 Kalvix GSI registratore             02 00 1 0 9600 E 7 1 1100 017 019 *.gsi",
         "baud rate (columns 51-56)"},
        {"letter in a flow flag", "001 Kalvix GSI registratore             02 00 1 0  9600 E 7 1 11X0 017 019 *.gsi",
         "software transmit (columns 65-65)"},
        {"cut short before XOFF", "001 Kalvix GSI registratore             02 00 1 0  9600 E 7 1 1100 017",
         "XOFF character (columns 72-74)"},
        {"cut short after the name", "001 Kalvix GSI registratore", "protocol (columns 41-42)"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(ParseRecorderLine(row.line, &error)) << row.name;
        EXPECT_EQ(error, row.error) << row.name;
    }
}

}  // namespace
}  // namespace pelmora
