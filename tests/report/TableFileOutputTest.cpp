// The table listings in the three file outputs, each read by an independent program: the HTML by the
// parser of libxml2 (xmllint), the RTF by LibreOffice (converted to PDF, read back by pdftotext), the
// plain text line by line. The rows carry the characters that each format reserves.

#include "TablePrintSupport.h"

#include "model/AppContext.h"
#include "platform/CodePage.h"
#include "report/OrvaldeReport.h"
#include "report/TableReport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace pelmora::test {
namespace {

using namespace report;

constexpr int kRows = 120;  // three portrait pages of coordinates, four landscape pages of the field book

// The description of row i: braces, a backslash, the characters HTML reserves, and two of the code page.
std::string Description(int i)
{
    return "{d}\\<&>\xE0\xB0" + std::to_string(i);
}

QString DescriptionText(int i)
{
    return QStringLiteral("{d}\\<&>à°%1").arg(i);
}

struct TListing
{
    int Kind;
    const char* Name;
    int Cells;            // text cells of a row
    int PointCell;        // 1-based cell of the point's name
    const char* Heading;  // a heading only this listing has
    const char* Title;
    int Pages;            // of kRows rows
};

const TListing kListings[] = {
    {kCoordinateTable, "coordinate", 7, 2, "Quota", "Elenco coordinate", 3},
    {kFieldBookPolar, "polare", 11, 4, "Angolo zenit.", "Libretto di campagna", 4},
    {kFieldBookHeights, "dislivelli", 11, 4, "Dislivello", "Libretto di campagna", 4},
};

struct TToolResult
{
    int ExitCode = -1;
    QString Output;
    QString Errors;
};

TToolResult RunTool(const QString& tool, const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(tool, arguments);
    TToolResult result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Output = QString::fromUtf8(process.readAllStandardOutput());
    result.Errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

bool Present(const char* tool)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

// Row i of a listing as a text reader shows it: its number, then (after the station, for the field
// book) the point, and at the end of the line the description.
QRegularExpression RowPattern(int i, bool fieldBook)
{
    const QString start = fieldBook ? QStringLiteral("^\\s*%1\\s+S1\\s.*\\sPT%1\\s") : QStringLiteral("^\\s*%1\\s+PT%1\\s");
    return QRegularExpression(start.arg(i) + QStringLiteral(".*") + QRegularExpression::escape(DescriptionText(i)) +
                                  QStringLiteral("\\s*$"),
                              QRegularExpression::MultilineOption);
}

class TableFileOutput : public ::testing::Test
{
protected:
    // The rows of the context's tables, renamed "PT1" ... with codes and descriptions to escape.
    void SetUp() override
    {
        mContext.AddPoints(kRows);
        mContext.AddMeasures(kRows);
        int i = 0;
        for (const auto& point : mContext.Tables().Coord().Items) {
            ++i;
            point->PointName = "PT" + std::to_string(i);
            point->Code = "C&1";
            point->Description = Description(i);
        }
        i = 0;
        for (const auto& measure : mContext.Tables().FieldBook().Items) {
            ++i;
            measure->PointName = "PT" + std::to_string(i);
            measure->Code = "C<2>";
            measure->Description = Description(i);
        }
    }

    // Prints a listing to a file of the output; returns the file's name.
    QString Print(const TListing& listing, TOutputType type, const char* suffix)
    {
        const QString file = mOutputs.filePath(QString::fromLatin1(listing.Name) + QLatin1Char('.') + QLatin1String(suffix));
        mContext.Chooser()->PdfFile = file;
        TTablePrintHooks hooks = mContext.PdfHooks();
        hooks.Configure = [type, configure = hooks.Configure](TOrvaldeReport& report) {
            configure(report);
            report.OutputType = type;
        };
        PrintTable(listing.Kind, false, nullptr, hooks);
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        return file;
    }

    TTablePrintContext mContext;
    QTemporaryDir mOutputDir;
    QDir mOutputs{mOutputDir.path()};
};

QString XPath(const QString& file, const QString& expression)
{
    return RunTool(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--xpath"), expression, file})
        .Output.trimmed();
}

TEST_F(TableFileOutput, TheHtmlPagesAreValidAndHoldEveryRowAndCell)
{
    if (!Present("xmllint"))
        GTEST_SKIP() << "xmllint is needed (scripts/install-deps.sh --tests)";
    for (const TListing& listing : kListings) {
        const QString file = Print(listing, TOutputType::otFileHTML, "html");
        const TToolResult check = RunTool(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), file});
        EXPECT_EQ(check.ExitCode, 0) << listing.Name;
        EXPECT_TRUE(check.Errors.isEmpty()) << listing.Name << ": " << check.Errors.toStdString();

        const QString rows = QStringLiteral("//tr[starts-with(normalize-space(td[%1]), 'PT')]").arg(listing.PointCell);
        EXPECT_EQ(XPath(file, QStringLiteral("count(%1)").arg(rows)), QString::number(kRows)) << listing.Name;
        EXPECT_EQ(XPath(file, QStringLiteral("count(%1[count(td) != %2])").arg(rows).arg(listing.Cells)), QStringLiteral("0"))
            << listing.Name;
        EXPECT_EQ(XPath(file, QStringLiteral("count(//tr/td[%1][normalize-space() = 'C&1' or normalize-space() = 'C<2>'])")
                                  .arg(listing.PointCell + 1)),
                  QString::number(kRows))
            << listing.Name << ": the codes";
        for (const int i : {1, 57, kRows}) {
            const QString row = QStringLiteral("//tr[normalize-space(td[%1]) = 'PT%2']").arg(listing.PointCell).arg(i);
            EXPECT_EQ(XPath(file, QStringLiteral("string(%1/td[%2])").arg(row).arg(listing.Cells)), DescriptionText(i))
                << listing.Name << ", row " << i;
            EXPECT_EQ(XPath(file, QStringLiteral("normalize-space(%1/td[1])").arg(row)), QString::number(i))
                << listing.Name << ", row " << i;
        }
        EXPECT_EQ(XPath(file, QStringLiteral("count(//td[normalize-space() = '%1'])").arg(QLatin1String(listing.Heading))),
                  QStringLiteral("1"))
            << listing.Name << ": the header once, without page breaks";
    }
}

TEST_F(TableFileOutput, ThePlainTextHoldsEveryRow)
{
    for (const TListing& listing : kListings) {
        QFile file(Print(listing, TOutputType::otFileAscii, "txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = DecodeText(file.readAll().toStdString(), TCodePage::Windows1252).remove(QLatin1Char('\r'));
        for (int i = 1; i <= kRows; ++i)
            EXPECT_TRUE(text.contains(RowPattern(i, listing.Kind != kCoordinateTable))) << listing.Name << ", row " << i;
        EXPECT_EQ(text.count(QString::fromLatin1(listing.Title)), 1) << listing.Name << ": the header once";
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Pagina\\s+\\d+\\n"))), listing.Pages) << listing.Name;
    }
}

// A name holds 15 characters: of the widest letter or of digits, it is written whole in the name
// columns of every listing in every file output (the plain text gives each column room for it, the
// HTML and RTF cells are not cut).
TEST_F(TableFileOutput, NamesOfFifteenCharactersAreWrittenWhole)
{
    const std::string names[] = {"WWWWWWWWWWWWWWW", "000000000000000", "PF01/0240/G535"};
    for (const std::string& name : names)
        mContext.AddNamed(name);
    const struct
    {
        TOutputType Type;
        const char* Suffix;
    } outputs[] = {{TOutputType::otFileAscii, "txt"}, {TOutputType::otFileHTML, "html"}, {TOutputType::otFileRTF, "rtf"}};
    for (const TListing& listing : kListings)
        for (const auto& output : outputs) {
            QFile file(Print(listing, output.Type, output.Suffix));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            for (const std::string& name : names)
                EXPECT_EQ(bytes.count(name.c_str()), listing.Kind == kCoordinateTable ? 1 : 2)
                    << listing.Name << "." << output.Suffix << ": " << name;
        }
}

// LibreOffice starts slowly: the three documents are converted by one run.
TEST_F(TableFileOutput, LibreOfficeReadsEveryTextOfTheRtfDocuments)
{
    if (!Present("soffice") || !Present("pdftotext"))
        GTEST_SKIP() << "LibreOffice's writer and pdftotext are needed (scripts/install-deps.sh --tests)";
    QStringList arguments = {QStringLiteral("-env:UserInstallation=file://") + mOutputs.filePath(QStringLiteral("profile")),
                             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                             QStringLiteral("--outdir"), mOutputs.path()};
    for (const TListing& listing : kListings)
        arguments << Print(listing, TOutputType::otFileRTF, "rtf");
    const TToolResult conversion = RunTool(QStringLiteral("soffice"), arguments, 240000);
    ASSERT_EQ(conversion.ExitCode, 0) << conversion.Errors.toStdString();
    for (const TListing& listing : kListings) {
        const QString pdf = mOutputs.filePath(QString::fromLatin1(listing.Name) + QStringLiteral(".pdf"));
        const TToolResult read = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_EQ(read.ExitCode, 0) << listing.Name << ": " << conversion.Output.toStdString();
        const QString text = read.Output;
        for (int i = 1; i <= kRows; ++i)
            EXPECT_TRUE(text.contains(RowPattern(i, listing.Kind != kCoordinateTable))) << listing.Name << ", row " << i;
        for (const char* expected : {listing.Title, listing.Heading, "Descrizione", "Punto", "Pagina",
                                     listing.Kind == kCoordinateTable ? "C&1" : "C<2>"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << listing.Name << ": " << expected;
    }
}

}  // namespace
}  // namespace pelmora::test
