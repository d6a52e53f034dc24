/*
 * Tests how CSurveyData merges header, station and point records as they are added, and checks the
 * shared field table in SurveyFields. The helpers build records and set the flag bits of the
 * fields they fill, and each merge case lists the records added and what each stored record must
 * show. The cases pin these outcomes: a station or point that follows a lone header joins that
 * header's record, later records copy the job fields, a later header rewrites them in every
 * record, and kinds other than the three are dropped. The field tests fix the order of the ids,
 * some bit masks, and how text becomes a value or leaves a field absent.
 */
#include "companion/SurveyData.h"
#include "companion/SurveyFields.h"

#include <gtest/gtest.h>

#include <vector>

namespace movrel {
namespace {

CSurveyRecord Header(const char* job, const char* operatorName = "")
{
    CSurveyRecord record;
    record.Kind = kJobHeader;
    record.STL = job;
    record.SOP = operatorName;
    // The SOP bit is set only for a non-empty operator, so Header("JOB1") carries just the STL
    // bit.
    record.HeaderFlags = FieldMask({"STL"}) | (*operatorName ? FieldMask({"SOP"}) : 0);
    return record;
}

CSurveyRecord Station(int number)
{
    CSurveyRecord record;
    record.Kind = kStation;
    record.STA = number;
    record.INH = 1.5;
    record.StationFlags = FieldMask({"STA", "INH"});
    return record;
}

// A point that also carries the further fields (SP to TYPE).
CSurveyRecord Point(int number)
{
    CSurveyRecord record;
    record.Kind = kPoint;
    record.PPT = number;
    record.RTX = number * 10.0;
    record.SP = 2.5;
    record.BSPN = "B1";
    record.BSHA = 0.25;
    record.LN = 4;
    record.TYPE = "T";
    record.PointFlags = FieldMask({"PPT", "RTX", "SP", "BSPN", "BSHA", "LN", "TYPE"});
    return record;
}

CSurveyRecord OfKind(int kind)
{
    // Keeps all of a point's fields and bits and changes only Kind, so the merge case shows that
    // kinds 3 and -1 are dropped despite carrying point data.
    CSurveyRecord record = Point(1);
    record.Kind = kind;
    return record;
}

// What one record of the list must show after the merge.
struct TExpectedRecord
{
    int Kind;
    std::string Job;
    std::string Operator;
    std::uint32_t HeaderFlags;
    // The expected station number, or -1 when the record must have no station bits set.
    int Station;  // -1: no station bits
    int Point;    // -1: no point bits
};

struct TMergeCase
{
    const char* Name;
    std::vector<CSurveyRecord> Added;
    std::vector<TExpectedRecord> Expected;
};

TEST(SurveyDataTest, MergesHeadersStationsAndPoints)
{
    const std::uint32_t stl = FieldMask({"STL"});
    const std::uint32_t stlSop = FieldMask({"STL", "SOP"});
    // In "header station point", the station joins the header's record and the point becomes a
    // second record carrying a copy of JOB1. This gives 2 records, not 3.
    const TMergeCase cases[] = {
        {"header alone", {Header("JOB1")}, {{kJobHeader, "JOB1", "", stl, -1, -1}}},
        {"header station point",
         {Header("JOB1"), Station(5), Point(101)},
         {{kStation, "JOB1", "", stl, 5, -1}, {kPoint, "JOB1", "", stl, -1, 101}}},
        {"header point point",
         {Header("JOB1"), Point(1), Point(2)},
         {{kPoint, "JOB1", "", stl, -1, 1}, {kPoint, "JOB1", "", stl, -1, 2}}},
        {"stations without header",
         {Station(1), Station(2)},
         {{kStation, "", "", 0, 1, -1}, {kStation, "", "", 0, 2, -1}}},
        {"second header rewrites all",
         {Header("OLD", "ROSSI"), Point(1), Point(2), Point(3), Header("NEW")},
         {{kPoint, "NEW", "", stl, -1, 1}, {kPoint, "NEW", "", stl, -1, 2}, {kPoint, "NEW", "", stl, -1, 3}}},
        {"later records copy record 0's header",
         {Point(1), Header("JOB2", "BIANCHI"), Point(2)},
         {{kPoint, "JOB2", "BIANCHI", stlSop, -1, 1}, {kPoint, "JOB2", "BIANCHI", stlSop, -1, 2}}},
        {"unknown kinds are ignored", {OfKind(3), Point(1), OfKind(-1)}, {{kPoint, "", "", 0, -1, 1}}},
    };
    for (const TMergeCase& row : cases) {
        SCOPED_TRACE(row.Name);
        CSurveyData data;
        for (const CSurveyRecord& record : row.Added)
            data.Add(record);
        // The size is checked first, so the loop below never reads past Expected.
        ASSERT_EQ(data.GetSize(), static_cast<int>(row.Expected.size()));
        for (int i = 0; i < data.GetSize(); ++i) {
            SCOPED_TRACE(i);
            const CSurveyRecord& got = data.GetAt(i);
            const TExpectedRecord& want = row.Expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(got.Kind, want.Kind);
            EXPECT_EQ(got.STL, want.Job);
            EXPECT_EQ(got.SOP, want.Operator);
            EXPECT_EQ(got.HeaderFlags, want.HeaderFlags);
            // STA and PPT are compared only when their flags are set; otherwise the record must
            // expect -1.
            EXPECT_EQ(got.StationFlags != 0 ? got.STA : -1, want.Station);
            EXPECT_EQ(got.PointFlags != 0 ? got.PPT : -1, want.Point);
        }
    }
}

// The further point fields travel with their bits when a point joins a lone header.
TEST(SurveyDataTest, PointJoiningHeaderKeepsAllPointFields)
{
    CSurveyData data;
    data.Add(Header("JOB1"));
    data.Add(Point(7));
    ASSERT_EQ(data.GetSize(), 1);
    const CSurveyRecord& merged = data.GetAt(0);
    const CSurveyRecord point = Point(7);
    EXPECT_EQ(merged.PointFlags, point.PointFlags);
    EXPECT_EQ(merged.SP, point.SP);
    EXPECT_EQ(merged.BSPN, point.BSPN);
    EXPECT_EQ(merged.BSHA, point.BSHA);
    EXPECT_EQ(merged.LN, point.LN);
    EXPECT_EQ(merged.TYPE, point.TYPE);
    EXPECT_EQ(merged.STL, "JOB1");
}

TEST(SurveyDataTest, CopyKeepsFieldsWhoseBitsAreClear)
{
    // With PointFlags cleared, RTX and the other fields still hold values, and the whole-record
    // equality shows that Add stores them unchanged.
    CSurveyRecord record = Point(3);
    record.OBS = "note";
    record.STS = "ST9";
    record.PointFlags = 0;
    CSurveyData data;
    data.Add(record);
    EXPECT_EQ(data.GetAt(0), record);
}

TEST(SurveyFieldsTest, TableMatchesTheBitsAndMasks)
{
    const char* const ids[] = {"STL", "SOP", "DAT", "SIN", "STA", "STS", "STC", "INH", "TIM", "TMP",
                               "PRS", "PSM", "PPM", "PPT", "PPD", "PPC", "PPH", "RTH", "RTV", "RTD",
                               "HAD", "RNO", "ELN", "ECR", "MEM", "OBB", "OBF", "OBS", "HOR", "VER",
                               "RTX", "RTY", "RTZ", "SP",  "BSPN", "BSHA", "LN", "TYPE"};
    ASSERT_EQ(SurveyFields().size(), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(SurveyFields()[i].Id, ids[i]) << "field " << i;
    // The bits do not follow table order: PPT, the 14th id, is bit 0 here, and RTX to RTZ are
    // 0xe0000, so PPC adds 0x4.
    EXPECT_EQ(FieldMask({"PPT", "RTX", "RTY", "RTZ"}), 0xe0001u);
    EXPECT_EQ(FieldMask({"PPT", "PPC", "RTX", "RTY", "RTZ"}), 0xe0005u);
    EXPECT_EQ(FieldMask({"LN"}), 1u << 27);
    EXPECT_EQ(FieldMask({"TYPE"}), 1u << 28);
    EXPECT_EQ(FieldMask({"PPM"}), 1u << 8);
    EXPECT_EQ(FindSurveyField("XYZ"), nullptr);
    // RTZ is a DC1-Z tag while SP, one of the further fields, is not.
    EXPECT_TRUE(IsDc1zTag(*FindSurveyField("RTZ")));
    EXPECT_FALSE(IsDc1zTag(*FindSurveyField("SP")));
}

// An empty number field is absent, not 0; so is one that begins with no number (counted by the
// readers). A number field that held a value loses it; a text field takes any text, empty too; a
// written 0 is a value.
TEST(SurveyFieldsTest, AnEmptyOrUnreadableNumberLeavesTheFieldAbsent)
{
    const struct
    {
        const char* Id;
        const char* Text;
        bool Present;
        double Value;
    } rows[] = {
        {"RTX", "", false, 0},      {"RTX", "   ", false, 0},   {"RTX", "abc", false, 0}, {"RTX", "nan", false, 0},
        {"RTX", "-inf", false, 0},  {"RTX", "-", false, 0},     {"RTX", " 12.5m", true, 12.5},
        {"RTX", "+3", true, 3},     {"PPT", "", false, 0},      {"PPT", "99999999999", false, 0},
        {"PPT", "42", true, 42},    {"PPH", "1.60", true, 1.6}, {"PPC", "", true, 0},     {"PPD", "P1", true, 0},
        {"RTZ", "0", true, 0},      {"PPH", "0.000", true, 0},  {"RTX", "-0", true, 0},   {"STA", "0", true, 0},
    };
    // The rows pin the parsing: leading spaces are skipped and trailing text is ignored (" 12.5m"
    // gives 12.5), nan and infinities are absent, a PPT too large for the field is absent, and
    // text fields take even "".
    for (const auto& row : rows) {
        const TSurveyField& field = *FindSurveyField(row.Id);
        CSurveyRecord record;
        // Setting "7" first proves that unreadable text clears an earlier value instead of leaving
        // it in place.
        SetFieldFromText(record, field, "7");  // a value the text replaces
        const TFieldText taken = SetFieldFromText(record, field, row.Text);
        EXPECT_EQ(HasField(record, field), row.Present) << row.Id << " \"" << row.Text << "\"";
        // Taken is returned exactly when the field ends up present.
        EXPECT_EQ(taken == TFieldText::Taken, row.Present) << row.Id << " \"" << row.Text << "\"";
        // A number field holds its value, or 0 (not the value it had) once it is absent.
        const double value = std::visit(
            [&record](auto member) -> double {
                // String members yield 0, so the value check only bites on number fields, and an
                // absent one must read 0.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*member)>, std::string>)
                    return 0;
                else
                    return record.*member;
            },
            field.Member);
        EXPECT_EQ(value, row.Value) << row.Id << " \"" << row.Text << "\"";
    }
}

}  // namespace
}  // namespace movrel
