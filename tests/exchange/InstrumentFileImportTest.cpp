// Instrument files read through the import wizard's own path (ImportInstrumentFile): a file that is
// not of the chosen format is found out within its first lines, its rows are not kept and the user's
// tables stay as they were; work and memory stay bounded however large the file.

#include "exchange/InstrumentFileImport.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pelmora {
namespace {

// Data format 12: fields separated by blanks, one observation a line, with the reader's texts.
std::vector<ovs::TMessageEntry> BlankFieldFormat()
{
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_MESSAGES_DIR "/0019-recorder-file.txt"), entries, errors);
    EXPECT_TRUE(errors.isEmpty());
    entries.push_back({10, 1, QStringLiteral("012 %1 12 01 1 0 *.txt").arg(QStringLiteral("Campi a spazi"), -35), {}});
    return entries;
}

class InstrumentFileImportTest : public ::testing::Test
{
protected:
    InstrumentFileImportTest()
    {
        mRecorders[kActiveRecorder].FormatId = 12;
        TFieldBookRec measure;
        InitFieldBookRec(measure);
        measure.PointName = "M0";
        mTables.FieldBook().Add(measure);
    }

    test::TTempFolder mFolder;
    test::TInstalledMessages mMessages{BlankFieldFormat()};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
    TRecorderArray mRecorders{};
};

// A large text that is no recorder file: read as blank-separated fields, every line of it would be an
// observation of words that are no numbers, and the field book would grow with the file. The read
// stops within its first lines, keeps none of its rows and says the file is not of the format.
TEST_F(InstrumentFileImportTest, ALargeFileOfAnotherKindIsRefusedAndTheTablesStay)
{
    std::string text;
    for (int i = 0; i < 60000; ++i)
        text += "Il rilievo della giornata comprende le misure prese sul confine nord del lotto\r\n";
    const QString file = mFolder.Write(QStringLiteral("relazione.txt"), QByteArray::fromStdString(text));
    int measures = -1;
    int points = -1;
    int heard = 0;
    EXPECT_FALSE(ImportInstrumentFile(file, mRecorders, true, measures, points, [&heard](bool) { ++heard; }));
    EXPECT_EQ(measures + points, 0);
    EXPECT_LE(heard, 10000) << "the read stopped within the first lines";
    ASSERT_EQ(mTables.FieldBook().Count(), 1);
    EXPECT_EQ(mTables.FieldBook().Row(0).PointName.View(), "M0");
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Il file non sembra nel formato dati scelto"))) << mNotices.AllTexts();
}

// A file whose lines give no row at all is no success either, and changes nothing.
TEST_F(InstrumentFileImportTest, AFileThatGivesNoRowChangesNothing)
{
    const QString file = mFolder.Write(QStringLiteral("vuoto.txt"), "titolo\r\n\r\naltro\r\n");
    int measures = -1;
    int points = -1;
    EXPECT_FALSE(ImportInstrumentFile(file, mRecorders, true, measures, points));
    EXPECT_EQ(measures + points, 0);
    ASSERT_EQ(mTables.FieldBook().Count(), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("nessuna misura e nessun punto"))) << mNotices.AllTexts();
}

// A file that cannot be read (gone since it was chosen, or a folder) is told with the reason in the
// program's language, and the tables stay as they were.
TEST_F(InstrumentFileImportTest, AFileThatCannotBeReadIsToldWhy)
{
    const struct
    {
        const char* Name;
        QString Path;
        const char* Reason;
    } cases[] = {
        {"a file that is not there", mFolder.FilePath(QStringLiteral("sparito.gsi")), "file o cartella inesistente"},
        {"a folder", mFolder.Path(), "è una cartella"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        int measures = -1;
        int points = -1;
        EXPECT_FALSE(ImportInstrumentFile(c.Path, mRecorders, true, measures, points));
        EXPECT_EQ(measures + points, 0);
        ASSERT_EQ(mTables.FieldBook().Count(), 1);
        ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1) << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Reason))) << mNotices.AllTexts();
        EXPECT_FALSE(mNotices.AnyContains(QStringLiteral("Unknown error"))) << mNotices.AllTexts();
    }
}


// ---- Text of another kind read with formats that take almost any line ----

// Formats whose lines take almost any text: cards, keywords, comma-separated fields, blocks of ten
// lines, lines led by a record character and comma-separated coordinates.
constexpr int kTolerantFormatTypes[] = {2, 3, 16, 24, 27, 31};

std::vector<ovs::TMessageEntry> TolerantFormats()
{
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_MESSAGES_DIR "/0019-recorder-file.txt"), entries, errors);
    EXPECT_TRUE(errors.isEmpty());
    int index = 1;
    for (const int formatType : kTolerantFormatTypes)
        entries.push_back({10, index++,
                           QStringLiteral("%1 %2 %3 00 1 0 *.txt")
                               .arg(formatType, 3, 10, QLatin1Char('0'))
                               .arg(QStringLiteral("Prova"), -35)
                               .arg(formatType, 2, 10, QLatin1Char('0')),
                           {}});
    return entries;
}

// Random bytes written as base64 in lines of 76 characters, as a mail program or a tool would.
QByteArray Base64Text(int lines, std::mt19937& random)
{
    QByteArray bytes(lines * 57, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    const QByteArray text = bytes.toBase64();
    QByteArray result;
    for (qsizetype at = 0; at < text.size(); at += 76)
        result += text.mid(at, 76) + "\r\n";
    return result;
}

// Lines of letters, digits, blanks and punctuation of random length.
QByteArray RandomText(int lines, std::mt19937& random)
{
    static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.;:-_=+/|\t";
    QByteArray result;
    for (int line = 0; line < lines; ++line) {
        const auto length = 5 + random() % 86;
        for (unsigned i = 0; i < length; ++i)
            result += kCharacters[random() % (sizeof(kCharacters) - 1)];
        result += "\r\n";
    }
    return result;
}

class TextOfAnotherKindTest : public ::testing::Test
{
protected:
    TextOfAnotherKindTest() { mTables.Coord().Add(test::CoordRow("P0", "", 1, 2, std::nullopt)); }

    test::TTempFolder mFolder;
    test::TInstalledMessages mMessages{TolerantFormats()};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

// Whatever rows its lines happen to fill, a text whose lines mostly give no sound row (a row with a
// point name and a value, from lines read whole) is refused, within its first lines when it is long,
// at its end when it is short; the user's tables stay as they were.
TEST_F(TextOfAnotherKindTest, RandomAndBase64TextIsRefusedAndTheTablesStay)
{
    std::mt19937 random(20240611);
    const struct
    {
        const char* Name;
        QByteArray Text;
    } texts[] = {
        {"base64, 3000 lines", Base64Text(3000, random)},
        {"base64, 30000 lines", Base64Text(30000, random)},
        {"random text, 3000 lines", RandomText(3000, random)},
        {"random text, 30000 lines", RandomText(30000, random)},
    };
    for (const auto& text : texts) {
        const QString file = mFolder.Write(QStringLiteral("testo.txt"), text.Text);
        for (const int formatType : kTolerantFormatTypes) {
            SCOPED_TRACE(std::string(text.Name) + ", format type " + std::to_string(formatType));
            mNotices.Clear();
            TRecorderArray recorders{};
            recorders[kActiveRecorder].FormatId = formatType;
            int measures = -1;
            int points = -1;
            int heard = 0;
            EXPECT_FALSE(ImportInstrumentFile(file, recorders, true, measures, points, [&heard](bool) { ++heard; }));
            EXPECT_EQ(measures + points, 0);
            EXPECT_LE(heard, 10000) << "the rows gathered before the refusal stay few";
            ASSERT_EQ(mTables.Coord().Count(), 1);
            EXPECT_EQ(mTables.FieldBook().Count(), 0);
            ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1) << mNotices.AllTexts();
            EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Il file non sembra nel formato dati scelto")) ||
                        mNotices.AnyContains(QStringLiteral("nessuna misura e nessun punto")))
                << mNotices.AllTexts();
        }
    }
}

// A file of sound rows is not refused for a few values that do not read: they are told, the rows stay.
TEST_F(TextOfAnotherKindTest, AFileOfSoundRowsWithSomeOddValuesIsKept)
{
    QByteArray text;
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("%1,%2.5,%3.25,10\r\n").arg(i).arg(1000 + i).arg(2000 + i).toLatin1();
    for (int i = 201; i <= 215; ++i)
        text += QStringLiteral("%1,1x,2,10\r\n").arg(i).toLatin1();
    TRecorderArray recorders{};
    recorders[kActiveRecorder].FormatId = 31;
    int measures = -1;
    int points = -1;
    EXPECT_TRUE(ImportInstrumentFile(mFolder.Write(QStringLiteral("punti.txt"), text), recorders, true, measures,
                                     points));
    EXPECT_EQ(points, 200);
    EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << mNotices.AllTexts();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Valori non memorizzati in 15 righe"))) << mNotices.AllTexts();
}

}  // namespace
}  // namespace pelmora
