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

// ---- Files as surveyors keep them, read with the shipped data formats ----

std::vector<ovs::TMessageEntry> ShippedFormats()
{
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    for (const char* file : {"/0010-data-formats.txt", "/0019-recorder-file.txt"})
        ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_MESSAGES_DIR) + QLatin1String(file), entries, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    return entries;
}

// Ids of the shipped data-format table.
constexpr int kGsi8 = 1;
constexpr int kGsi16 = 2;
constexpr int kEltaCards = 4;
constexpr int kCoordinateList = 8;

class KeptFilesTest : public ::testing::Test
{
protected:
    bool Import(const char* file, int formatId, int& measures, int& points)
    {
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        return ImportInstrumentFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/") + QLatin1String(file), recorders, true,
                                    measures, points);
    }

    test::TInstalledMessages mMessages{ShippedFormats()};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

// A row is sound when it names its point and gives its position or its measure: a value beside them
// that does not read, title lines before the points, a point the instrument numbered 0 and a value the
// instrument wrote as dashes (no value) do not make a file "not of the chosen format".
TEST_F(KeptFilesTest, FilesOfSoundRowsAreReadWhole)
{
    const struct
    {
        const char* Name;
        const char* File;
        int FormatId;
        int Measures;
        int Points;
        const char* Warning;  // what the user is told, nullptr for nothing at all
    } cases[] = {
        {"a 2-D GSI-16 job whose heights are dashes", "gsi/gsi16_2d_job_heights_dashed.gsi", kGsi16, 0, 48, nullptr},
        {"a comma-separated list with 19 title lines", "coordlists/comma_list_19_title_lines.txt", kCoordinateList, 0,
         2, "Valori non memorizzati in 18 righe; la prima è la riga 1"},
        {"a GSI-8 job of observations of point 0", "gsi/gsi8_observations_point_0.gsi", kGsi8, 20, 0,
         "20 righe del punto numero 0, memorizzate senza nome del punto; la prima viene dalla riga 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        int measures = -1;
        int points = -1;
        EXPECT_TRUE(Import(c.File, c.FormatId, measures, points)) << mNotices.AllTexts();
        EXPECT_EQ(measures, c.Measures);
        EXPECT_EQ(points, c.Points);
        EXPECT_EQ(mTables.FieldBook().Count(), c.Measures);
        EXPECT_EQ(mTables.Coord().Count(), c.Points);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 0) << mNotices.AllTexts();
        if (!c.Warning) {
            EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
            continue;
        }
        ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Warning))) << mNotices.AllTexts();
    }
}

// What the rows of those files hold: no height made of the dashes, the points after the title, the
// observations of point 0 stored without a name.
TEST_F(KeptFilesTest, TheRowsOfThoseFilesHoldWhatTheFileGives)
{
    int measures = 0;
    int points = 0;
    ASSERT_TRUE(Import("gsi/gsi16_2d_job_heights_dashed.gsi", kGsi16, measures, points));
    ASSERT_EQ(mTables.Coord().Count(), 48);
    for (int i = 0; i < mTables.Coord().Count(); ++i) {
        const TCoordRec& row = mTables.Coord().Row(i);
        EXPECT_EQ(TrimBlanks(row.PointName.View()), std::to_string(101 + i));
        EXPECT_FALSE(row.Point.HasZ) << "row " << i;
    }
    EXPECT_DOUBLE_EQ(mTables.Coord().Row(0).Point.X, 1562.445);
    EXPECT_DOUBLE_EQ(mTables.Coord().Row(0).Point.Y, 5051.772);

    ASSERT_TRUE(Import("coordlists/comma_list_19_title_lines.txt", kCoordinateList, measures, points));
    ASSERT_EQ(mTables.Coord().Count(), 2);
    const TCoordRec& first = mTables.Coord().Row(0);
    EXPECT_EQ(TrimBlanks(first.PointName.View()), "101");
    EXPECT_EQ(TrimBlanks(first.Code.View()), "PALO");
    EXPECT_DOUBLE_EQ(first.Point.X, 1520.315);
    EXPECT_DOUBLE_EQ(first.Point.Y, 5032.874);
    ASSERT_TRUE(first.Point.HasZ);
    EXPECT_DOUBLE_EQ(first.Point.Z, 101.25);

    ASSERT_TRUE(Import("gsi/gsi8_observations_point_0.gsi", kGsi8, measures, points));
    ASSERT_EQ(mTables.FieldBook().Count(), 20);
    const TFieldBookRec& measure = mTables.FieldBook().Row(0);
    EXPECT_EQ(TrimBlanks(measure.PointName.View()), "");
    ASSERT_TRUE(measure.Hz.Valid);
    EXPECT_NEAR(measure.Hz.Value, 384.55119, 1e-9);
    ASSERT_TRUE(measure.SlopeDist.Valid);
    EXPECT_NEAR(measure.SlopeDist.Value, 46.123, 1e-9);
}

// A file in which no row is sound is refused, however short: a few hundred bytes of binary data read
// as cards give one row of junk (names of binary bytes, no value that reads), and the tables stay.
TEST_F(KeptFilesTest, AFileWithoutASoundRowIsRefusedHoweverShort)
{
    mTables.Coord().Add(test::CoordRow("P0", "", 1, 2, std::nullopt));
    int measures = -1;
    int points = -1;
    EXPECT_FALSE(Import("cards/short_binary_one_junk_row.dat", kEltaCards, measures, points));
    EXPECT_EQ(measures + points, 0);
    EXPECT_EQ(mTables.FieldBook().Count(), 0);
    ASSERT_EQ(mTables.Coord().Count(), 1);
    ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1) << mNotices.AllTexts();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Il file non sembra nel formato dati scelto: nessuna delle sue")))
        << mNotices.AllTexts();
}

}  // namespace
}  // namespace pelmora
