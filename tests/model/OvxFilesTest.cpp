/*
 * Tests the reader of compiled message files. Each test writes a message source, compiles it to
 * bytes with the ovscompile writer, stores the bytes in a temporary folder and opens them with a
 * TOvxFiles reader whose notices go to a recording notifier. Open returns kOvxReady or kOvxFailed
 * and records a failure kind and text. Reads go by group and slot index, and give empty text for
 * anything absent or while no file is open. Some tests patch the index records of a compiled file
 * to show that damage is refused at open. The language tests read group 999 through the reader
 * installed in App().
 */
#include "model/OvxFiles.h"

#include "model/AppContext.h"
#include "ovscompile/MessageFileWriter.h"
#include "ovscompile/MessageSource.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <limits>
#include <optional>

namespace pelmora {
namespace {

using test::TRecordingNotifier;
using test::TTempFolder;

// Group -200 is the first index record; group 1 has a gap at index 3, a blank slot at 5, a text with
// blanks inside, in front and behind, and a tab before trailing blanks; group 2 is missing.
const QString kSampleSource = QStringLiteral(
    "-200,1,primo\n"
    "1,1,uno\n"
    "1,2,  due  con   spazi   \n"
    "1,4,quarto\n"
    "1,5,     \n"
    "1,6,tab\t  \n"
    "3,1,terzo gruppo\n");
constexpr int kSampleGroupCount = 3;

// The writer runs only when parsing found no errors. Any error fails the calling test, and the
// returned bytes are then empty.
QByteArray CompileMessages(const QString& source, const ovs::TMessageFileOptions& options = {})
{
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    ovs::ParseMessageSource(source, QStringLiteral("test.txt"), entries, errors);
    const QByteArray file = errors.isEmpty() ? ovs::WriteMessageFile(entries, options, errors) : QByteArray();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    return file;
}

class OvxFilesTest : public testing::Test
{
protected:
    std::int16_t OpenFile(const QString& name, const QByteArray& contents)
    {
        return reader.Open(folder.Write(name, contents));
    }
    std::int16_t OpenSample() { return OpenFile(QStringLiteral("Pelmora.OVS"), CompileMessages(kSampleSource)); }

    // Members are destroyed in reverse order, so the reader goes first and the temporary folder
    // last.
    TTempFolder folder;
    TRecordingNotifier notices;
    TOvxFiles reader;
};

TEST_F(OvxFilesTest, OpensReadyFileAndReadsGroupCount)
{
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(OpenSample(), kOvxReady);
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.GroupCount(), kSampleGroupCount);
    EXPECT_TRUE(notices.Notices().empty());

    // Close returns the reader to its never-opened state: no groups, and empty text for any read.
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GroupCount(), 0);
    EXPECT_EQ(reader.ReadText(1, 1), "");
}

TEST_F(OvxFilesTest, ReadTextReturnsTheSlotWithoutTrailingBlanks)
{
    ASSERT_EQ(OpenSample(), kOvxReady);
    struct Row
    {
        const char* name;
        int group;
        int index;
        const char* expected;
    };
    // Only trailing blanks are dropped. Leading and inner blanks stay, and a tab stops the
    // trimming, so the tab followed by two blanks comes back as tab\t. Any group or index with no
    // text, out of range in either direction up to the int limits, reads as empty.
    const Row rows[] = {
        {"first text", 1, 1, "uno"},
        {"inner and leading blanks kept", 1, 2, "  due  con   spazi"},
        {"gap index", 1, 3, ""},
        {"last text before the blank slot", 1, 4, "quarto"},
        {"blank slot", 1, 5, ""},
        {"tab before trailing blanks kept", 1, 6, "tab\t"},
        {"index 0", 1, 0, ""},
        {"negative index", 1, -1, ""},
        {"index above the slot count", 1, 7, ""},
        {"group -200 is the first index record", -200, 1, "primo"},
        {"group below -200", -201, 1, ""},
        {"missing group", 2, 1, ""},
        {"highest group", kSampleGroupCount, 1, "terzo gruppo"},
        {"group above the group count", kSampleGroupCount + 1, 1, ""},
        {"huge group", std::numeric_limits<int>::max(), 1, ""},
        {"lowest int group", std::numeric_limits<int>::min(), 1, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(reader.ReadText(row.group, row.index), row.expected) << row.name;
        // The output starts non-empty, so each row proves that GetText overwrites it even with an
        // empty text.
        std::string text = "previous";
        reader.GetText(row.group, row.index, text);
        EXPECT_EQ(text, row.expected) << row.name << " (GetText)";
    }
}

TEST_F(OvxFilesTest, ReadGroupListsEverySlotInOrder)
{
    ASSERT_EQ(OpenSample(), kOvxReady);
    std::vector<std::string> list{"left over"};
    int count = -1;
    // The list and count start stale to show that ReadGroup replaces them. Every slot up to the
    // highest index is listed, with gaps and blank slots as empty strings, so group 1 gives six
    // entries.
    reader.ReadGroup(1, count, list);
    const std::vector<std::string> expected{"uno", "  due  con   spazi", "", "quarto", "", "tab\t"};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(reader.ReadGroup(-200), std::vector<std::string>{"primo"});

    reader.ReadGroup(2, count, list);  // a missing group
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(count, 0);
}

TEST_F(OvxFilesTest, ReadGroupClearsTheListWithNoFileOpen)
{
    std::vector<std::string> list{"left over", "another"};
    int count = 5;
    reader.ReadGroup(1, count, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(reader.ReadText(1, 1), "");
}

TEST_F(OvxFilesTest, OldFormatAndOtherReleaseWarnButKeepReading)
{
    const QString oldFormat = QStringLiteral("File messaggi non aggiornato con 7.0");
    const QString otherRelease = QStringLiteral("File messaggi appartenente ad un'altra release");
    struct Row
    {
        const char* name;
        const char* fileName;
        char version;
        std::int32_t releaseStamp;
        bool expectOldFormat;
        bool expectOtherRelease;
    };
    // A format version below 7 warns, and a newer one does not. A release stamp other than
    // TOvxFiles::ReleaseStamp warns only when the extension is OVS, in either case. Each warning
    // is its own notice, no other notice appears, and the text still reads.
    const Row rows[] = {
        {"current file", "Pelmora.OVS", '7', TOvxFiles::ReleaseStamp, false, false},
        {"newer format", "Pelmora.OVS", '8', TOvxFiles::ReleaseStamp, false, false},
        {"old format", "Pelmora.OVS", '6', TOvxFiles::ReleaseStamp, true, false},
        {"other release", "Pelmora.OVS", '7', 171001, false, true},
        {"other release, lower-case extension", "Pelmora.ovs", '7', 171001, false, true},
        {"both", "Vecchio.OVS", '0', 0, true, true},
        {"other release, other extension", "Pelmora.MSG", '7', 171001, false, false},
        {"other release, no extension", "Pelmora", '7', 171001, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ovs::TMessageFileOptions options;
        options.FormatVersion = row.version;
        options.ReleaseStamp = row.releaseStamp;
        notices.Clear();
        EXPECT_EQ(OpenFile(QString::fromLatin1(row.fileName), CompileMessages(kSampleSource, options)), kOvxReady);
        EXPECT_EQ(notices.AnyContains(oldFormat), row.expectOldFormat);
        EXPECT_EQ(notices.AnyContains(otherRelease), row.expectOtherRelease);
        EXPECT_EQ(notices.Count(TNoticeKind::Warning), int(row.expectOldFormat) + int(row.expectOtherRelease));
        EXPECT_EQ(notices.Notices().size(), static_cast<std::size_t>(notices.Count(TNoticeKind::Warning)));
        EXPECT_EQ(reader.ReadText(1, 1), "uno");
    }
}

TEST_F(OvxFilesTest, MissingFileFailsSilentlyAndClosesThePreviousFile)
{
    ASSERT_EQ(OpenSample(), kOvxReady);
    // A missing file posts no notice, only the Missing kind, and the earlier file is closed.
    EXPECT_EQ(reader.Open(folder.FilePath(QStringLiteral("Assente.OVS"))), kOvxFailed);
    EXPECT_EQ(reader.LastOpenFailureKind(), TOvxOpenFailure::Missing);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GroupCount(), 0);
    EXPECT_EQ(reader.ReadText(1, 1), "");
    EXPECT_TRUE(notices.Notices().empty());
}

TEST_F(OvxFilesTest, FileTooShortForItsHeaderFailsWithOneError)
{
    const QByteArray sample = CompileMessages(kSampleSource);
    // Every size stops before the 90-byte header that IndexField assumes ends, so each open must
    // give exactly one error naming the file and saying more than its name.
    for (const int size : {0, 20, 85, 89}) {
        SCOPED_TRACE(size);
        notices.Clear();
        const QString fileName = folder.Write(QStringLiteral("Corto.OVS"), sample.left(size));
        EXPECT_EQ(reader.Open(fileName), kOvxFailed);
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_EQ(reader.GroupCount(), 0);
        ASSERT_EQ(notices.Notices().size(), 1u);
        const auto& notice = notices.Notices().front();
        EXPECT_EQ(notice.kind, TNoticeKind::Error);
        EXPECT_TRUE(notice.text.contains(fileName)) << notice.text.toStdString();
        EXPECT_FALSE(QString(notice.text).remove(fileName).trimmed().isEmpty()) << notice.text.toStdString();
        EXPECT_FALSE(reader.LastOpenFailure().isEmpty());
    }
}

TEST_F(OvxFilesTest, ReadyWordZeroLeavesTheReaderClosed)
{
    ovs::TMessageFileOptions options;
    // With the ready word cleared, the open fails without posting an error.
    options.Ready = false;
    EXPECT_EQ(OpenFile(QStringLiteral("Pelmora.OVS"), CompileMessages(kSampleSource, options)), kOvxFailed);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GroupCount(), 0);
    EXPECT_EQ(reader.ReadText(1, 1), "");
    EXPECT_EQ(notices.Count(TNoticeKind::Error), 0);
}

// Offset of a field of the index record of a group.
qsizetype IndexField(int group, int fieldOffset)
{
    // Index records of 24 bytes follow a 90-byte header, in order of group plus
    // TOvxFiles::GroupBias. The start is a 32-bit field at offset 0, and the slot count and slot
    // length are 16-bit fields at 4 and 6.
    return 90 + (group + TOvxFiles::GroupBias) * 24 + fieldOffset;
}

template <typename T>
void Patch(QByteArray& file, qsizetype offset, T value)
{
    // The fields are little-endian, so each patch is written that way whatever the host's byte
    // order.
    qToLittleEndian<T>(value, file.data() + offset);
}

// A file cut short or with an index record that points outside it is refused when it is opened, with
// one error that names the file and the damage: the program must not start with blank texts.
TEST_F(OvxFilesTest, DamagedOrCutFilesAreRefusedWhenOpened)
{
    const QByteArray sample = CompileMessages(kSampleSource);
    // This is the offset where group 3's record ends and the index stops; 24 bytes earlier is
    // group 3's record itself.
    const qsizetype indexEnd = IndexField(kSampleGroupCount + 1, 0);
    struct Row
    {
        const char* name;
        std::optional<std::int32_t> start;
        std::optional<std::int16_t> slotCount;
        std::optional<std::int16_t> slotLength;
        std::optional<qsizetype> cutTo;        // the file ends here
        std::optional<std::uint16_t> storedCount;  // the header's group count field
        const char* reason;                    // a part of the reason
    };
    // Rows that patch group 1's record expect gruppo 1. A cut inside the texts names the last
    // group, and a cut before the index ends names the index. The header count at offset 84 is
    // written XORed with 0x5AC3, as these rows do. 30000 groups would need an index past the end
    // of the file, and -300 lies below group -200.
    const Row rows[] = {
        {"huge slot count and length", {}, 32767, 32767, {}, {}, "gruppo 1"},
        {"start 0", 0, {}, {}, {}, {}, "gruppo 1"},
        {"start 1 lands on byte 0", 1, {}, {}, {}, {}, "gruppo 1"},
        {"start inside the index", static_cast<std::int32_t>(indexEnd - 24), {}, {}, {}, {}, "gruppo 1"},
        {"negative start", -5, {}, {}, {}, {}, "gruppo 1"},
        {"start beyond the end", static_cast<std::int32_t>(sample.size()) + 1000, 32767, {}, {}, {}, "gruppo 1"},
        {"largest start", std::numeric_limits<std::int32_t>::max(), 32767, 32767, {}, {}, "gruppo 1"},
        {"negative slot length", {}, {}, -1, {}, {}, "gruppo 1"},
        {"slot length 0", {}, {}, 0, {}, {}, "gruppo 1"},
        {"negative slot count", {}, -3, {}, {}, {}, "gruppo 1"},
        {"cut inside the last group's texts", {}, {}, {}, sample.size() - 1, {}, "gruppo 3"},
        {"cut inside the index", {}, {}, {}, indexEnd - 10, {}, "indice"},
        {"cut right after the header", {}, {}, {}, 90, {}, "indice"},
        {"group count beyond the file", {}, {}, {}, {}, 0x5AC3 ^ 30000, "indice"},
        {"group count below group -200", {}, {}, {}, {}, 0x5AC3 ^ static_cast<std::uint16_t>(-300), "gruppi"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Patches are applied before the truncation, so a patch never writes past the end of a
        // shortened buffer.
        QByteArray file = sample;
        if (row.start)
            Patch<std::int32_t>(file, IndexField(1, 0), *row.start);
        if (row.slotCount)
            Patch<std::int16_t>(file, IndexField(1, 4), *row.slotCount);
        if (row.slotLength)
            Patch<std::int16_t>(file, IndexField(1, 6), *row.slotLength);
        if (row.storedCount)
            Patch<std::uint16_t>(file, 84, *row.storedCount);
        if (row.cutTo)
            file.truncate(*row.cutTo);
        notices.Clear();
        const QString fileName = folder.Write(QStringLiteral("Danneggiato.OVS"), file);
        EXPECT_EQ(reader.Open(fileName), kOvxFailed);
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_EQ(reader.GroupCount(), 0);
        EXPECT_EQ(reader.ReadText(3, 1), "");
        EXPECT_EQ(reader.LastOpenFailureKind(), TOvxOpenFailure::Damaged);
        // The failure text holds the reason, and the single error notice repeats it together with
        // the file name.
        EXPECT_TRUE(reader.LastOpenFailure().contains(QLatin1String(row.reason))) << reader.LastOpenFailure().toStdString();
        ASSERT_EQ(notices.Notices().size(), 1u) << notices.AllTexts();
        EXPECT_EQ(notices.Notices().front().kind, TNoticeKind::Error);
        EXPECT_TRUE(notices.AnyContains(fileName)) << notices.AllTexts();
        EXPECT_TRUE(notices.AnyContains(reader.LastOpenFailure())) << notices.AllTexts();
    }
}

// Empty groups (no texts) may have any start; the shipped file and the sample open whole.
TEST_F(OvxFilesTest, EmptyGroupsAndWholeFilesOpen)
{
    QByteArray file = CompileMessages(kSampleSource);
    // Group 2 has no texts, so its start may hold anything, here the largest 32-bit value.
    Patch<std::int32_t>(file, IndexField(2, 0), std::numeric_limits<std::int32_t>::max());
    ASSERT_EQ(OpenFile(QStringLiteral("Pelmora.OVS"), file), kOvxReady);
    EXPECT_EQ(reader.ReadText(2, 1), "");
    EXPECT_EQ(reader.ReadText(3, 1), "terzo gruppo");
    // The file shipped in the runtime folder must open with no notice and a None failure kind.
    EXPECT_EQ(reader.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
    EXPECT_EQ(reader.LastOpenFailureKind(), TOvxOpenFailure::None);
    EXPECT_TRUE(notices.Notices().empty()) << notices.AllTexts();
}

// Points the program-wide reader at a test reader for the lifetime of the guard.
class TGlobalReader
{
public:
    // The destructor clears the pointer so that later tests, such as NoReaderMeansItalian, see no
    // reader. Copying is deleted so only one guard resets it.
    explicit TGlobalReader(TOvxFiles& reader) { App().OvxFiles = &reader; }
    ~TGlobalReader() { App().OvxFiles = nullptr; }
    TGlobalReader(const TGlobalReader&) = delete;
    TGlobalReader& operator=(const TGlobalReader&) = delete;
};

TEST_F(OvxFilesTest, LanguageNumberAndCharsetComeFromGroup999)
{
    struct Row
    {
        const char* languageText;
        int number;
        int charset;
    };
    // Text 2 of group 999 gives the language number. A number with no entry, such as 5, or text
    // that is not a number, gives charset 1, as with no reader; text that is not a number also
    // gives number 0.
    const Row rows[] = {
        {"0", 0, 1}, {"6", 6, 161}, {"7", 7, 238}, {"8", 8, 162}, {"9", 9, 204}, {"5", 5, 1}, {"greco", 0, 1},
    };
    TGlobalReader global(reader);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.languageText);
        const QString source = QStringLiteral("999,1,Lingua\n999,2,") + QLatin1String(row.languageText);
        ASSERT_EQ(OpenFile(QStringLiteral("Lingua.OVS"), CompileMessages(source)), kOvxReady);
        EXPECT_EQ(GetLanguageNumber(), row.number);
        EXPECT_EQ(GetLanguageCharset(), row.charset);
    }
}

// Qt's own texts and the dates follow the language the message file names, not the system's locale.
TEST(OvxFilesLanguage, LocaleFollowsTheNamedLanguageElseTheNumber)
{
    struct Row
    {
        const char* name;
        int number;
        QLocale::Language expected;  // AnyLanguage: the system's
    };
    // A name matches ignoring case and surrounding blanks, either in its own language or in
    // English. An empty or unknown name falls back to the number: 0 and 5 give Italian, and 7
    // gives the system's language.
    const Row rows[] = {
        {"Italiano", 0, QLocale::Italian},
        {"  ITALIANO ", 5, QLocale::Italian},
        {"Italian", 5, QLocale::Italian},
        {"Deutsch", 0, QLocale::German},
        {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", 0, QLocale::Greek},
        {"", 0, QLocale::Italian},
        {"sconosciuta", 0, QLocale::Italian},
        {"", 6, QLocale::Greek},
        {"", 8, QLocale::Turkish},
        {"", 9, QLocale::Russian},
        {"", 7, QLocale::AnyLanguage},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QLocale locale = LocaleForLanguage(QString::fromUtf8(row.name), row.number);
        EXPECT_EQ(locale.language(), row.expected == QLocale::AnyLanguage ? QLocale::system().language() : row.expected);
    }
    EXPECT_EQ(LocaleForLanguage(QStringLiteral("Italiano"), 0).territory(), QLocale::Italy);
}

// The name of text 1 wins over the number of text 2.
TEST_F(OvxFilesTest, LanguageLocaleIsReadFromGroup999)
{
    TGlobalReader global(reader);
    // A language named in text 1 wins over number 0; when text 1 names no language, number 9
    // decides.
    ASSERT_EQ(OpenFile(QStringLiteral("Lingua.OVS"), CompileMessages(QStringLiteral("999,1,Deutsch\n999,2,0"))), kOvxReady);
    EXPECT_EQ(GetLanguageLocale().language(), QLocale::German);
    ASSERT_EQ(OpenFile(QStringLiteral("Lingua.OVS"), CompileMessages(QStringLiteral("999,1,Lingua\n999,2,9"))), kOvxReady);
    EXPECT_EQ(GetLanguageLocale().language(), QLocale::Russian);
}

TEST(OvxFilesLanguage, NoReaderMeansItalian)
{
    ASSERT_EQ(App().OvxFiles, nullptr);
    EXPECT_EQ(GetLanguageNumber(), 0);
    EXPECT_EQ(GetLanguageCharset(), 1);
    EXPECT_EQ(GetLanguageLocale().language(), QLocale::Italian);
}

}  // namespace
}  // namespace pelmora
