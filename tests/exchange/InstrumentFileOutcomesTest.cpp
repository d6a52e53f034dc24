// The outcome of every kept instrument file read in every data format of the shipped table, the import
// wizard's way (as `recorder-file read` does), against the reviewed table kept beside the fixtures. A
// rule that judges what a read keeps or refuses shows, in the commit that changes it, every pair of a
// file and a format whose outcome it changes.
//
// The kept files are the real instrument files shared by the project and the fixtures of the instrument
// formats under tests/data. To regenerate the table after a reviewed change of rule:
//   PELMORA_WRITE_OUTCOMES=1 build/debug/bin/instrument_file_outcomes_tests
// writes the outcomes read into tests/data/outcomes/instrument_file_outcomes.txt (a path instead of 1
// writes them there); review the diff and commit it with the change.

#include "exchange/InstrumentFileImport.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/MessageTables.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"
#include "platform/TextEncoding.h"
#include "recorder-file/TableCsv.h"
#include "support/RecordingNotifier.h"
#include "support/ShippedProgram.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace pelmora {
namespace {

const QString kTablePath = QStringLiteral(PELMORA_TEST_DATA_DIR "/outcomes/instrument_file_outcomes.txt");

// The folders of kept files, with the name each file is shown under in the table.
struct TKeptFolder
{
    QString Path;
    QString ShownAs;
};

const TKeptFolder kKeptFolders[] = {
    {QStringLiteral(PELMORA_INSTRUMENT_SAMPLES), QStringLiteral("samples")},
    {QStringLiteral(PELMORA_TEST_DATA_DIR), QStringLiteral("tests/data")},
};

// What under tests/data is no instrument file: Movrel's files, Pregeo's, this table, drawings and notes.
bool IsInstrumentFile(const QString& relativePath)
{
    for (const char* folder : {"companion/", "pregeo/", "outcomes/"})
        if (relativePath.startsWith(QLatin1String(folder)))
            return false;
    for (const char* suffix : {".dxf", ".md"})
        if (relativePath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return false;
    return true;
}

struct TKeptFile
{
    QString Path;
    QString ShownAs;
};

std::vector<TKeptFile> KeptFiles()
{
    std::vector<TKeptFile> files;
    for (const TKeptFolder& folder : kKeptFolders) {
        QDirIterator it(folder.Path, QDir::Files, QDirIterator::Subdirectories);
        std::vector<TKeptFile> found;
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(folder.Path.size() + 1);
            if (IsInstrumentFile(relative))
                found.push_back({path, folder.ShownAs + QLatin1Char('/') + relative});
        }
        std::sort(found.begin(), found.end(), [](const TKeptFile& a, const TKeptFile& b) { return a.ShownAs < b.ShownAs; });
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

std::vector<int> DataFormatIds()
{
    std::vector<int> ids;
    for (const std::string& line : App().OvxFiles->ReadGroup(kGroupDataFormats))
        if (const auto format = ParseDataFormatLine(line))
            ids.push_back(format->Id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

const char* KindName(TNoticeKind kind)
{
    switch (kind) {
    case TNoticeKind::Error: return "error";
    case TNoticeKind::Warning: return "warning";
    default: return "note";
    }
}

// The first two lines of the first notice (the first often only says that the read failed or was
// partial), with the folders of the machine left out.
QString NoticeHead(const test::TRecordingNotifier& notices, const TKeptFile& file)
{
    if (notices.Notices().empty())
        return QStringLiteral("-");
    const auto& notice = notices.Notices().front();
    QStringList lines = notice.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, 2);
    for (QString& line : lines)
        line = line.trimmed();
    QString head = lines.join(QStringLiteral(" / "));
    head.replace(file.Path, file.ShownAs);
    return QLatin1String(KindName(notice.kind)) + QStringLiteral(": ") + head;
}

// The start of the line of a file and a data format: the file and the format's id.
QString PairKey(const TKeptFile& file, int formatId)
{
    return QStringLiteral("%1 | %2").arg(file.ShownAs).arg(formatId, 3, 10, QLatin1Char('0'));
}

const char kTableHeader[] =
    "# The outcome of every kept instrument file read in every data format of the shipped table, the import\n"
    "# wizard's way: file | data format id | refused, or the rows read | the first two lines of the first\n"
    "# notice.\n"
    "# Written by PELMORA_WRITE_OUTCOMES=1 build/debug/bin/instrument_file_outcomes_tests; review the diff.\n";

class InstrumentFileOutcomesTest : public ::testing::Test
{
protected:
    // The code page of the shipped message file, as the program and the tool set it.
    InstrumentFileOutcomesTest() { SetActiveCodePage(CodePageForCharset(GetLanguageCharset())); }
    ~InstrumentFileOutcomesTest() override { SetActiveCodePage(mCodePage); }

    // The line of the table for `file` read in data format `formatId`.
    QString Outcome(const TKeptFile& file, int formatId)
    {
        TRecorderArray recorders = mProgram.Area().RecorderArray;
        recorders[kActiveRecorder].FormatId = formatId;
        mNotices.Clear();
        int measures = 0;
        int points = 0;
        const bool read = ImportInstrumentFile(file.Path, recorders, true, measures, points);
        const QString rows = read ? QStringLiteral("read %1 measures, %2 points").arg(measures).arg(points)
                                  : QStringLiteral("refused");
        return PairKey(file, formatId) + QStringLiteral(" | %1 | %2").arg(rows, NoticeHead(mNotices, file));
    }

    const TCodePage mCodePage = ActiveCodePage();
    test::TShippedProgram mProgram;
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

// The kept files whose bytes are all ASCII: text that reads the same in the code page and in UTF-8.
std::vector<TKeptFile> AsciiKeptFiles()
{
    std::vector<TKeptFile> files;
    for (const TKeptFile& file : KeptFiles()) {
        QFile in(file.Path);
        if (in.open(QIODevice::ReadOnly) && IsAsciiText(in.readAll().toStdString()))
            files.push_back(file);
    }
    return files;
}

// The lines of a table that are not comments.
std::vector<std::string> TableLines(const QByteArray& text)
{
    std::vector<std::string> lines;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            lines.push_back(line.toStdString());
    return lines;
}

// The key of a line: its file and data format.
std::string KeyOf(const std::string& line)
{
    const auto second = line.find(" | ", line.find(" | ") + 3);
    return line.substr(0, second);
}

// The reviewed table by the key of its lines; empty when it cannot be read.
std::map<std::string, std::string> ReviewedTable()
{
    QFile kept(kTablePath);
    std::map<std::string, std::string> table;
    if (kept.open(QIODevice::ReadOnly))
        for (const std::string& line : TableLines(kept.readAll()))
            table[KeyOf(line)] = line;
    return table;
}

TEST_F(InstrumentFileOutcomesTest, EveryKeptFileInEveryDataFormatReadsAsTheReviewedTableSays)
{
    for (const TKeptFolder& folder : kKeptFolders)
        ASSERT_TRUE(QFileInfo(folder.Path).isDir()) << folder.Path.toStdString() << " is not there";
    const std::vector<TKeptFile> files = KeptFiles();
    const std::vector<int> formats = DataFormatIds();
    ASSERT_GT(files.size(), 50u) << "the kept files are found";
    ASSERT_GT(formats.size(), 70u) << "the shipped data formats are read";
    QByteArray actual = kTableHeader;
    for (const TKeptFile& file : files)
        for (const int formatId : formats)
            actual += (Outcome(file, formatId) + QLatin1Char('\n')).toUtf8();

    if (const QByteArray target = qgetenv("PELMORA_WRITE_OUTCOMES"); !target.isEmpty()) {
        QFile out(target == "1" ? kTablePath : QString::fromLocal8Bit(target));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << out.errorString().toStdString();
        ASSERT_EQ(out.write(actual), actual.size());
        GTEST_SKIP() << "outcomes written to " << out.fileName().toStdString();
    }

    std::map<std::string, std::string> expected = ReviewedTable();
    ASSERT_FALSE(expected.empty()) << kTablePath.toStdString();
    int differences = 0;
    for (const std::string& line : TableLines(actual)) {
        const auto found = expected.find(KeyOf(line));
        if (found == expected.end() || found->second != line) {
            ADD_FAILURE() << "was: " << (found == expected.end() ? "(not in the table)" : found->second) << "\n"
                          << "now: " << line;
            ++differences;
        }
        if (found != expected.end())
            expected.erase(found);
    }
    for (const auto& [key, line] : expected) {
        ADD_FAILURE() << "in the table, no longer read: " << line;
        ++differences;
    }
    EXPECT_EQ(differences, 0) << "review the outcomes and regenerate the table (see the top of this test)";
}

// A byte-order mark in front of a file (an editor that saved it as UTF-8) is no part of its first line:
// every reader of every data format that reads a kept file (as the reviewed table says) gives the same
// outcome, notice and rows with the mark as without it.
TEST_F(InstrumentFileOutcomesTest, AByteOrderMarkInFrontOfAKeptFileChangesNoRead)
{
    const std::map<std::string, std::string> reviewed = ReviewedTable();
    const test::TTempFolder folder;
    const std::vector<TKeptFile> files = AsciiKeptFiles();
    const std::vector<int> formats = DataFormatIds();
    ASSERT_GT(files.size(), 50u);
    int compared = 0;
    for (const TKeptFile& file : files) {
        QFile in(file.Path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const TKeptFile marked{folder.Write(QStringLiteral("marked"), "\xEF\xBB\xBF" + in.readAll()), file.ShownAs};
        for (const int formatId : formats) {
            const auto line = reviewed.find(PairKey(file, formatId).toStdString());
            if (line == reviewed.end() || line->second.find(" | read ") == std::string::npos)
                continue;
            const std::string plain = Outcome(file, formatId).toStdString();
            const std::string plainRows = tool::TablesCsv(mTables.FieldBook(), mTables.Coord());
            EXPECT_EQ(Outcome(marked, formatId).toStdString(), plain);
            EXPECT_EQ(tool::TablesCsv(mTables.FieldBook(), mTables.Coord()), plainRows) << plain;
            ++compared;
        }
    }
    EXPECT_GT(compared, 300) << "the pairs the reviewed table says are read";
}

}  // namespace
}  // namespace pelmora
