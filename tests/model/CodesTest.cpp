/*
 * Checks TCodes, which loads a text file of "code,description" lines into fixed-width rows, looks
 * descriptions up by code and writes the rows back. Each test builds the file in a fresh temporary
 * folder and constructs TCodes on it, since the constructor does the loading. It then checks the
 * rows, LoadResult and the notices a TRecordingNotifier catches. The later tests pin down that a
 * file TCodes could not read is never replaced by Save, and that Add and SetCode refuse text the
 * line format could not give back.
 */
#include "model/Codes.h"

#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

const QString kCodeFile = QStringLiteral("Codici.txt");

std::string Padded(const std::string& text, std::size_t width)
{
    // Blank-pads or cuts text to the exact width the record fields are compared at: Padded("AB",
    // 15) is "AB" followed by 13 blanks, and a 22-character code keeps only its first 15
    // characters.
    return (text + std::string(width, ' ')).substr(0, width);
}

TCodeRec Code(const std::string& code, const std::string& description)
{
    TCodeRec rec;
    // Starts from the defaults InitCodeRec sets, so the fields left alone read back as they would
    // on a freshly loaded row.
    InitCodeRec(rec);
    rec.Code = code;
    rec.Description = description;
    return rec;
}

struct TRow
{
    std::string code;
    std::string description;
};

void ExpectRows(const TCodes& codes, const std::vector<TRow>& rows)
{
    // ASSERT stops the test on a count mismatch, so the loop never reads past the end of rows.
    ASSERT_EQ(codes.Count(), static_cast<int>(rows.size()));
    for (int i = 0; i < codes.Count(); ++i) {
        // Str() returns the whole fixed-width field, so each expectation is padded to the
        // 15-character code width and the 70-character description width.
        EXPECT_EQ(codes.Row(i).Code.Str(), Padded(rows[i].code, 15)) << "row " << i;
        EXPECT_EQ(codes.Row(i).Description.Str(), Padded(rows[i].description, 70)) << "row " << i;
    }
}

TEST(CodesTest, MissingFileIsCreatedEmpty)
{
    test::TTempFolder folder;
    test::TRecordingNotifier notifier;
    // The file does not exist yet; loading creates it empty and reports Created without raising
    // any notice.
    const TCodes codes(folder.FilePath(kCodeFile));
    EXPECT_EQ(codes.Count(), 0);
    EXPECT_EQ(codes.LoadResult(), TCodesLoadResult::Created);
    EXPECT_TRUE(folder.Exists(kCodeFile));
    EXPECT_EQ(folder.Read(kCodeFile), QByteArray());
    EXPECT_TRUE(notifier.Notices().empty());
}

TEST(CodesTest, ReadsEveryLineEndAndKeepsCodeAsWritten)
{
    test::TTempFolder folder;
    // Lines may end in CR LF, LF or a lone CR. Only the first comma splits code from description,
    // and text beyond the field widths is cut, as the long code and the 80-byte description show.
    folder.Write(kCodeFile, QByteArray("AB,Albero\r\n"
                                       "  CD,Muro, di cinta, alto\n"  // leading blanks and commas kept
                                       "no comma here\r"              // skipped
                                       "\r\n"                         // skipped
                                       "EF,\r"
                                       ",Senza codice\n"
                                       "LONGERTHANFIFTEENCHARS,") + QByteArray(80, 'd') + "\r\n"
                                       "Cas\xE8,Casa \xE8 qui\n"      // 8-bit bytes as they are
                                       "GH,Ultima senza fine riga");
    const TCodes codes(folder.FilePath(kCodeFile));
    EXPECT_EQ(codes.LoadResult(), TCodesLoadResult::Loaded);
    ExpectRows(codes, {
                          {"AB", "Albero"},
                          {"  CD", "Muro, di cinta, alto"},
                          {"EF", ""},
                          {"", "Senza codice"},
                          {"LONGERTHANFIFTE", std::string(70, 'd')},
                          {"Cas\xE8", "Casa \xE8 qui"},
                          {"GH", "Ultima senza fine riga"},
                      });
    // The other fields keep their defaults.
    EXPECT_EQ(codes.Row(0).Real5, 2.0);
}

TEST(CodesTest, DescriptionOf)
{
    test::TTempFolder folder;
    // The first stored code has leading blanks and its description has blanks on both sides. Once
    // case and blanks are ignored, two rows share the same code.
    folder.Write(kCodeFile, "  PAL,  Palo della luce  \r\nPAL,Secondo palo\r\nmu,Muro\r\n");
    const TCodes codes(folder.FilePath(kCodeFile));

    struct TCase
    {
        const char* key;
        const char* description;
    };
    // Leading and trailing blanks are dropped from the returned description. A key that is only a
    // prefix of a code ("PA"), or an empty key, finds nothing and yields an empty string rather
    // than a failure.
    const TCase cases[] = {
        {"PAL", "Palo della luce"},   // leading blanks of the stored code do not matter; first row wins
        {" pal ", "Palo della luce"}, // nor the case and blanks of the key
        {"MU", "Muro"},
        {"Mu", "Muro"},
        {"PA", ""},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(codes.DescriptionOf(c.key), c.description) << "key \"" << c.key << "\"";
}

TEST(CodesTest, SaveWritesTrimmedLinesAndReadsBack)
{
    test::TTempFolder folder;
    // Blanks around code and description are dropped on save. The commas inside the description
    // survive because reading splits only at the first comma.
    folder.Write(kCodeFile, "  CD  ,Muro, di cinta  \nEF,\r");
    const QString fileName = folder.FilePath(kCodeFile);
    {
        TCodes codes(fileName);
        ASSERT_TRUE(codes.Add(Code("Cas\xE8", " Casa, \xE8 qui ")));
        ASSERT_TRUE(codes.Save());
    }
    // Every line is written with CR LF, whatever ending the input line had, and the added row
    // follows the loaded ones.
    EXPECT_EQ(folder.Read(kCodeFile), QByteArray("CD,Muro, di cinta\r\nEF,\r\nCas\xE8,Casa, \xE8 qui\r\n"));

    const TCodes again(fileName);
    ExpectRows(again, {{"CD", "Muro, di cinta"}, {"EF", ""}, {"Cas\xE8", "Casa, \xE8 qui"}});
}

TEST(CodesTest, RefusesWhatTheFileCannotGiveBack)
{
    test::TTempFolder folder;
    TCodes codes(folder.FilePath(kCodeFile));

    struct TCase
    {
        const char* code;
        const char* description;
        bool stored;
    };
    // A comma is refused in the code but allowed in the description. A CR or LF is refused in
    // either field, since each would change how the saved line is split when read back.
    const TCase cases[] = {
        {"AB", "Albero, alto", true},
        {"A,B", "Albero", false},
        {",", "", false},
        {"A\rB", "", false},
        {"AB", "due\r\nrighe", false},
        {"AB", "due\nrighe", false},
    };
    for (const TCase& c : cases) {
        const int before = codes.Count();
        EXPECT_EQ(codes.Add(Code(c.code, c.description)), c.stored) << "code \"" << c.code << "\"";
        // A refused record leaves the count as it was, so only the first case adds a row.
        EXPECT_EQ(codes.Count(), before + (c.stored ? 1 : 0)) << "code \"" << c.code << "\"";
    }

    // SetCode applies the same comma rule, and it also refuses an index past the last row; only
    // row 0 exists here.
    EXPECT_FALSE(codes.SetCode(0, "X,Y"));
    EXPECT_FALSE(codes.SetCode(5, "XY"));
    EXPECT_TRUE(codes.SetCode(0, "XY"));
    ASSERT_TRUE(codes.Save());
    // The single stored row is saved under the code SetCode gave it.
    EXPECT_EQ(folder.Read(kCodeFile), QByteArray("XY,Albero, alto\r\n"));
}

TEST(CodesTest, UnreadableFileIsReportedAndNeverOverwritten)
{
    test::TTempFolder folder;
    const QString fileName = folder.FilePath(kCodeFile);
    // A folder stands under the file name; it exists but cannot be read as a file, which gives
    // Unreadable and one error notice.
    ASSERT_TRUE(QDir().mkpath(fileName));  // exists, but cannot be read as a file
    test::TRecordingNotifier notifier;

    TCodes codes(fileName);
    EXPECT_EQ(codes.LoadResult(), TCodesLoadResult::Unreadable);
    EXPECT_EQ(codes.Count(), 0);
    EXPECT_EQ(notifier.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(notifier.AnyContains(QStringLiteral("Impossibile leggere il file dei codici")));

    // Whatever the file holds by shut-down, Save leaves it alone and says so.
    ASSERT_TRUE(QDir(fileName).removeRecursively());
    folder.Write(kCodeFile, "AB,Albero\r\n");
    notifier.Clear();
    // The failed load is remembered by the object. Even with a readable file now in place, Save
    // returns false, leaves the file's bytes untouched and raises one warning.
    EXPECT_FALSE(codes.Save());
    EXPECT_EQ(folder.Read(kCodeFile), QByteArray("AB,Albero\r\n"));
    EXPECT_EQ(notifier.Count(TNoticeKind::Warning), 1);
    EXPECT_TRUE(notifier.AnyContains(QStringLiteral("non è stato salvato")));
}

// A file far larger than any code file (a wrong file under the name) is not read and never replaced.
TEST(CodesTest, HugeFileIsNotReadAndNeverOverwritten)
{
    test::TTempFolder folder;
    const QString fileName = folder.FilePath(kCodeFile);
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 1 << 30 is 1073741824 bytes, the size the error notice must quote.
        ASSERT_TRUE(file.resize(qint64(1) << 30));  // sparse: takes no room
    }
    test::TRecordingNotifier notifier;
    TCodes codes(fileName);
    EXPECT_EQ(codes.LoadResult(), TCodesLoadResult::Unreadable);
    EXPECT_EQ(notifier.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(notifier.AnyContains(QStringLiteral("è di 1073741824 byte"))) << "the real reason, not \"Unknown error\"";
    EXPECT_FALSE(notifier.AnyContains(QStringLiteral("Unknown error")));
    // As with the unreadable folder, Save refuses and the file keeps its full size.
    EXPECT_FALSE(codes.Save());
    EXPECT_EQ(QFileInfo(fileName).size(), qint64(1) << 30);
}

TEST(CodesTest, FailedSaveIsReported)
{
    test::TTempFolder folder;
    const QString subFolder = folder.FilePath(QStringLiteral("dati"));
    ASSERT_TRUE(QDir().mkpath(subFolder));
    // The file is missing, so loading creates it inside the subfolder. Removing the subfolder
    // afterwards leaves Save no place to write.
    TCodes codes(subFolder + QStringLiteral("/Codici.txt"));
    ASSERT_TRUE(QDir(subFolder).removeRecursively());

    test::TRecordingNotifier notifier;
    EXPECT_FALSE(codes.Save());
    // A write failure gives an error notice, unlike the warning given when a save is refused after
    // a failed load.
    EXPECT_EQ(notifier.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(notifier.AnyContains(QStringLiteral("Impossibile salvare il file dei codici")));
}

}  // namespace
}  // namespace pelmora
