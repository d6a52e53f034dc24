/*
 * Sets up the shared state that the table printing tests need, and reads their PDF output back
 * through pdftotext and pdfinfo. TTablePrintContext points the global App() at a message area, an
 * opened report definition and fresh preferences for its lifetime, and takes them back in its
 * destructor. Tests fill the tables with AddPoints, AddMeasures or AddNamed, print with PdfHooks,
 * and then query the file that the shared chooser names. Because the chooser is shared, a PdfFile
 * set on it after PdfHooks was called still steers those hooks.
 */
#include "TablePrintSupport.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>

namespace pelmora::test {
namespace {

// Returns an empty string when the tool runs past 30 seconds or exits with a nonzero code, so
// callers cannot tell a failure from empty output.
QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Both tools are required: PdfText calls pdftotext and PdfInfo calls pdfinfo.
bool PopplerPresent()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// mFolder is declared before mDataEnv, so it is already constructed when its path is read here.
TTablePrintContext::TTablePrintContext()
    : mDataEnv("PELMORA_DATA_DIR", mFolder.Path().toUtf8())
{
    EnsureTestApplication();
    App().CaddArea = new TCaddArea(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora"));
    App().OvxFiles = new TOvxFiles;
    EXPECT_EQ(App().OvxFiles->Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
    SetActiveCodePage(CodePageForCharset(GetLanguageCharset()));
    mPref = std::make_unique<TProgPref>(mFolder.Path());
    // App() keeps a raw pointer while mPref owns the preferences; the destructor clears that
    // pointer before the member is destroyed.
    App().ProgPref = mPref.get();
    mChooser = std::make_shared<TScriptedChooser>();
    mChooser->PdfFile = mFolder.FilePath(QStringLiteral("tabella.pdf"));
}

TTablePrintContext::~TTablePrintContext()
{
    // Puts back what the constructor set, so the next fixture starts from null globals.
    App().ProgPref = nullptr;
    delete App().OvxFiles;
    App().OvxFiles = nullptr;
    delete App().CaddArea;
    App().CaddArea = nullptr;
}

void TTablePrintContext::AddPoints(int count)
{
    for (int i = 1; i <= count; ++i) {
        TCoordRec rec;
        InitCoordRec(rec);
        rec.PointName = "P" + std::to_string(i);
        rec.Code = "C1";
        rec.Point.X = 1000 + i + 0.1234;
        rec.Point.Y = 5000 + 2 * i + 0.5678;
        // Only odd rows have a height, yet Z is still filled; the tests check that P2's 102.250
        // never prints.
        rec.Point.HasZ = i % 2 == 1;
        rec.Point.Z = 100 + i + 0.25;
        rec.Description = "Descr " + std::to_string(i);
        mTables.Coord().Add(rec);
    }
}

void TTablePrintContext::AddMeasures(int count)
{
    for (int i = 1; i <= count; ++i) {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.StationName = "S1";
        rec.PointName = "P" + std::to_string(i);
        rec.Code = "C2";
        rec.InstrumentHeight = {true, 1.55};
        rec.Hz = {true, 100.12345};
        rec.V = {true, 99.5};
        rec.SlopeDist = {true, 50 + i + 0.0004};
        // Every third row (i = 3, 6 …) has no horizontal distance, so the listing must reduce it
        // from the slope distance: for i = 3 the slope distance 53.0004 prints as 52.999.
        rec.HorizDist = {i % 3 != 0, 49 + i + 0.0004};
        rec.HeightDiff = {true, 1.234};
        rec.TargetHeight = {true, 1.8};
        rec.Description = "Misura " + std::to_string(i);
        mTables.FieldBook().Add(rec);
    }
}

void TTablePrintContext::AddNamed(const std::string& name)
{
    TCoordRec point;
    InitCoordRec(point);
    point.PointName = name;
    mTables.Coord().Add(point);
    TFieldBookRec measure;
    InitFieldBookRec(measure);
    // Station and point share the name, so it appears twice in a field book listing and once in
    // the coordinates.
    measure.StationName = name;
    measure.PointName = name;
    mTables.FieldBook().Add(measure);
}

report::TTablePrintHooks TTablePrintContext::PdfHooks()
{
    report::TTablePrintHooks hooks;
    // Copies the shared pointer, so the chooser outlives this context if the hooks are kept.
    hooks.Configure = [chooser = mChooser](report::TOrvaldeReport& report) {
        report.SetOutputChooser(chooser);
        UseFixedPrinter(report.Printer());
    };
    return hooks;
}

QString TTablePrintContext::PdfText() const
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), mChooser->PdfFile, QStringLiteral("-")});
}

QString TTablePrintContext::PdfInfo() const
{
    return RunTool(QStringLiteral("pdfinfo"), {mChooser->PdfFile});
}

int TTablePrintContext::PdfPageCount() const
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfInfo());
    // Gives 0 when pdfinfo failed, because RunTool then returns an empty string.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace pelmora::test
