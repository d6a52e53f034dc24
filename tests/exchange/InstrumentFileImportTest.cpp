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

}  // namespace
}  // namespace pelmora
