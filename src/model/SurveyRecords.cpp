/*
 * Sets the defaults of each survey record, building them from the smaller initialisers for
 * optional values, points and graphic attributes, and gives the special codes their padded and
 * trimmed forms. A short-string field is either emptied by assigning an empty text (length 0, all
 * bytes zero) or filled with blanks to its capacity, depending on the field. The field-book
 * default is built once and then copied into every record handed in.
 */
#include "model/SurveyRecords.h"

#include <cstring>
#include <string>

namespace pelmora {

namespace {

// The text as Capacity blanks.
template <int Capacity>
void FillBlanks(TShortString<Capacity>& text)
{
    // Unlike assigning an empty text, this leaves a full-length text: a TName becomes fifteen
    // blanks with Length 15, not an empty one.
    std::memset(text.Chars, ' ', Capacity);
    text.Length = Capacity;
}

template <std::size_t N>
void InitOptReals(std::array<TOptReal, N>& values)
{
    // Each element is reset through InitOptReal, so every value of the array ends not valid and 0.
    for (TOptReal& value : values)
        InitOptReal(value);
}

// Entry i is the default of TSpecialCodes::Codes[i]; the array's size is kSpecialCodeCount, so a
// list longer than the count does not compile.
constexpr std::array<std::string_view, kSpecialCodeCount> kDefaultSpecialCodes = {
    ".",   "ST",  "MED", "END", "JPP", "JNP", "REC", "CR",  "CL",  "JPN", "JPC",
    "JPX", "NJ",  "STA", "ENA", "STC", "ENC", "OFF", "LOF", "VOF", "SOF", "89",
    "98",  "99",  "97",  "96",  "90",  "91",  "93",  "94",  "95",
};

}  // namespace

void ClearPointXYZ(TPointXYZ& point)
{
    // Assigning a value-initialised point takes its fields from the default member initialisers:
    // X, Y and Z zero and HasZ false.
    point = TPointXYZ{};
}

void InitGraphAttr(TGraphAttr& attr)
{
    attr.Attr1 = 1;
    attr.Attr2 = -1;
    attr.Attr3 = -1;
    attr.Attr4 = -1;
    attr.Scale = 1.0f;
}

void InitCoordRec(TCoordRec& rec)
{
    InitGraphAttr(rec.GraphAttr);
    ClearPointXYZ(rec.Point);
    rec.Shorts3 = {0, 0};
    InitOptReal(rec.Opt4);
    rec.Flag5 = 1;
    rec.Long6 = 0;
    rec.Short7 = 1;
    rec.Short8 = 0;
    InitOptReal(rec.Opt9);
    // Assigning an empty text zeroes the length and every character byte, so the record's image is
    // the same whatever the field held before.
    rec.StationName = "";
    rec.Name11 = "";
    rec.PointName = "";
    rec.Code = "";
    rec.Short14 = -1;
    rec.Short15 = 0;
    rec.Longs16 = {0, 0};
    rec.Short17 = 0;
    // Both arrays of ten are filled, so all twenty values of item 18 start at 32767.
    for (auto& values : rec.Shorts18)
        values.fill(32767);
    rec.Shorts19 = {0, 0};
    rec.Long20 = 0;
    rec.Real21 = 0.0;
    rec.Long22 = 0;
    rec.Description = "";
    rec.Text25 = "";
    InitOptReals(rec.Opts26);
    rec.Reals27 = {0.0, 0.0};
}

// Every row of a read starts from this record: a copy of a record made once costs less than setting
// its fields one by one.
void InitFieldBookRec(TFieldBookRec& rec)
{
    // The static is built on the first call only, and its initialisation is thread-safe under the
    // language rules; every later call only copies it.
    static const TFieldBookRec kInitial = [] {
        TFieldBookRec initial;
        InitGraphAttr(initial.GraphAttr);
        ClearPointXYZ(initial.FirstPoint);
        ClearPointXYZ(initial.SecondPoint);
        initial.Flag4 = 0;
        initial.Long5 = 0;
        initial.Shorts6 = {0, 0, 0};
        initial.Kind = kOrdinaryMeasure;
        initial.StationName = "";
        initial.PointName = "";
        initial.Code = "";
        initial.Name11 = "";
        initial.Byte12 = 4;
        // The sixteen optional values of item 13, all set not valid and 0.
        for (TOptReal* value : {&initial.InstrumentHeight, &initial.Hz, &initial.V, &initial.HorizDist,
                                &initial.SlopeDist, &initial.HeightDiff, &initial.TargetHeight, &initial.Opt13_8,
                                &initial.Opt13_9, &initial.Opt13_10, &initial.TargetZ, &initial.Opt13_12,
                                &initial.Opt13_13, &initial.Opt13_14, &initial.Opt13_15, &initial.SlopeDist2})
            InitOptReal(*value);
        initial.Description = "";
        initial.Text15 = "";
        return initial;
    }();
    // Every field is listed in the lambda, so the copy sets the whole record, including Byte12 at
    // 4 where the type's own default is 0.
    rec = kInitial;
}

void InitCodeRec(TCodeRec& rec)
{
    rec.Short1 = 0;
    FillBlanks(rec.Code);
    FillBlanks(rec.Description);
    rec.Shorts4 = {-1, 0, 1, -1};
    rec.Real5 = 2.0;
    rec.Short6 = 0;
    rec.Byte7 = 1;
    rec.Shorts8 = {0, -1, -1, 0, 0, -1, 0};
    rec.Long9 = 0;
    rec.Text10 = "";
    rec.Shorts11 = {0, 1};
    rec.Singles12 = {1.0f, 1.0f};
    rec.Byte13 = 1;
    rec.Shorts14 = {0, -1, 0};
    rec.Single15 = 1.0f;
}

void InitStationRec(TStationRec& rec)
{
    rec.Short1 = 0;
    rec.Longitude = 0.0;
    rec.Latitude = 0.0;
    ClearPointXYZ(rec.StationPoint);
    InitOptReals(rec.Heights5);
    rec.Long6 = 0;
    rec.Short7 = 0;
    rec.StationName = "";
    rec.PointName = "";
    rec.Code = "";
    rec.Description = "";
    InitOptReals(rec.Opts12);
    InitOptReals(rec.Opts13);
}

void InitSetupRec(TSetupRec& rec)
{
    InitOptReals(rec.Opts1);
    FillBlanks(rec.PointName);
    FillBlanks(rec.Code);
    InitOptReals(rec.Opts4);
    rec.Long5 = 0;
    FillBlanks(rec.Text6);
}

void InitSpecialCodes(TSpecialCodes& codes)
{
    codes.Flag = 0;
    // Each default has at most five characters, so default plus five blanks always reaches the
    // capacity and every code ends with Length 5, for example "MED" plus two blanks.
    for (int i = 0; i < kSpecialCodeCount; ++i)
        codes.Codes[i] = std::string(kDefaultSpecialCodes[i]) + "     ";  // cut to five on assignment
}

void TrimSpecialCodes(TSpecialCodes& codes)
{
    // TrimBlanks returns a view into the code's own characters; copying it into a std::string
    // first keeps Assign from copying the bytes onto themselves.
    for (auto& code : codes.Codes)
        code = std::string(TrimBlanks(code.View()));
    // After this, Codes[0] is never empty: at worst it has Length 1.
    if (codes.Codes[0].Empty())
        codes.Codes[0] = " ";
}

}  // namespace pelmora
