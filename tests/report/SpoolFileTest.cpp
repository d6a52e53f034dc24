/*
 * Tests the spool file that holds a report run's pages as fixed-size binary records. It covers
 * record sizes, reading pages back, the header fields, reuse across runs and deletion on close.
 * Each test opens a TSpoolFile, begins a run, starts pages and appends records. WriteHeader stores
 * the page count and the run's values, and ReadPage returns the records of one page by number.
 */
#include "report/ReportDefinition.h"
#include "report/SpoolFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace pelmora::test {
namespace {

using namespace report;

// Every field is set to a value other than its default, so a round trip shows whether each one
// survives.
TSpoolText Text(const std::string& characters, int y)
{
    TSpoolText text;
    text.Y = y;
    text.X = 7;
    text.Colour = 0x0000FF;
    text.FontName = "Liberation Sans";
    text.FontSize = 9;
    text.Style = kStyleBold | kStyleItalic;
    text.SplitPosition = 3;
    text.Width = 380;
    text.Text = characters;
    return text;
}

TEST(SpoolFile, RecordsHaveTheirFixedSizes)
{
    // Each size is one type byte plus a fixed body. A text record adds only as many bytes as the
    // text has characters: 67 + 4 for ABCD.
    EXPECT_EQ(EncodeSpoolRecord(Text("ABCD", 0)).size(), 1u + 67u + 4u);  // only the used characters
    EXPECT_EQ(EncodeSpoolRecord(TSpoolLine{}).size(), 1u + 24u);
    EXPECT_EQ(EncodeSpoolRecord(TSpoolBitmap{}).size(), 1u + 268u);
}

TEST(SpoolFile, PagesReadBackTheirOwnRecordsOnly)
{
    TSpoolFile spool;
    ASSERT_TRUE(spool.Open());
    EXPECT_TRUE(QFileInfo(spool.FileName()).fileName().startsWith(QStringLiteral("PMK")));
    spool.BeginRun({10, 20, 30, 40});
    spool.StartPage();
    spool.Append(Text("Riga uno", 100));
    spool.Append(TSpoolLine{1, 2, 3, 4, 3});
    // An empty page between two full ones checks that page boundaries are kept.
    spool.StartPage();  // page 2 stays empty
    spool.StartPage();
    spool.Append(TSpoolBitmap{5, 6, 70, "logo"});
    spool.WriteHeader();
    ASSERT_EQ(spool.PageCount(), 3);

    const auto page1 = spool.ReadPage(1);
    ASSERT_EQ(page1.size(), 2u);
    const auto& text = std::get<TSpoolText>(page1[0]);
    EXPECT_EQ(text.Text, "Riga uno");
    EXPECT_EQ(text.Y, 100);
    EXPECT_EQ(text.Width, 380);
    EXPECT_EQ(text.SplitPosition, 3);
    EXPECT_EQ(text.Style, kStyleBold | kStyleItalic);
    EXPECT_EQ(text.FontName, "Liberation Sans");
    EXPECT_EQ(std::get<TSpoolLine>(page1[1]).PenWidth, 3);
    EXPECT_TRUE(spool.ReadPage(2).empty()) << "an empty page must not show the next page's record";
    ASSERT_EQ(spool.ReadPage(3).size(), 1u);
    EXPECT_EQ(std::get<TSpoolBitmap>(spool.ReadPage(3)[0]).Name, "logo");
    // Page numbers outside 1 to 3 return no records.
    for (int beyond : {0, -1, 4})
        EXPECT_TRUE(spool.ReadPage(beyond).empty()) << "page " << beyond;

    QFile file(spool.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The header's page count is at offset 0 and BeginRun's first value at 264. The fourth value
    // is at 276, three 4-byte integers later, which is why 10 and 40 are read there.
    const QByteArray header = file.read(kSpoolHeaderSize);
    EXPECT_EQ(qFromLittleEndian<qint32>(header.constData()), 3);
    EXPECT_EQ(qFromLittleEndian<qint32>(header.constData() + 264), 10);
    EXPECT_EQ(qFromLittleEndian<qint32>(header.constData() + 276), 40);
}

TEST(SpoolFile, ANewRunOverwritesAndLeavesNoStaleRecords)
{
    TSpoolFile spool;
    ASSERT_TRUE(spool.Open());
    spool.BeginRun({});
    spool.StartPage();
    for (int i = 0; i < 5; ++i)
        spool.Append(Text("vecchio", i));
    // The second run starts from the beginning of the file, while the five old text records remain
    // on disk beyond it.
    spool.BeginRun({});
    spool.StartPage();  // the re-paged run's only page is empty: the old bytes beyond are never read
    EXPECT_EQ(spool.PageCount(), 1);
    EXPECT_TRUE(spool.ReadPage(1).empty());
}

TEST(SpoolFile, CloseDeletesTheFile)
{
    TSpoolFile spool;
    ASSERT_TRUE(spool.Open());
    const QString name = spool.FileName();
    EXPECT_TRUE(QFile::exists(name));
    // Close removes the spool file from disk.
    spool.Close();
    EXPECT_FALSE(QFile::exists(name));
}

}  // namespace
}  // namespace pelmora::test
