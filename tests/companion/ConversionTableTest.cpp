// Every input kind into every output kind, each output read back by a reader of either program where one
// reads it: a job of a station, measured points and coordinate points, some of whose values are empty (a
// measured point without its target height, a point without a height, codes and names left empty, a
// POINT without its Y) and some 0 (a point at X 0 and height 0 with a target height of 0). An empty value stays absent all the way, nothing is made 0, and what an output
// cannot hold is told.

#include "companion/DeviceType.h"
#include "companion/FileConversion.h"
#include "companion/SurveyFields.h"
#include "companion/WriterRegistry.h"
#include "companion/WriterTable.h"
#include "support/TempFolder.h"
#include "CompanionFixtures.h"
#include "PeerReaders.h"

#include <gtest/gtest.h>

#include <QScopedValueRollback>
#include <QtEndian>

#include <cstring>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;

enum TInput { kDc1z = 1, kCsv = 2, kMeasure = 3, kDxfIn = 4 };
enum TOutput { kJsInfo = 1, kRec500, kTab, kGts700, kGsi, kDxfOut, kDc1zOut, kCr5, kUserDef, kP2p, kCsvOut };

const char* const kInputFiles[] = {"", "job_with_empty_values.dc1", "points_with_empty_values.csv",
                                   "job_with_empty_values.mes", "points_with_empty_values.dxf"};

// A user-defined format that shows which fields a record holds: each after its name.
TUserFormat ShowingFormat()
{
    TUserFormat format;
    format.HeaderText = QStringLiteral("TABLE");
    const auto place = [](TLineDefinition& line, std::initializer_list<std::pair<const char*, int>> fields) {
        for (const auto& [id, position] : fields) {
            const auto index = std::size_t(FindSurveyField(id) - SurveyFields().data());
            line.Fields[index] = {QStringLiteral(" %1=").arg(QLatin1String(id)), position, QString()};
        }
    };
    place(format.Station, {{"STA", 1}, {"STS", 2}, {"INH", 3}});
    place(format.Point, {{"PPT", 1}, {"PPD", 2}, {"PPC", 3}, {"PPH", 4}, {"RTH", 5}, {"RTV", 6}, {"RTD", 7},
                         {"RTX", 8}, {"RTY", 9}, {"RTZ", 10}});
    return format;
}

TWriterQuestions Answers()
{
    TWriterQuestions questions;
    questions.Gts700Units = [] { return std::optional(TGts700Units{}); };
    questions.GsiUnits = [] { return std::optional(TGsiUnits{}); };
    questions.DxfOptions = [] { return std::optional(TDxfOutSettings{}); };
    questions.P2pUnits = [] { return std::optional(TP2pUnits{}); };
    questions.UserFormat = [] { return std::optional(ShowingFormat()); };
    return questions;
}

// A .cr5 file as lines: the header, then one block a line (number, X, Y, Z, code).
QString Cr5Text(const QByteArray& bytes)
{
    if (bytes.size() < 38 || (bytes.size() - 38) % 45 != 0)
        return QStringLiteral("<not a .cr5 file of %1 bytes>").arg(bytes.size());
    const auto real = [&bytes](qsizetype offset) {
        const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return QString::number(value, 'g', 15);
    };
    const auto text = [&bytes](qsizetype offset, qsizetype size) {
        return QString::fromLatin1(bytes.mid(offset, size).constData());  // up to the first NUL
    };
    QStringList lines{QStringLiteral("job \"%1\", %2 records, first id %3")
                          .arg(text(0, 30))
                          .arg(qFromLittleEndian<qint32>(bytes.constData() + 30))
                          .arg(qFromLittleEndian<qint32>(bytes.constData() + 34))};
    for (qsizetype at = 38; at < bytes.size(); at += 45)
        lines << QStringLiteral("%1 %2 %3 %4 \"%5\"")
                     .arg(qFromLittleEndian<qint32>(bytes.constData() + at))
                     .arg(real(at + 4), real(at + 12), real(at + 20), text(at + 28, 17));
    return lines.join(QLatin1Char('\n'));
}

QString FileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    QString text = QString::fromLatin1(file.readAll()).remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// Coordinate lists: their tab-separated output is a coordinate list too.
bool GivesCoordinatesOnly(int input) { return input == kCsv || input == kDxfIn; }

// How each output is read back: by the readers of either program that read it, else shown as it stands.
// Movrel's Rec500 lines keep the columns they have always had, which neither Pelmora's REC 500 reader
// nor Total Open Station's reads (their X stands three columns further left): they are shown.
QString ReadBack(int input, int output, const QString& path)
{
    using namespace test;
    switch (output) {
    case kTab:
        return "[file]\n" + FileText(path)
               + (GivesCoordinatesOnly(input) ? "\n[recorder-file 028]\n" + ReadWithRecorderFile(path, "028") : QString());
    case kGsi:
        return "[recorder-file 001]\n" + ReadWithRecorderFile(path, "001") + "\n[totalopenstation]\n"
               + ReadWithTotalOpenStation(path, "leica_gsi");
    case kDxfOut: return "[ogrinfo]\n" + ReadWithOgrInfo(path) + "\n[movrel]\n" + ReadWithMovrel(kDxfIn, path);
    case kDc1zOut: return "[movrel]\n" + ReadWithMovrel(kDc1z, path);
    case kCr5: {
        QFile file(path);
        return "[cr5]\n" + (file.open(QIODevice::ReadOnly) ? Cr5Text(file.readAll()) : QStringLiteral("<no file>"));
    }
    case kCsvOut:
        return "[movrel]\n" + ReadWithMovrel(kCsv, path) + "\n[recorder-file 008]\n" + ReadWithRecorderFile(path, "008");
    default: return "[file]\n" + FileText(path);
    }
}

const char* const kOutputNames[] = {"",      "JSInfo", "Rec500", "Tab ASCII", "GTS-700", "GSI", "DXF",
                                    "DC1-Z", "cr5",    "User Defined", "p2p", "CSV"};

// The reviewed table: what each input reads as, and for each pair of input and output the conversion's
// status and message and what the readers read back. A change of a reader or writer shows here as the
// pairs it changes; PELMORA_UPDATE_TABLES=1 writes the table afresh for review.
const QString kTablePath = test::FixturePath(QStringLiteral("conversion_table.txt"));

QString StatusText(TConvertStatus status)
{
    switch (status) {
    case TConvertStatus::Done: return QStringLiteral("done");
    case TConvertStatus::WriteFailed: return QStringLiteral("refused");
    default: return QStringLiteral("status %1").arg(int(status));
    }
}

QString ConversionText(TInput input, TOutput output, const TConvertOptions& options)
{
    TTempFolder folder;
    const QString path = folder.FilePath(QStringLiteral("out"));
    const TConvertResult result =
        ConvertFile(input, test::FixturePath(QLatin1String(kInputFiles[input])), output, path, options);
    QString text = QStringLiteral("=== %1 -> %2\n%3").arg(QLatin1String(kInputFiles[input]),
                                                         QLatin1String(kOutputNames[output]), StatusText(result.Status));
    if (!result.Message.isEmpty())
        text += QStringLiteral(": ") + result.Message;
    if (QFile::exists(path))
        text += QLatin1Char('\n') + ReadBack(input, output, path);
    return text + QLatin1Char('\n');
}

TEST(ConversionTable, EveryInputIntoEveryOutputReadsBackAsTheReviewedTable)
{
    const QScopedValueRollback<int> device(gDeviceSubType, 1);
    CWriterRegistry writers;
    RegisterWriters(writers, Answers());
    TConvertOptions options;
    options.Writers = &writers;
    options.Csv = {",", false, 1};
    QString table;
    for (const TInput input : {kDc1z, kCsv, kMeasure, kDxfIn}) {
        table += QStringLiteral("=== %1\n").arg(QLatin1String(kInputFiles[input]))
                 + test::ReadWithMovrel(input, test::FixturePath(QLatin1String(kInputFiles[input]))) + QLatin1Char('\n');
        for (int output = kJsInfo; output <= kCsvOut; ++output)
            table += ConversionText(input, TOutput(output), options);
    }
    if (qEnvironmentVariableIsSet("PELMORA_UPDATE_TABLES")) {
        QFile file(kTablePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(table.toUtf8());
    }
    QFile reviewed(kTablePath);
    ASSERT_TRUE(reviewed.open(QIODevice::ReadOnly)) << kTablePath.toStdString();
    EXPECT_EQ(table.toStdString(), reviewed.readAll().toStdString());
}

// Beyond the reviewed table: DC1-Z holds every field, so each input converted to DC1-Z reads back as the
// very records it read as, empty values absent and zeros 0.
TEST(ConversionTable, EveryInputReadsBackWholeFromDc1z)
{
    CWriterRegistry writers;
    RegisterWriters(writers, Answers());
    TConvertOptions options;
    options.Writers = &writers;
    options.Csv = {",", false, 1};
    const auto records = [](const QString& text) { return text.section(QLatin1Char('\n'), 1).toStdString(); };
    for (const TInput input : {kDc1z, kCsv, kMeasure, kDxfIn}) {
        SCOPED_TRACE(kInputFiles[input]);
        const QString source = test::FixturePath(QLatin1String(kInputFiles[input]));
        TTempFolder folder;
        const QString path = folder.FilePath(QStringLiteral("out.dc1"));
        ASSERT_EQ(ConvertFile(input, source, kDc1zOut, path, options).Status, TConvertStatus::Done);
        const std::string read = records(test::ReadWithMovrel(input, source));
        EXPECT_NE(read, "");
        EXPECT_EQ(records(test::ReadWithMovrel(kDc1z, path)), read);
    }
}

}  // namespace
}  // namespace movrel
