/*
 * Tests the message source parser and the message file writer. Parsed entries carry the group, the
 * index, the verbatim text and a file:line origin, and a bad line becomes an error without
 * stopping the rest. The writer lays out a header, one 24-byte index record for each group from
 * -200 up to the highest group, and then fixed-width text slots. Texts are encoded in the code
 * page chosen by the language entry. The offsets read here pin that layout.
 */
#include "ovscompile/MessageFileWriter.h"
#include "ovscompile/MessageSource.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace pelmora::ovs {
namespace {

std::vector<TMessageEntry> Parse(const QString& source, QStringList& errors)
{
    std::vector<TMessageEntry> entries;
    // The name given here is what origins and errors carry, as prova.txt:n.
    ParseMessageSource(source, QStringLiteral("prova.txt"), entries, errors);
    return entries;
}

TEST(MessageSource, TakesTheTextVerbatimAfterTheSecondComma)
{
    // Comment, empty and blank lines are skipped but still counted, so origins keep the source's
    // line numbers. A lone CR also ends a line, and the last line needs no end.
    const QString source = QStringLiteral(
        "# commento\r\n"
        "\r\n"
        "10,1,001 Kalvix,  virgole, e spazi  \r\n"
        "   \n"
        "-200, 3 ,  testo\n"
        "5,2,\n"
        "11,4,àèì €\n"
        "12,1,a capo con CR\r"
        "12,2,ultima");
    QStringList errors;
    const std::vector<TMessageEntry> entries = Parse(source, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    struct Row
    {
        int group;
        int index;
        QString text;
        QString origin;
    };
    // Only the group and index fields are trimmed: the text keeps its commas and its leading and
    // trailing spaces, and it may be empty.
    const Row expected[] = {
        {10, 1, QStringLiteral("001 Kalvix,  virgole, e spazi  "), QStringLiteral("prova.txt:3")},
        {-200, 3, QStringLiteral("  testo"), QStringLiteral("prova.txt:5")},
        {5, 2, QString(), QStringLiteral("prova.txt:6")},
        {11, 4, QStringLiteral("àèì €"), QStringLiteral("prova.txt:7")},
        {12, 1, QStringLiteral("a capo con CR"), QStringLiteral("prova.txt:8")},
        {12, 2, QStringLiteral("ultima"), QStringLiteral("prova.txt:9")},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].origin.toStdString());
        EXPECT_EQ(entries[i].Group, expected[i].group);
        EXPECT_EQ(entries[i].Index, expected[i].index);
        EXPECT_EQ(entries[i].Text, expected[i].text);
        EXPECT_EQ(entries[i].Origin, expected[i].origin);
    }
}

TEST(MessageSource, BadLinesAreErrorsNamingFileAndLine)
{
    struct Row
    {
        const char* name;
        const char* line;
        const char* problem;
    };
    // Groups run from -200 to 32767 and indexes from 1. The bad line is the third of each source,
    // after a comment and a good entry.
    const Row rows[] = {
        {"no comma", "10 1 testo", "expected group,index,text"},
        {"one comma", "10,testo", "expected group,index,text"},
        {"group not a number", "dieci,1,testo", "bad group number"},
        {"group below -200", "-201,1,testo", "bad group number"},
        {"group above 32767", "32768,1,testo", "bad group number"},
        {"empty group", ",1,testo", "bad group number"},
        {"index 0", "10,0,testo", "bad text index"},
        {"negative index", "10,-1,testo", "bad text index"},
        {"index not a number", "10,uno,testo", "bad text index"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList errors;
        const QString source = QStringLiteral("# primo\n1,1,buono\n") + QString::fromUtf8(row.line) + "\n2,1,dopo\n";
        const std::vector<TMessageEntry> entries = Parse(source, errors);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.front(), QStringLiteral("prova.txt:3: ") + QLatin1String(row.problem));
        ASSERT_EQ(entries.size(), 2u);  // the other lines are still read
        EXPECT_EQ(entries[1].Text, QStringLiteral("dopo"));
    }
}

// Header and index fields are little-endian and are read straight from their byte offsets.
std::int16_t Int16At(const QByteArray& file, qsizetype offset)
{
    return qFromLittleEndian<std::int16_t>(file.constData() + offset);
}

std::uint16_t UInt16At(const QByteArray& file, qsizetype offset)
{
    return qFromLittleEndian<std::uint16_t>(file.constData() + offset);
}

std::int32_t Int32At(const QByteArray& file, qsizetype offset)
{
    return qFromLittleEndian<std::int32_t>(file.constData() + offset);
}

qsizetype IndexRecord(int group)
{
    // For example, group 5 sits at 90 + 205 * 24 = 5010.
    return 90 + (group + 200) * 24;
}

QByteArray Compile(const QString& source, QStringList& errors, const TMessageFileOptions& options = {})
{
    const std::vector<TMessageEntry> entries = Parse(source, errors);
    return WriteMessageFile(entries, options, errors);
}

TEST(MessageFileWriter, LaysOutHeaderIndexAndSlots)
{
    QStringList errors;
    const QByteArray file = Compile(QStringLiteral("5,4,abcd\n-200,1,meno\n5,2,ab\n"), errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    const TMessageFileOptions options;
    // Offset 20 holds the format version character, 80 the ready flag, 82 the key, 84 the highest
    // group xored with the key, and 86 the release stamp.
    EXPECT_EQ(file.at(20), '7');
    EXPECT_EQ(Int16At(file, 80), 1);  // ready
    EXPECT_EQ(UInt16At(file, 82), options.Key);
    EXPECT_NE(options.Key, 0);
    EXPECT_EQ(UInt16At(file, 84) ^ UInt16At(file, 82), 5);  // the highest group
    EXPECT_EQ(Int32At(file, 86), 172116);

    // 206 index records (groups -200 to 5), then group -200's one slot, then group 5's four.
    const qsizetype slotArea = 90 + 206 * 24;
    ASSERT_EQ(IndexRecord(-200), 90);
    EXPECT_EQ(Int32At(file, IndexRecord(-200)), slotArea + 1);  // 1-based
    // After the 4-byte slot offset come the highest index and the slot width; group -200's only
    // text, "meno", gives 1 and 4.
    EXPECT_EQ(Int16At(file, IndexRecord(-200) + 4), 1);
    EXPECT_EQ(Int16At(file, IndexRecord(-200) + 6), 4);
    // Group 5's slots start right after group -200's single 4-byte slot.
    EXPECT_EQ(Int32At(file, IndexRecord(5)), slotArea + 4 + 1);
    EXPECT_EQ(Int16At(file, IndexRecord(5) + 4), 4);  // the highest index
    EXPECT_EQ(Int16At(file, IndexRecord(5) + 6), 4);  // the longest text
    EXPECT_EQ(file.mid(IndexRecord(0), 24), QByteArray(24, '\0'));  // a group without texts
    // Each slot is padded with spaces to its group's width, and missing indexes get blank slots:
    // group 5 holds blanks at 1 and 3 and "ab  " at 2.
    EXPECT_EQ(file.mid(slotArea), QByteArray("meno" "    " "ab  " "    " "abcd"));
}

TEST(MessageFileWriter, WritesTheOptionsIntoTheHeader)
{
    TMessageFileOptions options;
    options.FormatVersion = '6';
    options.Ready = false;
    options.Key = 0xFFFF;
    options.ReleaseStamp = -7;
    QStringList errors;
    const QByteArray file = Compile(QStringLiteral("300,1,x\n"), errors, options);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(file.at(20), '6');
    EXPECT_EQ(Int16At(file, 80), 0);
    EXPECT_EQ(UInt16At(file, 82), 0xFFFF);
    // With key 0xFFFF, group 300 is stored as 0x012C ^ 0xFFFF = 0xFED3.
    EXPECT_EQ(UInt16At(file, 84), 300 ^ 0xFFFF);
    EXPECT_EQ(Int32At(file, 86), -7);
}

TEST(MessageFileWriter, RefusesRepeatedEntriesAndUnencodableTexts)
{
    struct Row
    {
        const char* name;
        QString source;
        QString error;
    };
    // The entry 999,2,6 sets the Greek language wherever it stands in the source; without it,
    // Greek letters cannot be encoded.
    const Row rows[] = {
        {"repeated group and index", QStringLiteral("1,1,uno\n1,2,due\n1,1,ancora\n"),
         QStringLiteral("prova.txt:3: group 1 text 1 is given twice")},
        {"Greek without the Greek language", QStringLiteral("1,1,uno\n1,2,αβγ\n"),
         QStringLiteral("prova.txt:2: text has characters the language's code page cannot hold")},
        {"Chinese in the Greek language", QStringLiteral("999,2,6\n1,1,中文\n"),
         QStringLiteral("prova.txt:2: text has characters the language's code page cannot hold")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList errors;
        // Any error leaves the writer's output empty.
        EXPECT_TRUE(Compile(row.source, errors).isEmpty());
        EXPECT_EQ(errors, QStringList{row.error});
    }
}

TEST(MessageFileWriter, EncodesTextsInTheCodePageOfTheLanguage)
{
    const QString greek = QStringLiteral("Ωμέγα αβγ");
    QStringList errors;
    const QByteArray file = Compile(QStringLiteral("1,1,") + greek + QStringLiteral("\n999,2,6\n"), errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // Slot offsets in the index are 1-based, hence the minus one.
    const qsizetype slot = Int32At(file, IndexRecord(1)) - 1;
    const qsizetype length = Int16At(file, IndexRecord(1) + 6);
    ASSERT_EQ(length, greek.size());  // one byte a character
    const QByteArray bytes = file.mid(slot, length);
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(0)), 0xD9);  // Ω in Windows-1253
    EXPECT_EQ(DecodeText(bytes.toStdString(), TCodePage::Windows1253), greek);
}

}  // namespace
}  // namespace pelmora::ovs
