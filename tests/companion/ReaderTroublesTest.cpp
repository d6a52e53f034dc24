// What the four readers do with files that are not whole or clean: empty values, values that are no
// numbers, names that are no numbers, binary bytes in a measure file, a DXF cut short, a byte-order mark.
// Nothing becomes 0 or a name in silence: the conversion reads what it can and tells the rest.

#include "companion/FileConversion.h"
#include "support/TempFolder.h"
#include "CompanionFixtures.h"
#include "PeerReaders.h"

#include <gtest/gtest.h>

#include <QFile>

#include <random>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;

enum TInput { kDc1z = 1, kCsv = 2, kMeasure = 3, kDxf = 4 };

constexpr char kMeasureHead[] = "MEASURE DATA FILE\n1\n2\n3\n4\n1\n0\nskip\n6\n0\n12\n9\n10\n11\n4\n******\n";

QByteArray Fixture(const char* name)
{
    QFile file(test::FixturePath(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 4 KiB of bytes of every value but NUL (a NUL makes the whole file binary), drawn the same way each run.
QByteArray RandomBytes()
{
    std::mt19937 draw(49);  // the engine's numbers are the same in every library
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += char(1 + draw() % 255);
    return bytes;
}

// The lines of the block a reader sees that are neither empty nor comments ("C" first): each is told as
// a line that gives no record.
int LinesOfBinaryBlock(QByteArray block)
{
    block.replace("\r\n", "\n").replace('\r', '\n');
    int lines = 0;
    for (const QByteArray& line : block.split('\n'))
        lines += !line.isEmpty() && !line.startsWith('C');
    return lines;
}

struct TCase
{
    const char* Name;
    TInput Input;
    QByteArray Contents;
    const char* Read;  // ReadWithMovrel: the result, its message, the records
};

TEST(ReaderTroubles, WhatIsNotReadIsToldAndNothingBecomesZero)
{
    const QByteArray dxf = Fixture("dxf_points.dxf");
    const int binaryLines = LinesOfBinaryBlock(RandomBytes());
    ASSERT_GT(binaryLines, 20);
    const std::string binaryBlockRead =
        "read: " + std::to_string(binaryLines) + " lines could not be read (no TAB between their values, or "
        "characters that are no text) and gave no record; the first is line 18.\n"
        "P PPT=1 PPD=A PPC=K RTX=1 RTY=2 RTZ=3\n"
        "P PPT=2 PPD=B PPC=K RTX=4 RTY=5 RTZ=6";
    const TCase cases[] = {
        {"measure file: empty values are absent", kMeasure,
         QByteArray(kMeasureHead) + "P1\tA\tK\t\t\t\t\nP2\t7\t\t1\t2\t\t\n",
         "read\n"
         "P PPT=1 PPD=A PPC=K\n"
         "P PPT=7 PPD=7 PPC= RTX=1 RTY=2"},
        {"measure file: values that are no numbers, nan among them", kMeasure,
         QByteArray(kMeasureHead) + "P1\tA\tK\tnan\t2\tx\t\nP2\tB\t\t1\t2\t3\t-\n",
         "read: Values that are no numbers were left out on 2 lines; the first is line 17.\n"
         "P PPT=1 PPD=A PPC=K RTY=2\n"
         "P PPT=2 PPD=B PPC= RTX=1 RTY=2 RTZ=3"},
        {"measure file: 4 KiB of binary bytes between two points", kMeasure,
         QByteArray(kMeasureHead) + "P1\tA\tK\t1\t2\t3\t\n" + RandomBytes() + "\nP2\tB\tK\t4\t5\t6\t\n",
         binaryBlockRead.c_str()},
        {"CSV: names kept whole, a value that is no number", kCsv,
         "12345,1,2,3,A\n22345,4,5,6,B\n2345,7,8,9,C\nP101,1.5,x,2,D\n,1,2,3,E\n",
         "read: A value that is no number was left out on line 4.\n"
         "P PPT=12345 PPC=A RTX=1 RTY=2 RTZ=3\n"
         "P PPT=22345 PPC=B RTX=4 RTY=5 RTZ=6\n"
         "P PPT=2345 PPC=C RTX=7 RTY=8 RTZ=9\n"
         "P PPT=0 PPD=P101 PPC=D RTX=1.5 RTZ=2\n"
         "P PPC=E RTX=1 RTY=2 RTZ=3"},
        {"DC1-Z: empty and unreadable tagged values", kDc1z,
         "ENQ:DC1\nPPT:5\nRTX:\nRTY:abc\nRTZ:1.5\nPPH:\nPPT:\nPPD:NAIL\nRTH:10\n",
         "read: A value that is no number was left out on line 4.\n"
         "P PPT=5 RTZ=1.5\n"
         "P PPT=0 PPD=NAIL RTH=10"},
        {"DC1-Z point list: empty fields", kDc1z, "xxxxxxJOB1:\n0101  TREE::200.25::\n0102  POLE:1.5\n",
         "read\n"
         "P STL=JOB1 PPT=101 PPC=TREE RTY=200.25\n"
         "P PPT=102 PPC=POLE"},
        {"DC1-Z point list saved as UTF-8: the job name in the code page", kDc1z,
         "xxxxxxCitt\xC3\xA0:\n0101  PALO-\xC3\xA8:1:2:3:\n",
         "read\n"
         "P STL=Citt\u00E0 PPT=101 PPC=PALO-\u00E8 RTX=1 RTY=2 RTZ=3"},
        {"DXF saved as UTF-8: a layer and a text of letters beyond ASCII", kDxf,
         "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\nStra\xC3\x9F" "e\n  1\n\xC3\xA8\n  0\nPOINT\n  8\n\xC3\xA8\n 10\n1\n "
         "20\n2\n  0\nENDSEC\n",
         "read\n"
         "P PPT=1 RTX=1 RTY=2 RTZ=0"},
        {"DXF: a POINT without Y, one with an empty Z", kDxf,
         "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n 10\n1\n 30\n2\n  0\nPOINT\n 10\n3\n 20\n4\n 30\n\n  0\nENDSEC\n",
         "read: 1 POINT has no X or Y and was left out; it is on line 6.\n"
         "P PPT=1 RTX=3 RTY=4"},
        {"DXF: cut halfway, without ENDSEC and EOF", kDxf, dxf.left(dxf.indexOf("101.5")),
         "read: The file ends inside its ENTITIES section, without ENDSEC: it seems cut short. 1 point was read "
         "before the end; the POINT the end cut was left out.\n"
         "P PPT=1 RTX=100.5 RTY=200.25 RTZ=12"},
        {"DXF: cut after a whole POINT", kDxf,
         "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n 10\n1\n 20\n2\n  0\nLINE\n  8\n0\n",
         "read: The file ends inside its ENTITIES section, without ENDSEC: it seems cut short. 1 point was read "
         "before the end.\n"
         "P PPT=1 RTX=1 RTY=2 RTZ=0"},
    };
    for (const TCase& row : cases) {
        const TTempFolder folder;
        EXPECT_EQ(test::ReadWithMovrel(row.Input, folder.Write(QStringLiteral("input"), row.Contents)).toStdString(),
                  row.Read)
            << row.Name;
    }
}

// A file saved with a byte-order mark (UTF-8) reads as the same file without it: the mark is part of no
// name and no tag, in any reader.
TEST(ReaderTroubles, AByteOrderMarkIsPartOfNoNameOrTag)
{
    const struct
    {
        const char* Name;
        TInput Input;
        QByteArray Contents;
    } cases[] = {
        {"CSV", kCsv, "P1,1,2,3,K\n"},
        {"DC1-Z tagged", kDc1z, "ENQ:DC1\nSTL:JOB\nPPT:1\nRTX:1\n"},
        {"DC1-Z point list", kDc1z, Fixture("dc1z_point_list.dc1")},
        {"DC1-Z point list, its name line first", kDc1z, "JOB-NAME:\n0101  TREE:1:2:3:\n"},
        {"measure file", kMeasure, QByteArray(kMeasureHead) + "P1\tA\tK\t1\t2\t3\t\n"},
        {"DXF", kDxf, Fixture("dxf_points.dxf")},
    };
    for (const auto& row : cases) {
        const TTempFolder folder;
        const QString plain = test::ReadWithMovrel(row.Input, folder.Write(QStringLiteral("plain"), row.Contents));
        const QString marked =
            test::ReadWithMovrel(row.Input, folder.Write(QStringLiteral("marked"), "\xEF\xBB\xBF" + row.Contents));
        EXPECT_TRUE(plain.startsWith(QLatin1String("read\n"))) << row.Name << ": " << plain.toStdString();
        EXPECT_EQ(marked.toStdString(), plain.toStdString()) << row.Name;
        EXPECT_FALSE(marked.contains(QChar(0xFEFF)) || marked.contains(QLatin1String("\xEF\xBB\xBF")))
            << row.Name;
    }
}

}  // namespace
}  // namespace movrel
