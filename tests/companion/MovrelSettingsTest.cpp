/*
 * Checks that CMovrelSettings writes every stored value to an ini file and reads it back, and that
 * the serial mapping functions turn the dialog's texts into a device control block, a line setup
 * and a status text that agree. Most tests start from EveryValueChanged, so a member that is
 * dropped on save or load differs from its default and fails the equality. Each test works in its
 * own TTempFolder. Load returns false and fills a problem text for a damaged file; Save returns
 * false with an error text and must leave the earlier file readable. The serial port tests list
 * device names found in a folder and open a socat pseudo-terminal, so socat must be installed.
 */
#include "companion/MovrelSettings.h"
#include "companion/SerialPorts.h"
#include "companion/SerialSettingsMapping.h"
#include "companion/SurveyFields.h"
#include "support/FullFileSystem.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <chrono>
#include <thread>

namespace movrel {
namespace {

using namespace std::chrono_literals;

// A value different from its default in every member, so a value that is not stored shows up.
CMovrelSettings EveryValueChanged()
{
    // Every member is given a value that differs from the one a default-built CMovrelSettings
    // holds, so a member that Save or Load drops makes the comparison fail.
    CMovrelSettings s;
    s.Comm = {"/dev/ttyUSB0", "ZEM", "4800", "7", "Even", "2", {}};
    // The counter starts at 100 and rises by one per member, so DcbLength gets 100, BaudRate 101
    // and so on; no two ints share a value, and a pair of swapped keys shows up as a mismatch.
    int next = 100;
    for (int* member : {&s.Comm.Block.DcbLength, &s.Comm.Block.BaudRate, &s.Comm.Block.Binary,
                        &s.Comm.Block.ParityCheck, &s.Comm.Block.OutxCtsFlow, &s.Comm.Block.OutxDsrFlow,
                        &s.Comm.Block.DtrControl, &s.Comm.Block.DsrSensitivity, &s.Comm.Block.TxContinueOnXoff,
                        &s.Comm.Block.OutX, &s.Comm.Block.InX, &s.Comm.Block.ErrorReplace, &s.Comm.Block.Null,
                        &s.Comm.Block.RtsControl, &s.Comm.Block.AbortOnError, &s.Comm.Block.XonLim,
                        &s.Comm.Block.XoffLim, &s.Comm.Block.ByteSize, &s.Comm.Block.Parity,
                        &s.Comm.Block.StopBits, &s.Comm.Block.XonChar, &s.Comm.Block.XoffChar,
                        &s.Comm.Block.ErrorChar, &s.Comm.Block.EofChar, &s.Comm.Block.EvtChar,
                        &s.DefaultFileTypeSend, &s.DefaultFileTypeReceive, &s.DefaultFileTypeFrom,
                        &s.DefaultFileTypeTo, &s.CsvImport.InvertXY, &s.CsvImport.CvsType, &s.UserDefaultType})
        *member = next++;
    s.CsvImport.SepSign = ";";
    // A comma, a semicolon, an equals sign and a non-ASCII letter all have to survive the ini
    // quoting.
    s.LastFolder = QStringLiteral("/home/geometra/rilievi, via Sàrca; = 2");
    s.DxfOut = {1, 1, 0.1, -2.5, 1e-7, 123456.789012345, -0.0001, 3.0, 4, 5, 6};
    for (std::size_t n = 0; n < kUserFormatCount; ++n) {
        TUserFormat& format = s.UserFormats[n];
        // The header holds a CR LF pair and the ini separators, so a multi-line value must be
        // escaped and restored unchanged.
        format.HeaderText = QStringLiteral("Job %1\r\nsecond line, with comma = and ; too").arg(n);
        for (std::size_t i = 0; i < kUserFieldCount; ++i) {
            // Each field gets its own Pos, so a shifted index between fields is caught; the name
            // holds a literal backslash.
            format.Station.Fields[i] = {QStringLiteral("s\\t%1").arg(i), int(i + 1), "8.3"};
            format.Point.Fields[i] = {QStringLiteral("p%1 ").arg(n), int(40 - i), "-10"};
        }
        // This is a backslash followed by n, two characters, not a newline; it must not be turned
        // into a line break on load.
        format.Station.EndString = "\\n";
        format.Point.EndString = QStringLiteral("end%1").arg(n);
    }
    for (std::size_t i = 0; i < kUserFieldCount; ++i)
        s.FieldNames[i] = QStringLiteral("Nome %1 è").arg(i);
    return s;
}

// A missing file is not an error, and Load resets every member to its default rather than keeping
// what the object held before; starting from EveryValueChanged proves the reset.
TEST(MovrelSettingsTest, DefaultsWithoutAFile)
{
    const pelmora::test::TTempFolder folder;
    CMovrelSettings loaded = EveryValueChanged();
    EXPECT_TRUE(loaded.Load(folder.FilePath("Movrel.ini")));
    EXPECT_EQ(loaded, CMovrelSettings{});

    EXPECT_EQ(loaded.Comm.DeviceType, "JVQ-520/K-180(JVQ)/K-580(WQN)");
    EXPECT_EQ(SettingsText(loaded.Comm.Block), "9600 8N1, flowcontrol: None");
    EXPECT_EQ(loaded.DxfOut.CodeTextSize, 2);
    EXPECT_EQ(loaded.UserFormats[2].Point.Fields[37].Pos, -1);
    EXPECT_EQ(SurveyFields().size(), kUserFieldCount);
    // The settings live in a folder of their own under the user's config location.
    EXPECT_TRUE(MovrelSettingsPath().endsWith("VOSKARKALVIX/Movrel.ini")) << MovrelSettingsPath().toStdString();
}

TEST(MovrelSettingsTest, EveryValueSurvivesARoundTripUnderAnyLocale)
{
    for (const QLocale& locale : {pelmora::test::kPointLocale, pelmora::test::kCommaLocale}) {
        SCOPED_TRACE(locale.name().toStdString());
        const pelmora::test::TScopedDefaultLocale scoped(locale);
        const pelmora::test::TTempFolder folder;
        const QString path = folder.FilePath("Movrel.ini");
        const CMovrelSettings saved = EveryValueChanged();
        QString error;
        ASSERT_TRUE(saved.Save(path, &error)) << error.toStdString();
        // Save must leave exactly one file in the folder, so no temporary file may outlast a
        // successful save.
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"Movrel.ini"}) << "a temporary file is left";

        CMovrelSettings loaded;
        EXPECT_TRUE(loaded.Load(path));
        EXPECT_EQ(loaded, saved);
        // Read through QSettings directly, the stored text must use a point and keep all fifteen
        // significant digits under either locale.
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("DXFout/HeightY").toString(), "123456.789012345");
    }
}

// Each setting keeps its own key: the parity text goes to Parity, the block's parity code to
// ParityCode, the parity check flag to fParity, the error replace flag to fErrorChar and the error
// character to ErrorChar. With default settings both BoudRate and BaudRate hold 9600.
TEST(MovrelSettingsTest, KeysThatOnceSharedANameAreSeparate)
{
    const pelmora::test::TTempFolder folder;
    const QString path = folder.FilePath("Movrel.ini");
    CMovrelSettings saved;
    saved.Comm.ParityText = "Odd";
    saved.Comm.Block.ParityCheck = 1;
    saved.Comm.Block.Parity = 2;
    saved.Comm.Block.ErrorReplace = 1;
    saved.Comm.Block.ErrorChar = 63;
    ASSERT_TRUE(saved.Save(path));

    const QSettings file(path, QSettings::IniFormat);
    const struct
    {
        const char* Key;
        const char* Value;
    } rows[] = {{"CommSettings/Parity", "Odd"},     {"CommSettings/fParity", "1"},
                {"CommSettings/ParityCode", "2"},   {"CommSettings/fErrorChar", "1"},
                {"CommSettings/ErrorChar", "63"},   {"CommSettings/BoudRate", "9600"},
                {"CommSettings/BaudRate", "9600"}};
    for (const auto& row : rows)
        EXPECT_EQ(file.value(row.Key).toString(), row.Value) << row.Key;

    CMovrelSettings loaded;
    // The result of Load is not checked here; only the communication values are compared.
    loaded.Load(path);
    EXPECT_EQ(loaded.Comm, saved.Comm);
}

// Each row goes text to code, code back to the dialog's text, texts through ApplyChoice into the
// block, and block to line parity. Matching is by exact text, so "odd" in lower case and the empty
// text fall through to Even, code 2, like any text that is not listed.
TEST(MovrelSettingsTest, ParityTextsMapBothWaysThroughOneTable)
{
    const struct
    {
        const char* Text;
        int Code;
        const char* TextOfCode;
        pelmora::TSerialParity Line;
    } rows[] = {{"None", 0, "None", pelmora::TSerialParity::None}, {"0", 0, "None", pelmora::TSerialParity::None},
                {"Odd", 1, "Odd", pelmora::TSerialParity::Odd},    {"1", 1, "Odd", pelmora::TSerialParity::Odd},
                {"Even", 2, "Even", pelmora::TSerialParity::Even}, {"2", 2, "Even", pelmora::TSerialParity::Even},
                {"odd", 2, "Even", pelmora::TSerialParity::Even},  {"", 2, "Even", pelmora::TSerialParity::Even}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(ParityCodeOfText(row.Text), row.Code);
        EXPECT_EQ(ParityTextOfCode(row.Code), row.TextOfCode);
        TDeviceControl block;
        ApplyChoice({"9600", "8", row.Text, "1"}, block);
        EXPECT_EQ(block.Parity, row.Code);
        // The parity check flag is set for every nonzero parity code and cleared for code 0.
        EXPECT_EQ(block.ParityCheck, row.Code != 0 ? 1 : 0);
        EXPECT_EQ(LineSettingsOf(block, "/dev/x").Parity, row.Line);
    }
}

// One stop bit is stored as code 0 and two as code 2, while the line gets the plain count 1 or 2.
// The last row shows the fallbacks for texts that are not offered: "19200" gives 9600, "6" data
// bits give 8, "x" parity gives Even and "1.5" stop bits give code 2, two stop bits on the line.
// The fourth row shows that parity text "1" means Odd.
TEST(MovrelSettingsTest, ChoicesMapToTheBlockTheLineAndTheStatusText)
{
    const struct
    {
        TCommChoice Choice;
        int Baud;
        int DataBits;
        int StopBitsCode;
        int LineStopBits;
        const char* Text;
    } rows[] = {
        {{"1200", "7", "Odd", "1"}, 1200, 7, 0, 1, "1200 7O1, flowcontrol: None"},
        {{"2400", "8", "None", "2"}, 2400, 8, 2, 2, "2400 8N2, flowcontrol: None"},
        {{"4800", "7", "Even", "2"}, 4800, 7, 2, 2, "4800 7E2, flowcontrol: None"},
        {{"9600", "8", "1", "1"}, 9600, 8, 0, 1, "9600 8O1, flowcontrol: None"},
        {{"19200", "6", "x", "1.5"}, 9600, 8, 2, 2, "9600 8E2, flowcontrol: None"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Text);
        TDeviceControl block;
        ApplyChoice(row.Choice, block);
        EXPECT_EQ(block.BaudRate, row.Baud);
        EXPECT_EQ(block.ByteSize, row.DataBits);
        EXPECT_EQ(block.StopBits, row.StopBitsCode);
        EXPECT_EQ(SettingsText(block), row.Text);
        const pelmora::TSerialSettings line = LineSettingsOf(block, "/dev/ttyS0");
        EXPECT_EQ(line.Device, "/dev/ttyS0");
        EXPECT_EQ(line.Baud, row.Baud);
        EXPECT_EQ(line.DataBits, row.DataBits);
        EXPECT_EQ(line.StopBits, row.LineStopBits);
    }
}

// OutX and InX both set classify as XonXoff, CTS flow with RtsControl 2 as Hardware, all zero as
// None, and OutX alone as Mixed, whose status text ends with nothing after "flowcontrol: ". The
// line's three flags follow their own block fields whatever the classification.
TEST(MovrelSettingsTest, FlowControlOfTheBlock)
{
    const struct
    {
        const char* Name;
        int OutX, InX, Cts, Rts;
        TFlowControl Flow;
        const char* Suffix;
    } rows[] = {{"xon/xoff", 1, 1, 0, 0, TFlowControl::XonXoff, "flowcontrol: Xon/Xoff"},
                {"hardware", 0, 0, 1, 2, TFlowControl::Hardware, "flowcontrol: Hardware"},
                {"none", 0, 0, 0, 0, TFlowControl::None, "flowcontrol: None"},
                {"send side only", 1, 0, 0, 0, TFlowControl::Mixed, "flowcontrol: "}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TDeviceControl block;
        block.OutX = row.OutX;
        block.InX = row.InX;
        block.OutxCtsFlow = row.Cts;
        block.RtsControl = row.Rts;
        EXPECT_EQ(FlowControlOf(block), row.Flow);
        EXPECT_TRUE(SettingsText(block).endsWith(row.Suffix)) << SettingsText(block).toStdString();
        const pelmora::TSerialSettings line = LineSettingsOf(block, "/dev/x");
        EXPECT_EQ(line.XonXoffTransmit, row.OutX != 0);
        EXPECT_EQ(line.XonXoffReceive, row.InX != 0);
        EXPECT_EQ(line.RtsCtsFlow, row.Cts != 0);
    }
}

// A stored block may hold mark or space parity, which the dialog does not offer: the status line
// names them and the line is set up with them.
TEST(MovrelSettingsTest, StoredParityReachesTheStatusAndTheLine)
{
    // Codes 3 and 4 show as M and S in the status and set mark and space parity on the line, yet
    // ParityTextOfCode gives "None" for them. Code 7, which has no meaning here, counts as no
    // parity everywhere.
    const struct
    {
        int Code;
        const char* Text;  // in the status line
        pelmora::TSerialParity Line;
        const char* DialogText;
    } rows[] = {{0, "9600 8N1", pelmora::TSerialParity::None, "None"},
                {1, "9600 8O1", pelmora::TSerialParity::Odd, "Odd"},
                {2, "9600 8E1", pelmora::TSerialParity::Even, "Even"},
                {3, "9600 8M1", pelmora::TSerialParity::Mark, "None"},
                {4, "9600 8S1", pelmora::TSerialParity::Space, "None"},
                {7, "9600 8N1", pelmora::TSerialParity::None, "None"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Code);
        TDeviceControl block;
        block.Parity = row.Code;
        EXPECT_TRUE(SettingsText(block).startsWith(row.Text)) << SettingsText(block).toStdString();
        EXPECT_EQ(LineSettingsOf(block, "/dev/x").Parity, row.Line);
        EXPECT_EQ(ParityTextOfCode(row.Code), row.DialogText);
    }
    // Any text outside the dialog's own list, including a known parity name or the digit of a
    // stored code, maps to code 2.
    EXPECT_EQ(ParityCodeOfText("Mark"), 2) << "texts the dialog does not offer are even parity";
    EXPECT_EQ(ParityCodeOfText("3"), 2);
}

// The chosen texts saved and loaded give the same block, and so the same line, after a restart.
TEST(MovrelSettingsTest, ThePortAfterARestartIsExactlyAsChosen)
{
    const pelmora::test::TTempFolder folder;
    const QString path = folder.FilePath("Movrel.ini");
    // The same path is saved over in every round, so each Save must replace the previous file
    // completely.
    for (const char* parity : {"None", "Odd", "1", "Even"}) {
        SCOPED_TRACE(parity);
        CMovrelSettings chosen;
        chosen.Comm.ParityText = parity;
        // The block is built from the default texts plus the parity under test, so the stored
        // texts and the stored block agree before the restart.
        ApplyChoice({chosen.Comm.BaudText, chosen.Comm.DataBitText, parity, chosen.Comm.StopBitText},
                    chosen.Comm.Block);
        ASSERT_TRUE(chosen.Save(path));
        CMovrelSettings restarted;
        restarted.Load(path);
        EXPECT_EQ(restarted.Comm.Block, chosen.Comm.Block);
        EXPECT_EQ(LineSettingsOf(restarted.Comm.Block, "/dev/x").Parity,
                  LineSettingsOf(chosen.Comm.Block, "/dev/x").Parity);
    }
}

// A damaged file gives the defaults for what it does not hold readably, and says so: the program tells
// the user at start (it read such a file in part without a word).
TEST(MovrelSettingsTest, DamagedFileGivesDefaultsAndSaysSo)
{
    const pelmora::test::TTempFolder folder;
    const struct
    {
        const char* Name;
        QByteArray Contents;
        const char* Problem;  // %1: the file's path
    } rows[] = {
        {"binary noise", QByteArray("\x00\xff\x01[[[\n=\x00\x80\r\n\xfe", 14),
         "The settings file %1 is damaged (3 lines hold no setting; the first is line 1): the settings that could be "
         "read are kept, all others are the defaults."},
        {"unreadable numbers", "[CommSettings]\nBaudRate=fast\nByteSize=\nXonLim=99999999999999\n"
                               "[DXFout]\nCodeX=1,5\nCodeTextSize=2.5\n",
         "The settings file %1 holds 5 values that could not be read (the first: CommSettings/BaudRate): they keep "
         "their defaults."},
        {"one unreadable number", "[DXFout]\nCodeX=x\n",
         "The settings file %1 holds a value that could not be read, DXFout/CodeX: it keeps its default."},
        {"keys outside their section", "BaudRate=4800\n[DXFout]]]\n=\n==\n[]\nCodeX=7\n",
         "The settings file %1 is damaged (4 lines hold no setting; the first is line 2): the settings that could be "
         "read are kept, all others are the defaults."},
        {"a line of text among the settings", "[DXFout]\nthis is no setting\n",
         "The settings file %1 is damaged (line 2 holds no setting): the settings that could be read are kept, all "
         "others are the defaults."},
        {"huge value", "[UsrHeader0]\nHeaderText=" + QByteArray(1 << 20, 'x') + "\n", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString path = folder.Write(QStringLiteral("%1.ini").arg(row.Name), row.Contents);
        CMovrelSettings loaded = EveryValueChanged();
        QString problem;
        // An empty problem string in the row means the file must load as sound.
        EXPECT_EQ(loaded.Load(path, &problem), *row.Problem == '\0');
        EXPECT_EQ(problem.toStdString(), *row.Problem ? QString::fromLatin1(row.Problem).arg(path).toStdString() : "");
        CMovrelSettings expected;
        // Whether a huge header text is kept is left open; whatever was read is copied into the
        // expected value, and every other member must be the default.
        expected.UserFormats[0].HeaderText = loaded.UserFormats[0].HeaderText;  // whatever was readable
        EXPECT_EQ(loaded.Comm, expected.Comm);
        EXPECT_EQ(loaded.DxfOut, expected.DxfOut);
        EXPECT_EQ(loaded, expected);

        // Saving over a damaged file must succeed, and loading the result must then report no
        // problem and give every value back.
        const CMovrelSettings saved = EveryValueChanged();
        QString error;
        EXPECT_TRUE(saved.Save(path, &error)) << "saving over the damaged file: " << error.toStdString();
        EXPECT_TRUE(loaded.Load(path, &problem)) << problem.toStdString();
        EXPECT_EQ(loaded, saved);
    }
}

// A settings file an editor saved with a byte-order mark reads whole: the mark is not part of its first
// section's name.
TEST(MovrelSettingsTest, AByteOrderMarkIsPartOfNoSection)
{
    const pelmora::test::TTempFolder folder;
    const CMovrelSettings saved = EveryValueChanged();
    const QString path = folder.FilePath(QStringLiteral("Movrel.ini"));
    ASSERT_TRUE(saved.Save(path));
    // The three bytes are the UTF-8 byte-order mark, placed in front of a file that Save itself
    // wrote.
    const QString marked = folder.Write(QStringLiteral("marked.ini"), "\xEF\xBB\xBF" + folder.Read(QStringLiteral("Movrel.ini")));
    CMovrelSettings loaded;
    QString problem;
    EXPECT_TRUE(loaded.Load(marked, &problem)) << problem.toStdString();
    EXPECT_EQ(loaded, saved);
}

// The test is skipped where the small full file system cannot be mounted. The first save fills the
// file; once the disk is full, a second save fails with the system's error text, and the earlier
// file still loads whole, so Save may not cut the old file short before the new one is fully
// written.
TEST(MovrelSettingsTest, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    pelmora::test::TFullFileSystem disk;
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    const QString path = disk.FilePath(QStringLiteral("Movrel.ini"));
    const CMovrelSettings saved = EveryValueChanged();
    ASSERT_TRUE(saved.Save(path));
    disk.Fill();
    QString error;
    EXPECT_FALSE(CMovrelSettings{}.Save(path, &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("No space left on device"))) << error.toStdString();
    CMovrelSettings loaded;
    EXPECT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded, saved);
}

// A path under a plain file cannot be created, and the error text must name the settings file.
TEST(MovrelSettingsTest, FailedSaveIsReported)
{
    const pelmora::test::TTempFolder folder;
    const QString notAFolder = folder.Write("plain-file", "x");
    QString error;
    EXPECT_FALSE(CMovrelSettings{}.Save(notAFolder + "/Movrel.ini", &error));
    EXPECT_TRUE(error.contains("Movrel.ini")) << error.toStdString();
}

// Only names of the form tty, then letters, then digits, are kept; tty0, null and ttyprintk are
// left out. The digits compare as numbers, so ttyS2 comes before ttyS10. A missing folder gives an
// empty list.
TEST(SerialPortsTest, SerialDevicesOfAFolderAreListedInNaturalOrder)
{
    const pelmora::test::TTempFolder folder;
    for (const char* name : {"ttyS10", "ttyS2", "ttyUSB0", "ttyACM1", "tty0", "null", "ttyprintk"})
        folder.Write(name, {});
    const QStringList expected = {folder.FilePath("ttyACM1"), folder.FilePath("ttyS2"), folder.FilePath("ttyS10"),
                                  folder.FilePath("ttyUSB0")};
    EXPECT_EQ(SerialDevicesInFolder(folder.Path()), expected);
    EXPECT_TRUE(SerialDevicesInFolder(folder.FilePath("missing")).isEmpty());

    // On this machine's own ports the only check is that no port appears twice.
    const QStringList ports = AvailableSerialPorts();
    EXPECT_EQ(ports.size(), QSet<QString>(ports.begin(), ports.end()).size()) << "a port is listed twice";
}

TEST(SerialPortsTest, OpeningAMissingDeviceFails)
{
    const pelmora::test::TTempFolder folder;
    QString error;
    EXPECT_FALSE(CanOpenSerialPort(folder.FilePath("ttyUSB9"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// socat links two connected pseudo-terminals to the names a and b in the folder. The loop waits up
// to five seconds for the link a to appear before the port is opened.
TEST(SerialPortsTest, APseudoTerminalOpens)
{
    const QString socatProgram = QStandardPaths::findExecutable("socat");
    ASSERT_FALSE(socatProgram.isEmpty()) << "socat is missing; the serial port tests need it";
    const pelmora::test::TTempFolder folder;
    const QString end = folder.FilePath("a");
    QProcess socat;
    socat.setProcessChannelMode(QProcess::MergedChannels);
    socat.start(socatProgram, {"pty,raw,echo=0,link=" + end, "pty,raw,echo=0,link=" + folder.FilePath("b")});
    ASSERT_TRUE(socat.waitForStarted()) << socat.errorString().toStdString();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!QFileInfo::exists(end) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);

    QString error;
    EXPECT_TRUE(CanOpenSerialPort(end, &error)) << error.toStdString();
    // A second open of the same port must also succeed; its message points at the first call
    // leaving the port open.
    EXPECT_TRUE(CanOpenSerialPort(end, &error)) << "the first test left the port open: " << error.toStdString();

    // socat is killed and waited for, so no process outlives the test.
    socat.kill();
    socat.waitForFinished();
}

}  // namespace
}  // namespace movrel
