#include "exchange/wizards/InstrumentFileRoad.h"

#include "exchange/ExportFileSave.h"
#include "exchange/ExportFileTexts.h"
#include "exchange/wizards/ExportInstrumentPage.h"
#include "exchange/wizards/ExportWizardTexts.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/RecordSinks.h"
#include "platform/HeldNotices.h"
#include "platform/Notifier.h"
#include "platform/WaitCursor.h"
#include "recorder/RegFile.h"

namespace pelmora {

TInstrumentFileRoad::TInstrumentFileRoad(QObject* parent)
    : TSinglePageRoad(new TExportInstrumentPage, parent),
      mRecorders(App().CaddArea ? App().CaddArea->RecorderArray : TRecorderArray{}),
      mPage(static_cast<TExportInstrumentPage*>(Page(0)))
{
    mPage->ShowFormat(mRecorders[kActiveRecorder]);
    connect(mPage, &TExportInstrumentPage::Changed, this, &TExportRoad::Changed);
}

bool TInstrumentFileRoad::Enabled()
{
    return App().CaddArea && App().CaddArea->RecorderArray[kActiveRecorder].FileEnabled != 0;
}

QString TInstrumentFileRoad::Title() const
{
    return ExportWizardText(kTextInstrumentTitle);
}

QString TInstrumentFileRoad::Description(int) const
{
    return ExportWizardText(kTextInstrumentDescription);
}

bool TInstrumentFileRoad::CanGoNext(int) const
{
    return mPage->Complete();
}

// The counter climbs with every point written; it ends at the number written, 0 when the write failed.
// What the writer has to say waits until the counter says it, so that an error is never shown beside
// a count of points that were not written.
TExportResult TInstrumentFileRoad::Finish()
{
    const QString fileName = mPage->FileName();
    if (!MayReplaceExportFile(fileName))
        return {};
    mPage->SetWrittenCount(0);
    int points = 0;
    THeldNotices held;
    const bool written = [&] {
        const TWaitCursor wait;
        const TScopedNotifier holding(held);
        const TRecordStoredScope counting([this](bool) { mPage->CountOneWritten(); });
        return WriteRecorderFile(fileName, mRecorders, points);
    }();
    mPage->SetWrittenCount(points);
    held.Release();
    if (!written)
        return {};
    NotifyInformation(ExportFileText(kTextExportFinished));
    return {TExportResultKind::InstrumentFile, fileName};
}

// Whatever kept the file from being written (the user kept the earlier file, the folder cannot be
// written, a point the data format cannot hold), the file name is what the user changes.
QWidget* TInstrumentFileRoad::FieldToMend(int) const
{
    return mPage->FileField();
}

}  // namespace pelmora
