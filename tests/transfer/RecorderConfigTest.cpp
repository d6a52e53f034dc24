/*
 * Tests the recorder configuration: reading serial defaults out of recorder table lines, the
 * recorder and data format choice lists built from the tables, and the configuration form that
 * loads the active recorder record of a settings area and saves choices back into it.
 * ExpectedDefaults states what each shipped recorder line must yield, and the parameterised tests
 * run it over every line index of the shipped recorder table. TConfigFixture gives each test its
 * own program and data folders, so every area built by NewArea starts from an empty configuration.
 * The form tests follow the same order: SetForm, then ChooseRecorder and ChooseFormat, then
 * SaveForm.
 */
#include "transfer/RecorderConfigForm.h"

#include "model/CaddArea.h"
#include "model/MessageTables.h"
#include "model/OvxFiles.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "transfer/DownloadProtocols.h"
#include "transfer/RecorderChoices.h"
#include "transfer/RecorderDefaults.h"
#include "transfer/UploadProtocols.h"
#include "transfer/ShippedTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// One line of text for failure messages; the four flags print as 0/1 digits side by side, so DTR
// and RTS on with XON/XOFF off shows as "flags 1100".
std::string Describe(const TRecorderSerialSettings& s)
{
    return std::to_string(s.Baud) + " parity " + std::to_string(s.Parity) + " " + std::to_string(s.DataBits) + "/" +
           std::to_string(s.StopBits) + " flags " + std::to_string(s.DtrDsr) + std::to_string(s.RtsCts) +
           std::to_string(s.XonXoffTransmit) + std::to_string(s.XonXoffReceive) + " xon " + std::to_string(s.XonChar) +
           " xoff " + std::to_string(s.XoffChar);
}

// The flags here (DTR and RTS on, XON/XOFF off, XON 17, XOFF 19) are the ones every shipped line
// carries, so only the framing varies between callers.
TRecorderSerialSettings Serial(int baud, std::uint8_t parity, int dataBits, int stopBits)
{
    TRecorderSerialSettings s;
    s.Baud = baud;
    s.Parity = parity;
    s.DataBits = dataBits;
    s.StopBits = stopBits;
    s.DtrDsr = true;
    s.RtsCts = true;
    s.XonXoffTransmit = false;
    s.XonXoffReceive = false;
    s.XonChar = 17;
    s.XoffChar = 19;
    return s;
}

// What the shipped recorder table says of each recorder: the default recorder and the handheld on a
// serial line run at 115200 baud, a set of recorders without parity, all others 9600 E 7 1; all with
// DTR and RTS and XON 17, XOFF 19.
TRecorderSerialSettings ExpectedDefaults(int id)
{
    static const std::set<int> fast = {kDefaultRecorderId, 92};
    static const std::set<int> withoutParity = {2, 91, 111, 112, 113, 114, 115, 116, 117, 118, 135, 136, 137, 138};
    // An id in neither set, including the -1 given for an unreadable id, falls through to 9600 E 7
    // 1.
    if (fast.count(id))
        return Serial(115200, kParityNone, 8, 1);
    if (withoutParity.count(id))
        return Serial(9600, kParityNone, 8, 1);
    return Serial(9600, kParityEven, 7, 1);
}

const std::vector<std::string>& RecorderTable()
{
    // Function-local statics read the shipped group once, on first use, and reuse it for every
    // test and for the instantiation's name generator.
    static const std::vector<std::string> table = test::ShippedGroup(kGroupRecorders);
    return table;
}

const std::vector<std::string>& FormatTable()
{
    static const std::vector<std::string> table = test::ShippedGroup(kGroupDataFormats);
    return table;
}

// A settings area of its own (program and data folders private to the test).
class TConfigFixture
{
protected:
    // NewArea builds its area on the base name "Pelmora" in this folder, next to the empty
    // Pelmora.OVS written here.
    TConfigFixture() { mProgram.Write(QStringLiteral("Pelmora.OVS"), {}); }

    TCaddArea NewArea() const { return TCaddArea(mProgram.FilePath(QStringLiteral("Pelmora"))); }

    test::TTempFolder mData;
    // Declared after mData so that mData exists when this member reads its path; swapping the two
    // declarations would hand the environment variable a path from an unconstructed folder.
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toLocal8Bit()};
    test::TTempFolder mProgram;
    test::TRecordingNotifier mNotices;
};

// ---- Every line of the shipped recorder table ----

class ShippedRecorderLine : public testing::TestWithParam<int>, protected TConfigFixture
{
protected:
    // at() throws if the parameter ever runs past the table, instead of reading beyond it.
    const std::string& Line() const { return RecorderTable().at(static_cast<std::size_t>(GetParam())); }
};

TEST_P(ShippedRecorderLine, SerialDefaultsReadAsTheTableSays)
{
    const std::string& line = Line();
    SCOPED_TRACE(line);
    std::string error;
    const auto defaults = SerialDefaultsOfLine(line, &error);
    ASSERT_TRUE(defaults) << error;
    // Columns 1 to 3 hold the id; an unreadable id gives -1.
    const int id = ColumnNumber(line, 1, 3).value_or(-1);
    EXPECT_EQ(*defaults, ExpectedDefaults(id)) << Describe(*defaults);

    // The strict reader of the table agrees column by column.
    const auto strict = ParseRecorderLine(line);
    ASSERT_TRUE(strict);
    EXPECT_EQ(defaults->Baud, strict->Baud);
    // The loose reader stores parity as the position of the letter in "NOE", so N is 0, O is 1 and
    // E is 2; a letter outside the three gives npos and the check fails.
    EXPECT_EQ(defaults->Parity, std::string_view("NOE").find(strict->Parity));
    EXPECT_EQ(defaults->DataBits, strict->DataBits);
    EXPECT_EQ(defaults->StopBits, strict->StopBits);
    EXPECT_EQ(defaults->DtrDsr, strict->DtrDsr);
    EXPECT_EQ(defaults->RtsCts, strict->RtsCts);
    EXPECT_EQ(defaults->XonXoffTransmit, strict->XonXoffTransmit);
    EXPECT_EQ(defaults->XonXoffReceive, strict->XonXoffReceive);
    EXPECT_EQ(defaults->XonChar, strict->XonChar);
    EXPECT_EQ(defaults->XoffChar, strict->XoffChar);
}

TEST_P(ShippedRecorderLine, ChoosingAndSavingStoresItInTheActiveRecord)
{
    const std::string& line = Line();
    SCOPED_TRACE(line);
    TCaddArea area = NewArea();
    TRecorderRec& active = area.RecorderArray[kActiveRecorder];
    active.RecorderId = 999;  // a recorder the table does not hold: none chosen at first
    active.FormatId = 4;
    active.ComPort = 3;
    active.Baud = 2400;
    active.Parity = kParityOdd;
    active.DataBits = 6;
    active.StopBits = 2;
    active.DtrDsr = 0;
    active.XonChar = 1;
    // Kept to prove that choosing a recorder replaces the odd settings set above.
    const TRecorderRec before = active;
    // Other records get marked bauds so the checks below show that saving writes only the active
    // record.
    area.RecorderArray[0].Baud = 600;
    area.RecorderArray[2].Baud = 1200;

    TRecorderConfigForm form;
    form.SetForm(area, RecorderTable(), FormatTable());
    // Id 999 matches no line, so no recorder is selected before the choice.
    ASSERT_EQ(form.RecorderIndex(), -1);
    ASSERT_EQ(form.Recorders().size(), RecorderTable().size());  // every shipped line is a Kalvix line
    ASSERT_TRUE(form.ChooseRecorder(GetParam()));
    ASSERT_TRUE(form.SaveForm(area));

    const auto strict = ParseRecorderLine(line);
    ASSERT_TRUE(strict);
    EXPECT_EQ(active.RecorderId, strict->Id);
    EXPECT_EQ(active.RecorderName, strict->Name);
    EXPECT_EQ(active.TransferEnabled, strict->TransferEnabled);
    EXPECT_EQ(active.RecorderFlag2, strict->RecorderFlag2);
    // The format is left as it was, by id 4, and its name is filled in from the format table.
    EXPECT_EQ(active.FormatId, 4);
    EXPECT_EQ(active.FormatName, "Kalvix Carte Elta");
    EXPECT_EQ(active.ComPort, 3);  // the line has no port
    // Every recorder, the first of the list too, stores the settings it showed.
    EXPECT_EQ(SerialSettingsOfRecord(active), ExpectedDefaults(strict->Id)) << Describe(SerialSettingsOfRecord(active));
    EXPECT_NE(SerialSettingsOfRecord(active), SerialSettingsOfRecord(before));
    EXPECT_EQ(area.RecorderArray[0].Baud, 600);
    EXPECT_EQ(area.RecorderArray[2].Baud, 1200);
    EXPECT_TRUE(mNotices.Notices().empty());
}

// Range excludes its end, so the parameters are exactly the valid line indexes; a line starting
// "001" names its test "recorder_001".
INSTANTIATE_TEST_SUITE_P(EveryLine, ShippedRecorderLine,
                         testing::Range(0, static_cast<int>(RecorderTable().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             return "recorder_" + std::string(LineColumns(RecorderTable()[info.param], 1, 3));
                         });

TEST(ShippedTables, AreThere)
{
    EXPECT_GE(RecorderTable().size(), 40u);
    EXPECT_GE(FormatTable().size(), 10u);
}

// Every protocol code the engine talks, in either direction, can be chosen in the recorder configuration.
TEST(ShippedTables, OfferEveryProtocolTheEngineTalks)
{
    std::set<int> offered;
    for (const TConfigChoice& choice : RecorderChoices(RecorderTable()))
        if (const auto line = ParseRecorderLine(choice.Line))
            offered.insert(line->Protocol);
    // Only codes 0 to 99 are checked; 46 counts as talked even though neither protocol finder
    // returns it.
    for (int protocol = 0; protocol < 100; ++protocol) {
        const bool talked = FindDownloadProtocol(protocol) || FindUploadProtocol(protocol) || protocol == 46;
        if (talked) {
            EXPECT_TRUE(offered.count(protocol)) << "protocol " << protocol;
        }
    }
}

// ---- Reading a recorder line ----

TEST(SerialDefaultsOfLine, ColumnsOutsideTheOfferedValuesFallBack)
{
    // Columns are 1-based: the rate sits in columns 51 to 55, parity in 57, data bits in 59, stop
    // bits in 61, the four flags in 63 to 66, XON in 68 to 70 and XOFF in 72 to 74.
    const std::string base = "001 Kalvix GSI registratore             02 00 1 0  9600 E 7 1 1100 017 019 *.gsi";
    struct TCase
    {
        const char* what;
        int column;
        const char* text;
        int baud;
        std::uint8_t parity;
        int dataBits;
        int stopBits;
        int xon;
    };
    // The fallbacks these rows pin down: a rate not offered gives 300, an unknown or lower-case
    // parity letter gives none, 9 data bits give 8, 3 stop bits give 1, and an XON above 255 is
    // clamped to 255.
    const TCase cases[] = {
        {"shipped line", 51, " 9600", 9600, kParityEven, 7, 1, 17},
        {"six-digit rate", 51, "115200", 115200, kParityEven, 7, 1, 17},
        {"rate left-aligned", 51, "1200 ", 1200, kParityEven, 7, 1, 17},
        {"rate not offered", 51, " 9601", 300, kParityEven, 7, 1, 17},
        {"rate not a number", 51, " fast", 300, kParityEven, 7, 1, 17},
        {"rate empty", 51, "     ", 300, kParityEven, 7, 1, 17},
        {"odd parity", 57, "O", 9600, kParityOdd, 7, 1, 17},
        {"no parity", 57, "N", 9600, kParityNone, 7, 1, 17},
        {"parity letter X", 57, "X", 9600, kParityNone, 7, 1, 17},
        {"lower-case parity", 57, "e", 9600, kParityNone, 7, 1, 17},
        {"5 data bits", 59, "5", 9600, kParityEven, 5, 1, 17},
        {"9 data bits", 59, "9", 9600, kParityEven, 8, 1, 17},
        {"2 stop bits", 61, "2", 9600, kParityEven, 7, 2, 17},
        {"3 stop bits", 61, "3", 9600, kParityEven, 7, 1, 17},
        {"XON above 255", 68, "300", 9600, kParityEven, 7, 1, 255},
        {"XON blank-padded", 68, " 19", 9600, kParityEven, 7, 1, 19},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string line = base;
        // The replacement is exactly as long as the text it overwrites, so every later column
        // keeps its position.
        line.replace(static_cast<std::size_t>(c.column - 1), std::string_view(c.text).size(), c.text);
        const auto settings = SerialDefaultsOfLine(line);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->Baud, c.baud);
        EXPECT_EQ(settings->Parity, c.parity);
        EXPECT_EQ(settings->DataBits, c.dataBits);
        EXPECT_EQ(settings->StopBits, c.stopBits);
        EXPECT_EQ(settings->XonChar, c.xon);
    }
}

TEST(SerialDefaultsOfLine, FlagOrCharacterColumnThatIsNoNumberGivesNothing)
{
    const std::string base = "001 Kalvix GSI registratore             02 00 1 0  9600 E 7 1 1100 017 019 *.gsi";
    struct TCase
    {
        int column;
        const char* text;
        const char* named;
    };
    // Unlike the serial columns, a flag or character column that does not read fails the whole
    // line, and the error must name that column.
    const TCase cases[] = {{63, "x", "DTR/DSR"},  {64, " ", "RTS/CTS"},   {65, "-", "Transmit"},
                           {66, "?", "Receive"},  {68, "abc", "Xon"},     {72, "   ", "Xoff"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.named);
        std::string line = base;
        line.replace(static_cast<std::size_t>(c.column - 1), std::string_view(c.text).size(), c.text);
        std::string error;
        EXPECT_FALSE(SerialDefaultsOfLine(line, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    std::string error;
    // Sixty characters end before the first flag column, 63.
    EXPECT_FALSE(SerialDefaultsOfLine(base.substr(0, 60), &error)) << "a line cut before its flags";
    EXPECT_FALSE(SerialDefaultsOfLine("", &error));
}

// ---- The two lists ----

TEST(RecorderChoices, KeepsTheKalvixLinesWithTheirIds)
{
    // Only lines that name Kalvix, with that exact case, and carry a numeric id are kept: rows 0,
    // 4 and 5. A blank-padded " 57" still reads as 57, and a line that stops after its name is
    // still listed.
    const std::vector<std::string> table = {
        "001 Kalvix GSI registratore             02 00 1 0  9600 E 7 1 1100 017 019 *.gsi",
        "002 Altro strumento                     02 00 1 0  9600 E 7 1 1100 017 019 *.gsi",
        "003 kalvix minuscolo                    02 00 1 0  9600 E 7 1 1100 017 019 *.gsi",
        "xx4 Kalvix senza id                     02 00 1 0  9600 E 7 1 1100 017 019 *.gsi",
        " 57 Kalvix GTS                          02 00 1 0  9600 E 7 1 1100 017 019 *.gsi",
        "058 Kalvix KindaloCE Plus"};
    const auto choices = RecorderChoices(table);
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].Id, 1);
    EXPECT_EQ(choices[0].Name, "Kalvix GSI registratore");
    EXPECT_EQ(choices[0].Line, table[0]);
    EXPECT_EQ(choices[1].Id, 57);
    EXPECT_EQ(choices[1].Name, "Kalvix GTS");
    EXPECT_EQ(choices[2].Name, "Kalvix KindaloCE Plus") << "recorder names keep the firm";
    EXPECT_EQ(ChoiceIndexOfId(choices, 57), 1);
    EXPECT_EQ(ChoiceIndexOfId(choices, 2), -1);
}

TEST(DataFormatChoices, KindaloCENamesLoseTheFirm)
{
    // In names containing KindaloCE, every separate word Kalvix is dropped, even a repeated one; a
    // name without KindaloCE, or with Kalvix fused into one word, stays whole.
    const std::vector<std::string> table = {
        "060 Kalvix KindaloCE Plus               46 00 1 1 *.kdl",
        "061 Kalvix GTS                          04 00 1 0 *.gsi",
        "062 Kalvix KindaloCE Kalvix Kalvix X    46 00 1 1 *.kdl",
        "063 KalvixKindaloCE                     46 00 1 1 *.kdl",
    };
    const auto choices = DataFormatChoices(table);
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0].Name, "KindaloCE Plus");
    EXPECT_EQ(choices[1].Name, "Kalvix GTS");
    EXPECT_EQ(choices[2].Name, "KindaloCE X");
    EXPECT_EQ(choices[3].Name, "KalvixKindaloCE");

    // The shipped table: every line is offered, the default format under its short name.
    const auto shipped = DataFormatChoices(FormatTable());
    EXPECT_EQ(shipped.size(), FormatTable().size());
    const int defaultFormat = ChoiceIndexOfId(shipped, kDefaultFormatId);
    ASSERT_GE(defaultFormat, 0);
    EXPECT_EQ(shipped[defaultFormat].Name, "Korvain KindaloCE");
}

// ---- The form ----

class RecorderConfigForm : public testing::Test, protected TConfigFixture
{
};

TEST_F(RecorderConfigForm, StoredValuesTheDialogDoesNotOfferReadAsItsDefaults)
{
    struct TCase
    {
        const char* what;
        std::int32_t baud;
        std::uint8_t parity, dataBits, stopBits, comPort;
        std::int32_t xon;
        TRecorderSerialSettings expected;
        int expectedPort;
    };
    // Out-of-range values come back as the form's defaults: rate 4321 gives 300, parity 3 gives
    // none, 4 data bits give 8, 0 stop bits give 1, ports 0 and 9 give 1 while 8 is kept, and XON
    // 256 and -5 are clamped to 255 and 0.
    const TCase cases[] = {
        {"offered values", 19200, kParityOdd, 5, 2, 8, 200, [] { auto s = Serial(19200, kParityOdd, 5, 2); s.XonChar = 200; return s; }(), 8},
        {"odd rate", 4321, kParityEven, 7, 1, 1, 17, Serial(300, kParityEven, 7, 1), 1},
        {"parity 3", 9600, 3, 8, 1, 2, 17, Serial(9600, kParityNone, 8, 1), 2},
        {"4 data bits, 0 stop bits", 9600, kParityNone, 4, 0, 1, 17, Serial(9600, kParityNone, 8, 1), 1},
        {"port 0, XON above 255", 9600, kParityNone, 8, 1, 0, 256, [] { auto s = Serial(9600, kParityNone, 8, 1); s.XonChar = 255; return s; }(), 1},
        {"port 9, XON below 0", 9600, kParityNone, 8, 1, 9, -5, [] { auto s = Serial(9600, kParityNone, 8, 1); s.XonChar = 0; return s; }(), 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TCaddArea area = NewArea();
        TRecorderRec& active = area.RecorderArray[kActiveRecorder];
        active.Baud = c.baud;
        active.Parity = c.parity;
        active.DataBits = c.dataBits;
        active.StopBits = c.stopBits;
        active.ComPort = c.comPort;
        active.XonChar = c.xon;
        TRecorderConfigForm form;
        form.SetForm(area, RecorderTable(), FormatTable());
        EXPECT_EQ(form.Serial, c.expected) << Describe(form.Serial);
        EXPECT_EQ(form.ComPort, c.expectedPort);
    }
}

TEST_F(RecorderConfigForm, NeverConfiguredProgramStartsWithTheDefaultRecorder)
{
    TCaddArea area = NewArea();
    SetDefaultRecorder(area);
    TRecorderConfigForm form;
    form.SetForm(area, RecorderTable(), FormatTable());
    ASSERT_GE(form.RecorderIndex(), 0);
    ASSERT_GE(form.FormatIndex(), 0);
    // The default record names exactly what its table lines show.
    const TRecorderRec& active = area.RecorderArray[kActiveRecorder];
    EXPECT_EQ(active.RecorderName, form.Recorders()[form.RecorderIndex()].Name);
    EXPECT_EQ(active.FormatName, form.Formats()[form.FormatIndex()].Name);
    // A default-constructed settings value is the default recorder's line, 115200 N 8 1, so the
    // two checks together tie the struct's defaults to the table.
    EXPECT_EQ(form.Serial, TRecorderSerialSettings{}) << Describe(form.Serial);
    EXPECT_EQ(form.Serial, ExpectedDefaults(kDefaultRecorderId));
    EXPECT_EQ(form.ComPort, 1);
    EXPECT_TRUE(form.CanSave());
}

TEST_F(RecorderConfigForm, NothingIsSavedWithoutBothChoices)
{
    struct TCase
    {
        const char* what;
        int recorder;
        int format;
    };
    // Index 999 lies beyond the recorder list and counts as no choice.
    const TCase cases[] = {{"no recorder", -1, 0}, {"no format", 1, -1}, {"neither", -1, -1}, {"recorder past the end", 999, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TCaddArea area = NewArea();
        // A marked id, so a refused save can be seen to leave the record untouched.
        area.RecorderArray[kActiveRecorder].RecorderId = 77;
        TRecorderConfigForm form;
        form.SetForm(area, RecorderTable(), FormatTable());
        form.ChooseRecorder(c.recorder);
        form.ChooseFormat(c.format);
        EXPECT_FALSE(form.CanSave());
        EXPECT_FALSE(form.SaveForm(area));
        EXPECT_EQ(area.RecorderArray[kActiveRecorder].RecorderId, 77);
    }
}

TEST_F(RecorderConfigForm, EditedSerialSettingsAndDeviceAreSaved)
{
    TCaddArea area = NewArea();
    TRecorderConfigForm form;
    form.SetForm(area, RecorderTable(), FormatTable());
    ASSERT_TRUE(form.ChooseRecorder(3));
    form.ChooseFormat(2);
    form.Serial = Serial(57600, kParityOdd, 6, 2);
    form.Serial.XonXoffReceive = true;
    form.Serial.XoffChar = 250;
    form.ComPort = 5;
    // The stored path is trimmed of its blanks, and port 1 keeps the area's default /dev/ttyS0.
    form.SetDevicePath(5, QStringLiteral(" /dev/ttyUSB1 "));
    ASSERT_TRUE(form.SaveForm(area));
    EXPECT_EQ(SerialSettingsOfRecord(area.RecorderArray[kActiveRecorder]), form.Serial);
    EXPECT_EQ(area.RecorderArray[kActiveRecorder].ComPort, 5);
    EXPECT_EQ(area.SerialDevicePath(5), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(area.SerialDevicePath(1), QStringLiteral("/dev/ttyS0"));
}

TEST_F(RecorderConfigForm, BadFlagColumnIsReportedAndNothingSaved)
{
    const std::vector<std::string> recorders = {
        "001 Kalvix primo                        02 00 1 0  9600 E 7 1 1100 017 019 *.gsi",
        "002 Kalvix flag rotto                   02 00 x 0  9600 E 7 1 1100 017 019 *.gsi",
        "003 Kalvix XON rotto                    02 00 1 0  9600 E 7 1 1100 0z7 019 *.gsi"};
    const std::vector<std::string> formats = {
        "001 Kalvix buono                        04 00 1 0 *.gsi",
        "002 Kalvix flag rotto                   04 00 1 ? *.gsi"};
    struct TCase
    {
        const char* what;
        int recorder;
        int format;
        bool chooseLoads;  // the recorder's serial defaults read
        bool saves;
    };
    // Recorder row 1 has a bad transfer flag in column 47, yet its serial columns read, so
    // choosing it loads them while saving fails. Row 2 has an unreadable XON, so the choice loads
    // nothing and the old 2400 stays, but the save still succeeds.
    const TCase cases[] = {{"recorder transfer flag", 1, 0, true, false},
                           {"format second flag", 0, 1, true, false},
                           {"recorder XON", 2, 0, false, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        mNotices.Clear();
        TCaddArea area = NewArea();
        area.RecorderArray[kActiveRecorder].Baud = 2400;
        TRecorderConfigForm form;
        form.SetForm(area, recorders, formats);
        EXPECT_EQ(form.ChooseRecorder(c.recorder), c.chooseLoads);
        EXPECT_EQ(form.Serial.Baud, c.chooseLoads ? 9600 : 2400) << "a line that does not read keeps the settings";
        form.ChooseFormat(c.format);
        EXPECT_EQ(form.SaveForm(area), c.saves);
        // Line ids run 001 to 003, so a saved row index n stores id n+1; a refused save leaves the
        // new area's 0.
        EXPECT_EQ(area.RecorderArray[kActiveRecorder].RecorderId, c.saves ? c.recorder + 1 : 0);
        // Notices are cleared at the start of each case, so each case has to raise exactly one
        // error of its own.
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    }
}

}  // namespace
}  // namespace pelmora
