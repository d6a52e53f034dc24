// Names and codes longer than a column holds are cut, as the formats need, and told: how many, the first,
// and which different texts became one.

#include "companion/ConvertNotices.h"
#include "companion/Cr5Writer.h"
#include "companion/Rec500Writer.h"
#include "WriterFixtures.h"

#include <gtest/gtest.h>

namespace movrel {
namespace {

using test::JobOf;
using test::MakeRecord;
using test::WriteWith;

TEST(TextCuts, CountTheCutsAndTheTextsThatBecameOne)
{
    TCutTexts cuts(4);
    EXPECT_EQ(cuts.Notice("name", "names"), QString());
    EXPECT_EQ(cuts.Cut("AB"), "AB");
    EXPECT_EQ(cuts.Cut("ABCD"), "ABCD");
    EXPECT_EQ(cuts.Notice("name", "names"), QString()) << "nothing cut yet";
    EXPECT_EQ(cuts.Cut("ABCDE"), "ABCD");
    EXPECT_EQ(cuts.Notice("name", "names").toStdString(),
              "1 name was longer than 4 characters and was cut: \"ABCDE\" (written \"ABCD\"). Different names became "
              "one once: \"ABCD\" and \"ABCDE\".");
    EXPECT_EQ(cuts.Cut("ABCDE"), "ABCD");  // the same name again: no second merge
    EXPECT_EQ(cuts.Cut("ABCDF"), "ABCD");
    EXPECT_EQ(cuts.Cut("XYZWV"), "XYZW");
    EXPECT_EQ(cuts.Cuts().Count(), 4);
    EXPECT_EQ(cuts.Merges(), 2);
    EXPECT_EQ(cuts.Notice("name", "names").toStdString(),
              "4 names were longer than 4 characters and were cut; the first: \"ABCDE\" (written \"ABCD\"). Different "
              "names became one 2 times; the first: \"ABCD\" and \"ABCDE\".");
}

// 12345, 22345 and 2345 stay three points; names longer than the Rec500 columns (15) and codes longer than
// the .cr5 block holds (16) are cut and told, with the names that became one.
TEST(TextCuts, Rec500AndCr5TellWhatTheyCut)
{
    const auto point = [](const char* number, const char* name, const char* code) {
        return MakeRecord(kPoint, {{"PPT", number}, {"PPD", name}, {"PPC", code}, {"RTX", "1"}, {"RTY", "2"},
                                   {"RTZ", "3"}});
    };
    const CSurveyData job = JobOf({point("12345", "PICCHETTO-NORD-1", "CONFINE-NORD-EST-1"),
                                   point("22345", "PICCHETTO-NORD-2", "CONFINE-NORD-EST-2"),
                                   point("2345", "PICCHETTO-SUD", "CONFINE")});
    const test::TWritten rec500 = WriteWith(test::Maker<CRec500Writer>(), job);
    EXPECT_EQ(rec500.Notices.toStdString(),
              "2 names were longer than 15 characters and were cut; the first: \"PICCHETTO-NORD-1\" (written "
              "\"PICCHETTO-NORD-\"). Different names became one once: \"PICCHETTO-NORD-1\" and \"PICCHETTO-NORD-2\".\n"
              "3 codes of records with a number and a name, which fill both Rec500 columns, were left out; the "
              "first: \"CONFINE-NORD-EST-1\".");
    EXPECT_TRUE(rec500.Bytes.contains("000000000012345PICCHETTO-NORD-")) << rec500.Bytes.toStdString();
    EXPECT_TRUE(rec500.Bytes.contains("000000000022345PICCHETTO-NORD-")) << rec500.Bytes.toStdString();
    EXPECT_TRUE(rec500.Bytes.contains("000000000002345  PICCHETTO-SUD")) << rec500.Bytes.toStdString();

    const test::TWritten cr5 = WriteWith(test::Maker<CCr5Writer>(), job);
    EXPECT_EQ(cr5.Notices.toStdString(),
              "2 codes were longer than 16 characters and were cut; the first: \"CONFINE-NORD-EST-1\" (written "
              "\"CONFINE-NORD-EST\"). Different codes became one once: \"CONFINE-NORD-EST-1\" and "
              "\"CONFINE-NORD-EST-2\".");
}

}  // namespace
}  // namespace movrel
