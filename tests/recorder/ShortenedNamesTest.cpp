// Names longer than the 15 characters the tables hold are cut to fit, whatever format gives them: the
// read goes on, and the user learns how many names were shortened, the first with its line, and, when
// two different names became one, which two.

#include "recorder/RegFile.h"

#include "support/RecordingNotifier.h"
#include "support/ShippedProgram.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::Trimmed;

struct TLongNameCase
{
    const char* Name;
    TFormatKind Format;
    QByteArray File;
    std::vector<std::string> Points;  // the names the coordinate table holds, in order
    const char* Shortened;            // the notice's sentence on the shortened names; null: none
    const char* Merged;               // its sentence on two names become one; null: none
};

// A GSI-16 point line of the name at 1000 + n, 2000 + n.
QByteArray Gsi16Point(int n, const char* name)
{
    // Builds one line from the name and n. For n = 1 and "P1" the fields are "0001",
    // "00000000000000P1", "0000000001001000" (1001 × 1000) and "0000000002001000": each is padded
    // on the left with '0' to its width. A name of 16 characters or more is not padded and not
    // cut. The cases expect such padded names back as written, e.g. "P1".
    return QStringLiteral("*11%1+%2 81..00+%3 82..00+%4 \r\n")
        .arg(n, 4, 10, QLatin1Char('0'))
        .arg(QLatin1String(name), 16, QLatin1Char('0'))
        .arg((1000 + n) * 1000, 16, 10, QLatin1Char('0'))
        .arg((2000 + n) * 1000, 16, 10, QLatin1Char('0'))
        .toLatin1();
}

TEST(ShortenedNamesTest, ReadsCutNamesToFifteenCharactersAndTellsTheUser)
{
    test::TShippedProgram program;
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    // The third case also shows that blanks around a name are dropped before it is measured: "
    // VERTICE-DI-CONFINE-7  " is cut. The fourth shows that "CONFINENORDOVES   " is not cut, and
    // no notice is given for it.
    const TLongNameCase cases[] = {
        {"GSI-16: two names that differ in their 16th character", {4, 0},
         Gsi16Point(1, "PUNTOLUNGO123456") + Gsi16Point(2, "PUNTOLUNGO123457"),
         {"PUNTOLUNGO12345", "PUNTOLUNGO12345"},
         "2 nomi più lunghi di 15 caratteri sono stati accorciati a 15 caratteri; il primo è alla riga 1: "
         "\"PUNTOLUNGO123456\" è diventato \"PUNTOLUNGO12345\".",
         "Attenzione: accorciati, nomi diversi sono diventati uguali: \"PUNTOLUNGO123456\" e \"PUNTOLUNGO123457\" "
         "(riga 2) sono ora entrambi \"PUNTOLUNGO12345\"."},
        {"GSI-16: one long name measured twice, a name of 15 characters", {4, 0},
         Gsi16Point(1, "P1") + Gsi16Point(2, "CONFINENORDOVEST") + Gsi16Point(3, "CONFINENORDOVEST") +
             Gsi16Point(4, "CONFINENORDOVES"),
         {"P1", "CONFINENORDOVES", "CONFINENORDOVES", "CONFINENORDOVES"},
         "1 nome più lungo di 15 caratteri è stato accorciato a 15 caratteri, alla riga 2: "
         "\"CONFINENORDOVEST\" è diventato \"CONFINENORDOVES\".",
         "\"CONFINENORDOVEST\" e \"CONFINENORDOVES\" (riga 4) sono ora entrambi \"CONFINENORDOVES\""},
        {"coordinate list: long names that stay different", {31, 0},
         "P1,1,2\r\nSPIGOLO-FABBRICATO-A,3,4\r\nSPIGOLO-FABBRICATO-B,5,6\r\nSPIGOLO-FABBR-C,7,8\r\n"
         "  VERTICE-DI-CONFINE-7  ,9,10\r\n",
         {"P1", "SPIGOLO-FABBRIC", "SPIGOLO-FABBRIC", "SPIGOLO-FABBR-C", "VERTICE-DI-CONF"},
         "3 nomi più lunghi di 15 caratteri sono stati accorciati a 15 caratteri; il primo è alla riga 2: "
         "\"SPIGOLO-FABBRICATO-A\" è diventato \"SPIGOLO-FABBRIC\".",
         "\"SPIGOLO-FABBRICATO-A\" e \"SPIGOLO-FABBRICATO-B\" (riga 3)"},
        {"coordinate list: a name of 15 characters with blanks behind it is not cut", {31, 0},
         "CONFINENORDOVES   ,1,2\r\nP2,3,4\r\n", {"CONFINENORDOVES", "P2"}, nullptr, nullptr},
        {"field-software exchange file: points of its [LOC] records", {47, 0},
         "[LOC],CAPOSALDO-PROVINCIALE-12,1,2,3,,,\r\n[LOC],CAPOSALDO-PROVINCIALE-13,4,5,6,,,\r\n",
         {"CAPOSALDO-PROVI", "CAPOSALDO-PROVI"},
         "2 nomi più lunghi di 15 caratteri sono stati accorciati a 15 caratteri; il primo è alla riga 1: "
         "\"CAPOSALDO-PROVINCIALE-12\" è diventato \"CAPOSALDO-PROVI\".",
         "(riga 2) sono ora entrambi \"CAPOSALDO-PROVI\""},
        {"pen-map: points of its NODES section", {48, 0},
         "NODES\r\nPUNTO-DI-CONFINE-12,0,0,1,1000,2000,100\r\nPUNTO-DI-CONFINE-13,0,0,1,1001,2001,101\r\n"
         "ENDNODES\r\n",
         {"PUNTO-DI-CONFIN", "PUNTO-DI-CONFIN"},
         "2 nomi più lunghi di 15 caratteri sono stati accorciati a 15 caratteri; il primo è alla riga 2: "
         "\"PUNTO-DI-CONFINE-12\" è diventato \"PUNTO-DI-CONFIN\".",
         "\"PUNTO-DI-CONFINE-12\" e \"PUNTO-DI-CONFINE-13\" (riga 3) sono ora entrambi \"PUNTO-DI-CONFIN\""},
        {"GPS survey: its points", {50, 0},
         "!BEGINSURVEY\r\nP1|1|2|3\r\nPUNTO-DI-CONFINE-12|1000|2000|100\r\nPUNTO-DI-CONFINE-13|1001|2001|101\r\n"
         "!ENDSURVEY\r\n",
         {"P1", "PUNTO-DI-CONFIN", "PUNTO-DI-CONFIN"},
         "2 nomi più lunghi di 15 caratteri sono stati accorciati a 15 caratteri; il primo è alla riga 3: "
         "\"PUNTO-DI-CONFINE-12\" è diventato \"PUNTO-DI-CONFIN\".",
         "\"PUNTO-DI-CONFINE-12\" e \"PUNTO-DI-CONFINE-13\" (riga 4) sono ora entrambi \"PUNTO-DI-CONFIN\""},
    };
    // The tables, folder and notifier outlive the loop, so the per-case state is reset at its top.
    for (const TLongNameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this the rows of earlier cases would precede this case's rows in the comparison.
        tables.Coord().Items.clear();
        notices.Clear();
        // Out-parameters of the read. Only its return value and the notices are checked here.
        int measures = 0;
        int points = 0;
        // An empty recorder array with the format passed explicitly. The notices are streamed so
        // that a failed read shows why.
        EXPECT_TRUE(ReadRecorderFile(folder.Write(QStringLiteral("names.txt"), c.File), {}, measures, points, c.Format))
            << notices.AllTexts();
        std::vector<std::string> read;
        // Trimmed drops whatever blanks the row's field keeps around the name, so the comparison
        // sees the name alone.
        for (int i = 0; i < tables.Coord().Count(); ++i)
            read.push_back(Trimmed(tables.Coord().Row(i).PointName.View()));
        EXPECT_EQ(read, c.Points);
        // A null Shortened means the read must raise no notice of any kind, not just none about
        // names.
        if (!c.Shortened) {
            EXPECT_TRUE(notices.Notices().empty()) << notices.AllTexts();
            continue;
        }
        // The shortened sentence and the merge sentence are expected in the same single notice,
        // not in two notices.
        ASSERT_EQ(notices.Notices().size(), 1u) << notices.AllTexts();
        EXPECT_EQ(notices.Notices().front().kind, TNoticeKind::Warning);
        EXPECT_TRUE(notices.AnyContains(QString::fromUtf8(c.Shortened))) << notices.AllTexts();
        // Checked both ways: the merge phrase must be absent when Merged is null, and present when
        // it is set. This holds even where Merged holds only a part of the sentence that omits
        // this phrase.
        EXPECT_EQ(notices.AnyContains(QStringLiteral("nomi diversi sono diventati uguali")), c.Merged != nullptr)
            << notices.AllTexts();
        if (c.Merged) {
            EXPECT_TRUE(notices.AnyContains(QString::fromUtf8(c.Merged))) << notices.AllTexts();
        }
    }
}

// Only the names of rows that reached a table are counted: a title line taken for a station that no
// row keeps, a reference or a point left out for want of a position are not. Every name that became one
// with another is counted, not only the first pair.
TEST(ShortenedNamesTest, OnlyNamesOfStoredRowsCountAndEveryMergeIsCounted)
{
    // The cases do not look at the coordinate table, so unlike the first test it is not cleared
    // between cases.
    test::TShippedProgram program;
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    // The first case's title lines exceed 15 characters yet must raise nothing. The fourth shows
    // that a station of an observation record is counted. The last two show that the merge total
    // counts every merged name: 3 for four names cut alike, and 2 for two pairs.
    const struct
    {
        const char* Name;
        TFormatKind Format;
        QByteArray File;
        const char* Told;  // the names' notice, or a part of it; null: names are not spoken of
    } cases[] = {
        {"title lines read as stations, then rows of short names", {16, 0},
         "Rilievo del fondo agricolo di Castelnuovo\r\nCommittente: Azienda agricola Rossi\r\n"
         "Strumento: stazione totale, operatore Bianchi\r\nS1,P1,100,99,25,1.5,1.3,PALO\r\n"
         "S1,P2,110,98,30,1.5,1.3,PALO\r\n",
         nullptr},
        {"a long station name of stored rows", {16, 0},
         "STAZIONE-PRINCIPALE-A,P1,100,99,25,1.5,1.3,PALO\r\nSTAZIONE-PRINCIPALE-A,P2,110,98,30,1.5,1.3,PALO\r\n",
         "1 nome più lungo di 15 caratteri è stato accorciato a 15 caratteri, alla riga 1: "
         "\"STAZIONE-PRINCIPALE-A\" è diventato \"STAZIONE-PRINCI\"."},
        {"exchange file: a reference and a point without a position", {47, 0},
         "[REF],RIFERIMENTO-PRINCIPALE,100\r\n[LOC],PUNTO-SENZA-POSIZIONE,,,5,,\r\n[LOC],P2,1,2,3,,\r\n", nullptr},
        {"exchange file: the station of an observation", {47, 0},
         "[TPS],STAZIONE-PRINCIPALE-A,1.5,P1,PALO,100,99,25,1.3,\r\n",
         "1 nome più lungo di 15 caratteri è stato accorciato a 15 caratteri, alla riga 1: "
         "\"STAZIONE-PRINCIPALE-A\""},
        {"four names that became one", {4, 0},
         Gsi16Point(1, "PUNTOLUNGO123456") + Gsi16Point(2, "PUNTOLUNGO123457") + Gsi16Point(3, "PUNTOLUNGO123458") +
             Gsi16Point(4, "PUNTOLUNGO123459"),
         "(riga 2) sono ora entrambi \"PUNTOLUNGO12345\". In tutto, 3 nomi sono diventati uguali a un altro nome "
         "del file."},
        {"two pairs", {4, 0},
         Gsi16Point(1, "CONFINE-NORD-001") + Gsi16Point(2, "CONFINE-NORD-002") + Gsi16Point(3, "CONFINE-SUD-0001") +
             Gsi16Point(4, "CONFINE-SUD-0002"),
         "(riga 2) sono ora entrambi \"CONFINE-NORD-00\". In tutto, 2 nomi sono diventati uguali a un altro nome del "
         "file."},
    };
    // Each case writes its own file and reads it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        notices.Clear();
        int measures = 0;
        int points = 0;
        EXPECT_TRUE(ReadRecorderFile(folder.Write(QStringLiteral("names.txt"), c.File), {}, measures, points, c.Format))
            << notices.AllTexts();
        // A read that stored nothing would also give no notice, so this keeps the null cases from
        // passing vacuously.
        EXPECT_GT(measures + points, 0);
        // "accorciat" matches both "accorciato" and "accorciati", so a null Told forbids any
        // notice on shortened names at all.
        EXPECT_EQ(notices.AnyContains(QStringLiteral("accorciat")), c.Told != nullptr) << notices.AllTexts();
        if (c.Told) {
            EXPECT_TRUE(notices.AnyContains(QString::fromUtf8(c.Told))) << notices.AllTexts();
        }
    }
}

// The names of stations count as names: a station of the field book named beyond 15 characters is
// told as any other.
TEST(ShortenedNamesTest, StationNamesAreCountedToo)
{
    // The installed tables hold the field book checked below.
    test::TShippedProgram program;
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    // Keyword lines: a station, then a point observed from it.
    const QByteArray file = "ST STAZIONE-PRINCIPALE-A\r\nPN 12\r\nAZ 100.0000\r\nZN 100.0000\r\nDT 10.000\r\n";
    int measures = 0;
    int points = 0;
    // The format is passed explicitly, as in the other tests.
    EXPECT_TRUE(ReadRecorderFile(folder.Write(QStringLiteral("job.txt"), file), {}, measures, points, TFormatKind{3, 0}))
        << notices.AllTexts();
    // One field-book row: the station with its single observation.
    ASSERT_EQ(tables.FieldBook().Count(), 1) << notices.AllTexts();
    // The station name is cut to its first 15 characters, like point names.
    EXPECT_EQ(Trimmed(tables.FieldBook().Row(0).StationName.View()), "STAZIONE-PRINCI");
    // Exactly one notice, for the station alone: "PN 12" is short and adds nothing.
    ASSERT_EQ(notices.Notices().size(), 1u) << notices.AllTexts();
    EXPECT_TRUE(notices.AnyContains(QStringLiteral("1 nome più lungo di 15 caratteri è stato accorciato a 15 "
                                                   "caratteri, alla riga 1: \"STAZIONE-PRINCIPALE-A\"")))
        << notices.AllTexts();
}

}  // namespace
}  // namespace pelmora
