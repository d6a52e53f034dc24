// The ASCII and DXF imports read files whose size lies at and around the multiples of the line
// source's block size, with and without a line end after the last line: the last value is read whole
// either way (under the sanitizers, nothing is read from freed memory).

#include "exchange/AsciiImport.h"
#include "exchange/DxfImport.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "recorder/LineSource.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pelmora {
namespace {

constexpr qsizetype kBlock = TLineSource::kBlockSize;
constexpr double kLastValue = 12.5;

// The text of record `index` whose last value, kLastValue, has `zeros` leading zeros; it ends in CR LF.
using TRecordText = std::function<QByteArray(int index, qsizetype zeros)>;

struct TSizedFile
{
    QByteArray Bytes;  // without a line end after the last value
    int Records = 0;
};

// Records up to exactly `size` bytes: the last one's value is padded with zeros to end there.
TSizedFile FileOfSize(qsizetype size, const TRecordText& record)
{
    TSizedFile file;
    for (;;) {
        const QByteArray next = record(file.Records + 1, 0);
        if (file.Bytes.size() + 2 * next.size() > size) {
            const qsizetype zeros = size - file.Bytes.size() - (next.size() - 2);
            file.Bytes += record(++file.Records, zeros).chopped(2);
            return file;
        }
        file.Bytes += next;
        ++file.Records;
    }
}

QByteArray Zeros(qsizetype count)
{
    return QByteArray(count, '0');
}

struct TImportCase
{
    const char* Name;
    TRecordText Record;
    std::function<int(const QString& fileName)> Import;  // the points read, -1 when the import failed
};

class ImportFileSizesTest : public ::testing::Test
{
protected:
    test::TTempFolder mFolder;
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

TEST_F(ImportFileSizesTest, TheLastValueIsReadWholeAtAnySize)
{
    TAsciiLayout ascii;
    ascii.Fields = {kAsciiPointName, kAsciiEasting, kAsciiNorthing, kAsciiHeight};
    const TImportCase cases[] = {
        {"ASCII",
         [](int index, qsizetype zeros) {
             return "P" + QByteArray::number(index) + "\t1500123.456\t5012345.678\t" + Zeros(zeros) + "12.5\r\n";
         },
         [&ascii](const QString& fileName) {
             const TAsciiImportResult result = ImportAsciiFile(fileName, ascii, false);
             return result.Ok ? result.Points : -1;
         }},
        {"DXF",
         [](int, qsizetype zeros) {
             return "0\r\nPOINT\r\n8\r\nRILIEVO\r\n10\r\n1500123.456\r\n20\r\n5012345.678\r\n30\r\n" + Zeros(zeros) +
                    "12.5\r\n";
         },
         [](const QString& fileName) {
             const TDxfImportResult result = ImportDxfFile(fileName, {true, true, 1});
             return result.Ok ? result.Points : -1;
         }},
    };
    for (const TImportCase& c : cases) {
        for (const qsizetype size : {kBlock - 1, kBlock, kBlock + 1, 2 * kBlock}) {
            const TSizedFile file = FileOfSize(size, c.Record);
            ASSERT_EQ(file.Bytes.size(), size);
            for (const bool lineEnd : {false, true}) {
                SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(size) + " bytes" +
                             (lineEnd ? " and a line end" : ""));
                App().Coord->Items.clear();
                const QString fileName = mFolder.Write(QStringLiteral("punti.txt"), lineEnd ? file.Bytes + "\r\n" : file.Bytes);
                EXPECT_EQ(c.Import(fileName), file.Records);
                ASSERT_EQ(App().Coord->Count(), file.Records);
                const TCoordRec& last = App().Coord->Row(file.Records - 1);
                EXPECT_TRUE(last.Point.HasZ);
                EXPECT_EQ(last.Point.Z, kLastValue);
            }
        }
    }
    // The DXF records have no EOF line: that warning only, nothing else.
    for (const auto& notice : mNotices.Notices())
        EXPECT_TRUE(notice.text.contains(QStringLiteral("finisce senza la riga EOF"))) << notice.text.toStdString();
}

}  // namespace
}  // namespace pelmora
