/*
 * Tests the initialisers of the survey records and of the special code table. Each record is first
 * filled with 0xAB bytes and then initialised, so a field the initialiser does not set still holds
 * 0xAB and fails its check, while a field it leaves on purpose can be shown to hold 0xAB. TCheck
 * pairs a label with a predicate, and ExpectChecks runs a list of them so a failure names the
 * field. The small helpers spell out what "not valid", a zero point, default graphic attributes
 * and blank-filled mean.
 */
#include "model/SurveyRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// One check of an initialised record: what it looks at and whether it holds.
template <typename Rec>
struct TCheck
{
    const char* what;
    // Returns true when the record meets the expectation named by what.
    std::function<bool(const Rec&)> holds;
};

// Initialises a record made from memory full of 0xAB bytes, so that every field the initialiser
// forgets shows, and runs the checks on it.
template <typename Rec>
Rec InitialisedFromGarbage(void (*init)(Rec&))
{
    Rec rec;
    // Casting to void* writes raw bytes over the whole object, padding included, before the
    // initialiser runs.
    std::memset(static_cast<void*>(&rec), 0xAB, sizeof rec);
    init(rec);
    return rec;
}

// Checks are run one by one so every failing field is reported, not only the first.
template <typename Rec>
void ExpectChecks(const Rec& rec, const std::vector<TCheck<Rec>>& checks)
{
    for (const TCheck<Rec>& check : checks)
        EXPECT_TRUE(check.holds(rec)) << check.what;
}

bool NotValid(const TOptReal& value)
{
    // The value must also be exactly 0.0, so an initialiser that only clears the flag fails.
    return !value.Valid && value.Value == 0.0;
}

// True when every element is not valid; an empty array counts as true.
template <std::size_t N>
bool AllNotValid(const std::array<TOptReal, N>& values)
{
    for (const TOptReal& value : values) {
        if (!NotValid(value))
            return false;
    }
    return true;
}

bool IsZeroPoint(const TPointXYZ& p)
{
    // Also requires HasZ false and Z 0, so a point with a leftover height fails.
    return p.X == 0.0 && p.Y == 0.0 && !p.HasZ && p.Z == 0.0;
}

bool IsDefaultGraphAttr(const TGraphAttr& a)
{
    return a.Attr1 == 1 && a.Attr2 == -1 && a.Attr3 == -1 && a.Attr4 == -1 && a.Scale == 1.0f;
}

template <int N>
bool IsBlankFilled(const TShortString<N>& text)
{
    // Equal to N blanks, for example five blanks when N is 5, as opposed to an empty string.
    return text == std::string(N, ' ');
}

TEST(SurveyRecordsTest, SmallPartsInitialise)
{
    // Set to valid and non-zero first, so that InitOptReal has to change both members.
    TOptReal value{true, 5.0};
    InitOptReal(value);
    EXPECT_TRUE(NotValid(value));

    // Fills X, Y, HasZ and Z with non-zero values so that the clear has something to undo.
    TPointXYZ point{1.0, 2.0, true, 3.0};
    ClearPointXYZ(point);
    EXPECT_TRUE(IsZeroPoint(point));

    EXPECT_TRUE(IsDefaultGraphAttr(InitialisedFromGarbage(&InitGraphAttr)));
}

TEST(SurveyRecordsTest, InitCoordRec)
{
    const TCoordRec rec = InitialisedFromGarbage(&InitCoordRec);
    const std::vector<TCheck<TCoordRec>> checks = {
        {"1 graphic attributes", [](const TCoordRec& r) { return IsDefaultGraphAttr(r.GraphAttr); }},
        {"2 point zero, no height", [](const TCoordRec& r) { return IsZeroPoint(r.Point); }},
        {"3 two zeros", [](const TCoordRec& r) { return r.Shorts3 == std::array<std::int16_t, 2>{0, 0}; }},
        {"4 not valid", [](const TCoordRec& r) { return NotValid(r.Opt4); }},
        {"5 flag 1", [](const TCoordRec& r) { return r.Flag5 == 1; }},
        {"6 zero", [](const TCoordRec& r) { return r.Long6 == 0; }},
        {"7 one", [](const TCoordRec& r) { return r.Short7 == 1; }},
        {"8 zero", [](const TCoordRec& r) { return r.Short8 == 0; }},
        {"9 not valid", [](const TCoordRec& r) { return NotValid(r.Opt9); }},
        {"10-13 names empty", [](const TCoordRec& r) {
             return r.StationName.Empty() && r.Name11.Empty() && r.PointName.Empty() && r.Code.Empty();
         }},
        {"14 minus one", [](const TCoordRec& r) { return r.Short14 == -1; }},
        {"15 zero", [](const TCoordRec& r) { return r.Short15 == 0; }},
        {"16 two zeros", [](const TCoordRec& r) { return r.Longs16 == std::array<std::int32_t, 2>{0, 0}; }},
        {"17 zero", [](const TCoordRec& r) { return r.Short17 == 0; }},
        {"18 all 32767", [](const TCoordRec& r) {
             // Shorts18 is an array of arrays; each entry must be 32767, the largest 16-bit value.
             for (const auto& values : r.Shorts18)
                 for (std::int16_t v : values)
                     if (v != 32767)
                         return false;
             return true;
         }},
        {"19 two zeros", [](const TCoordRec& r) { return r.Shorts19 == std::array<std::int16_t, 2>{0, 0}; }},
        {"20-22 zero", [](const TCoordRec& r) { return r.Long20 == 0 && r.Real21 == 0.0 && r.Long22 == 0; }},
        {"23 left as it was", [](const TCoordRec& r) { return r.Byte23 == 0xAB; }},
        {"24-25 texts empty", [](const TCoordRec& r) { return r.Description.Empty() && r.Text25.Empty(); }},
        {"26 not valid", [](const TCoordRec& r) { return AllNotValid(r.Opts26); }},
        {"27 two zeros", [](const TCoordRec& r) { return r.Reals27 == std::array<double, 2>{0.0, 0.0}; }},
        {"28 tail left as it was", [](const TCoordRec& r) {
             // InitCoordRec does not write the sixteen tail bytes either.
             for (std::uint8_t b : r.Tail28)
                 if (b != 0xAB)
                     return false;
             return true;
         }},
    };
    ExpectChecks(rec, checks);

    // A record made in zeroed memory keeps zeros where the initialiser does not write.
    TCoordRec fresh;
    // A default-constructed record has zeros in the bytes the initialiser skips.
    InitCoordRec(fresh);
    EXPECT_EQ(fresh.Byte23, 0);
    EXPECT_EQ(fresh.Tail28, (std::array<std::uint8_t, 16>{}));
}

TEST(SurveyRecordsTest, InitFieldBookRec)
{
    const TFieldBookRec rec = InitialisedFromGarbage(&InitFieldBookRec);
    const std::vector<TCheck<TFieldBookRec>> checks = {
        {"1 graphic attributes", [](const TFieldBookRec& r) { return IsDefaultGraphAttr(r.GraphAttr); }},
        {"2-3 points zero", [](const TFieldBookRec& r) {
             return IsZeroPoint(r.FirstPoint) && IsZeroPoint(r.SecondPoint);
         }},
        {"4-6 zeros", [](const TFieldBookRec& r) {
             return r.Flag4 == 0 && r.Long5 == 0 && r.Shorts6 == std::array<std::int16_t, 3>{0, 0, 0};
         }},
        {"7 kind 0", [](const TFieldBookRec& r) { return r.Kind == 0; }},
        {"8-11 names empty", [](const TFieldBookRec& r) {
             return r.StationName.Empty() && r.PointName.Empty() && r.Code.Empty() && r.Name11.Empty();
         }},
        {"12 four", [](const TFieldBookRec& r) { return r.Byte12 == 4; }},
        {"14-15 texts empty", [](const TFieldBookRec& r) { return r.Description.Empty() && r.Text15.Empty(); }},
    };
    ExpectChecks(rec, checks);

    // Pointers to members list each optional value of a measure, so one loop checks them all and
    // names the one that fails.
    const std::pair<const char*, TOptReal TFieldBookRec::*> values[] = {
        {"InstrumentHeight", &TFieldBookRec::InstrumentHeight}, {"Hz", &TFieldBookRec::Hz},
        {"V", &TFieldBookRec::V}, {"HorizDist", &TFieldBookRec::HorizDist},
        {"SlopeDist", &TFieldBookRec::SlopeDist}, {"HeightDiff", &TFieldBookRec::HeightDiff},
        {"TargetHeight", &TFieldBookRec::TargetHeight}, {"13.8", &TFieldBookRec::Opt13_8},
        {"13.9", &TFieldBookRec::Opt13_9}, {"13.10", &TFieldBookRec::Opt13_10},
        {"TargetZ", &TFieldBookRec::TargetZ}, {"13.12", &TFieldBookRec::Opt13_12},
        {"13.13", &TFieldBookRec::Opt13_13}, {"13.14", &TFieldBookRec::Opt13_14},
        {"13.15", &TFieldBookRec::Opt13_15}, {"SlopeDist2", &TFieldBookRec::SlopeDist2},
    };
    for (const auto& [name, member] : values)
        EXPECT_TRUE(NotValid(rec.*member)) << name;
}

TEST(SurveyRecordsTest, InitCodeRec)
{
    // Unlike the coordinate and measure texts, the code and description here are filled with
    // blanks, not left empty.
    const TCodeRec rec = InitialisedFromGarbage(&InitCodeRec);
    const std::vector<TCheck<TCodeRec>> checks = {
        {"first value 0", [](const TCodeRec& r) { return r.Short1 == 0; }},
        {"code fifteen blanks", [](const TCodeRec& r) { return IsBlankFilled(r.Code); }},
        {"description seventy blanks", [](const TCodeRec& r) { return IsBlankFilled(r.Description); }},
        {"-1 0 1 -1", [](const TCodeRec& r) { return r.Shorts4 == std::array<std::int16_t, 4>{-1, 0, 1, -1}; }},
        {"2.0, 0, byte 1", [](const TCodeRec& r) { return r.Real5 == 2.0 && r.Short6 == 0 && r.Byte7 == 1; }},
        {"0 -1 -1 0 0 -1 0", [](const TCodeRec& r) {
             return r.Shorts8 == std::array<std::int16_t, 7>{0, -1, -1, 0, 0, -1, 0};
         }},
        {"32-bit 0, text empty", [](const TCodeRec& r) { return r.Long9 == 0 && r.Text10.Empty(); }},
        {"0 1", [](const TCodeRec& r) { return r.Shorts11 == std::array<std::int16_t, 2>{0, 1}; }},
        {"1.0 1.0, byte 1", [](const TCodeRec& r) {
             return r.Singles12 == std::array<float, 2>{1.0f, 1.0f} && r.Byte13 == 1;
         }},
        {"0 -1 0, 1.0", [](const TCodeRec& r) {
             return r.Shorts14 == std::array<std::int16_t, 3>{0, -1, 0} && r.Single15 == 1.0f;
         }},
    };
    ExpectChecks(rec, checks);
}

TEST(SurveyRecordsTest, InitStationAndSetupRec)
{
    const TStationRec station = InitialisedFromGarbage(&InitStationRec);
    const std::vector<TCheck<TStationRec>> stationChecks = {
        {"first value 0", [](const TStationRec& r) { return r.Short1 == 0; }},
        {"longitude, latitude 0", [](const TStationRec& r) { return r.Longitude == 0.0 && r.Latitude == 0.0; }},
        {"station point zero", [](const TStationRec& r) { return IsZeroPoint(r.StationPoint); }},
        {"optional values not valid", [](const TStationRec& r) {
             return AllNotValid(r.Heights5) && AllNotValid(r.Opts12) && AllNotValid(r.Opts13);
         }},
        {"values 0", [](const TStationRec& r) { return r.Long6 == 0 && r.Short7 == 0; }},
        {"texts empty", [](const TStationRec& r) {
             return r.StationName.Empty() && r.PointName.Empty() && r.Code.Empty() && r.Description.Empty();
         }},
    };
    ExpectChecks(station, stationChecks);

    // A setup record's names and text are filled with blanks, while a station's texts are empty.
    const TSetupRec setup = InitialisedFromGarbage(&InitSetupRec);
    const std::vector<TCheck<TSetupRec>> setupChecks = {
        {"optional values not valid", [](const TSetupRec& r) { return AllNotValid(r.Opts1) && AllNotValid(r.Opts4); }},
        {"names blank-filled", [](const TSetupRec& r) { return IsBlankFilled(r.PointName) && IsBlankFilled(r.Code); }},
        {"value 0", [](const TSetupRec& r) { return r.Long5 == 0; }},
        {"text blank-filled", [](const TSetupRec& r) { return IsBlankFilled(r.Text6); }},
    };
    ExpectChecks(setup, setupChecks);
}

TEST(SurveyRecordsTest, SpecialCodesInitialiseAndTrim)
{
    // The expected codes in table order, without the blanks the initialiser pads them with.
    const char* const bare[kSpecialCodeCount] = {
        ".",   "ST",  "MED", "END", "JPP", "JNP", "REC", "CR",  "CL",  "JPN", "JPC",
        "JPX", "NJ",  "STA", "ENA", "STC", "ENC", "OFF", "LOF", "VOF", "SOF", "89",
        "98",  "99",  "97",  "96",  "90",  "91",  "93",  "94",  "95",
    };
    TSpecialCodes codes = InitialisedFromGarbage(&InitSpecialCodes);
    EXPECT_EQ(codes.Flag, 0);
    for (int i = 0; i < kSpecialCodeCount; ++i)
        EXPECT_EQ(codes.Codes[i].Str(), (std::string(bare[i]) + "     ").substr(0, 5)) << "code " << i;

    // Trimming takes the padding off again, leaving exactly the bare codes.
    TrimSpecialCodes(codes);
    for (int i = 0; i < kSpecialCodeCount; ++i)
        EXPECT_EQ(codes.Codes[i].Str(), bare[i]) << "code " << i;

    // Blanks at both ends go; an empty first code becomes one blank, other empty codes stay empty.
    codes.Codes[0] = "     ";
    codes.Codes[1] = " JP  ";
    codes.Codes[2] = "";
    TrimSpecialCodes(codes);
    EXPECT_EQ(codes.Codes[0].Str(), " ");
    EXPECT_EQ(codes.Codes[1].Str(), "JP");
    EXPECT_EQ(codes.Codes[2].Str(), "");
}

TEST(SurveyRecordsTest, TrimBlanks)
{
    // Blanks and tabs go at both ends, while the blank between A and B stays; text that is all
    // blanks, or empty, gives an empty result.
    EXPECT_EQ(TrimBlanks("  A B \t"), "A B");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

}  // namespace
}  // namespace pelmora
