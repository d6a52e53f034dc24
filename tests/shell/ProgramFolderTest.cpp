// The built program's folder, through the program's own look-ups: the message file opens, the report
// definition loads, the help has its pages and the shipped layout files of the recorder formats are
// found, so a REC 500 file of the Elta R55 reads with the names of its points. The script
// program-files.sh runs this after building the target Pelmora alone, as the README's run command does.

#include "model/CaddArea.h"
#include "model/HelpTopics.h"
#include "model/OvxFiles.h"
#include "platform/HelpViewer.h"
#include "recorder/LayoutFiles.h"
#include "report/OrvaldeReport.h"
#include "support/RecordingNotifier.h"
#include "support/TestMessages.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class TAcceptingHelpViewer final : public THelpViewer
{
public:
    bool ShowPage(QWidget*, const QUrl&) override { return true; }
};

TEST(ProgramFolder, TheBuiltProgramFindsItsFiles)
{
    test::EnsureTestApplication();
    test::TRecordingNotifier notices;
    const TCaddArea area(QStringLiteral(PELMORA_EXECUTABLE));
    EXPECT_EQ(QDir(area.ProgramFolder).canonicalPath(), QDir(QStringLiteral(PELMORA_RUNTIME_DIR)).canonicalPath())
        << "the files lie beside the program";

    TOvxFiles messages;
    EXPECT_EQ(messages.Open(area.MessageFile), kOvxReady) << messages.LastOpenFailure().toStdString();

    report::TOrvaldeReport report;
    EXPECT_TRUE(report.OpenDefinition(area.ProgramFolder + QStringLiteral("Pelmora.OVP")));

    TAcceptingHelpViewer viewer;
    TScopedHelpViewer viewerGuard(viewer);
    EXPECT_TRUE(CallHtmlHelp(nullptr, area.ProgramFolder + QLatin1String(kHelpFolderName), kHelpDisplayTopic,
                             QStringLiteral("index.htm")));

    // "Kalvix Zeiss Rec 500" reads the point names where its shipped layout file has them.
    for (const char* layout : {"CZ-REC500.fmt", "CZ-M5-Rec Elta.fmt"})
        EXPECT_FALSE(FindLayoutFile(area.ProgramFolder, QLatin1String(layout)).isEmpty()) << layout;
    const TZeissLayout rec500 = LoadZeissLayout(area.ProgramFolder, 22, 1);
    ASSERT_EQ(rec500.Fields.size(), 2u);
    EXPECT_EQ(rec500.Fields[0].WordIndex, 11);
    EXPECT_EQ(rec500.Fields[0].Width, 19) << "the shipped layout, not the built-in one";
    for (const auto& notice : notices.Notices())
        ADD_FAILURE() << notice.text.toStdString();
}

}  // namespace
}  // namespace pelmora
