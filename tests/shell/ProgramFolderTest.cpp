// The built program's folder, through the program's own look-ups: the message file opens, the report
// definition loads and the help has its pages. The script program-files.sh runs this after building
// the target Pelmora alone, as the README's run command does.

#include "model/CaddArea.h"
#include "model/HelpTopics.h"
#include "model/OvxFiles.h"
#include "platform/HelpViewer.h"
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
    for (const auto& notice : notices.Notices())
        ADD_FAILURE() << notice.text.toStdString();
}

}  // namespace
}  // namespace pelmora
