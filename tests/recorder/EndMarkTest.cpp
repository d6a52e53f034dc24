// What counts as an end mark: the mark alone on its line, with nothing beside it but blanks, tabs and
// list separators; a line that holds the mark among other words or letters is data.

#include "recorder/EndMark.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(EndMark, OnlyALineOfTheMarkAloneIsAMark)
{
    struct TCase
    {
        const char* Line;
        const char* Mark;
        bool IsMark;
    };
    const TCase cases[] = {
        {"EOF", "EOF", true},
        {"  EOF \t", "EOF", true},
        {",EOF;", "EOF", true},
        {"EOF:", "EOF", true},
        {"GEOFONO", "EOF", false},
        {"71....+0000GEOF ", "EOF", false},
        {"EOF 12", "EOF", false},
        {"eof", "EOF", false},
        {"", "EOF", false},
        {" ,; ", "EOF", false},
        {"FINE", "FINE", true},
        {"FINE LOTTO", "FINE", false},
        {"4,1030.000,2030.000,103.000,END", "END", false},
        {",,END,,", "END", true},
        {"END OF DATA", "END", false},
        {" e ", "e", true},
        {"e1", "e", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsMarkLine(c.Line, c.Mark), c.IsMark) << '"' << c.Line << "\" as " << c.Mark;
}

TEST(EndMark, ARunOfAtSignsAloneIsAMark)
{
    struct TCase
    {
        const char* Line;
        bool IsMark;
    };
    const TCase cases[] = {
        {"@@@@@", true},         {"  @@@@@@@@@@  ", true}, {"\t@@@@@,", true}, {"@@@@", false},
        {"x@@@@@y", false},      {"PALO @@@@@ ROTTO", false}, {"@@@@@ @@@@@", false}, {"", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsAtSignMarkLine(c.Line), c.IsMark) << '"' << c.Line << '"';
}

}  // namespace
}  // namespace pelmora
