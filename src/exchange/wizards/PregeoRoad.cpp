/*
 * Runs the Pregeo road of the export wizard over three pages held in `mPages` in the order of
 * `TPage`, relaying each page's `Changed` as the road's own. `Enter` rebuilds `mStart` from the
 * remembered settings and shows it on every page. `EnterPage` works out the version from the
 * collected pages, hands it to all pages and, on the file page, proposes a file name. `CanGoNext`
 * and `AcceptPage` decide whether a page may be left, and `Finish` collects every page, writes the
 * file and stores the settings back in `mMemory`.
 */
#include "exchange/wizards/PregeoRoad.h"

#include "exchange/ExportFileTexts.h"
#include "exchange/PregeoExport.h"
#include "exchange/PregeoMessages.h"
#include "exchange/wizards/ExportWizardTexts.h"
#include "exchange/wizards/PregeoPages.h"
#include "model/AppContext.h"
#include "model/ProgPref.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"

namespace pelmora {

// `mFile` is declared before `mPages`, so it is built first and the array can take the same
// pointer as its last page; swapping the declarations would put a null pointer in the array.
TPregeoRoad::TPregeoRoad(TExportMemory& memory, QObject* parent)
    : TExportRoad(parent),
      mMemory(memory),
      mFile(new TPregeoFilePage),
      mPages{new TPregeoStatisticsPage, new TPregeoNotesPage, mFile}
{
    // A listener of the road hears a change on any page without knowing the pages.
    for (TPregeoPage* page : mPages)
        connect(page, &TPregeoPage::Changed, this, &TExportRoad::Changed);
}

QWidget* TPregeoRoad::Page(int index) const
{
    return index >= 0 && index < PageTotal ? mPages[index] : nullptr;
}

QString TPregeoRoad::Title() const
{
    return ExportWizardText(kTextPregeoTitle);
}

QString TPregeoRoad::Description(int page) const
{
    static constexpr TExportWizardText kDescriptions[PageTotal] = {kTextPregeoStatistics, kTextPregeoNotes,
                                                                   kTextPregeoFile};
    // The order of `kDescriptions` must follow `TPage`; an index outside the pages gives an empty
    // text.
    return page >= 0 && page < PageTotal ? ExportWizardText(kDescriptions[page]) : QString();
}

QString TPregeoRoad::NextCaption(int page) const
{
    return ExportWizardText(page == FilePage ? kTextFinishCaption : kTextNextCaption);
}

void TPregeoRoad::Enter()
{
    // Resetting first means values the memory lacks start from the defaults, not from an earlier
    // entering of the road.
    mStart = TPregeoExportSettings();
    FromRememberedValues(mMemory.PregeoExportSettings, mStart);
    for (TPregeoPage* page : mPages)
        page->Show(mStart);
}

void TPregeoRoad::EnterPage(int page)
{
    // Collects the statistics and notes pages over `mStart`, leaving the file page out; this gives
    // the version and the values the default file name is built from.
    const TPregeoExportSettings settings = Collected(NotesPage, mStart);
    for (TPregeoPage* page : mPages)
        page->SetVersion(settings.Version);
    if (page != FilePage)
        return;
    // Without `ProgPref` the Pregeo path is empty.
    const QString pregeoPath = App().ProgPref ? FromCodePage(App().ProgPref->PregeoPath.View()) : QString();
    const int remembered = static_cast<int>(mMemory.PregeoExportSettings.size());
    mFile->SetFileName(DefaultPregeoFileName(settings, remembered, pregeoPath));
}

bool TPregeoRoad::CanGoNext(int page) const
{
    switch (page) {
    // The statistics page is judged on its own, collected over default settings, so values from
    // other pages cannot make it complete.
    case StatisticsPage: return StatisticsComplete(Collected(StatisticsPage, {}));
    case FilePage: return mFile->FileNameComplete();
    default: return true;
    }
}

// "|" and line breaks would break the records of the file, and a number field must hold a number: the
// page is not left until they are mended.
bool TPregeoRoad::AcceptPage(int page)
{
    // Indexes outside the pages are let through.
    if (page < 0 || page >= PageTotal)
        return true;
    const QStringList unreadable = mPages[page]->UnreadableNumbers();
    if (!unreadable.isEmpty()) {
        NotifyError(ExportFileText(kTextNotNumbers).arg(unreadable.join(QStringLiteral(", "))));
        return false;
    }
    // Collected alone over defaults, so the separator check names only fields of this page.
    TPregeoExportSettings pageOnly;
    CollectPage(page, pageOnly);
    const QStringList fields = FieldsWithSeparators(pageOnly);
    if (fields.isEmpty())
        return true;
    NotifyError(PregeoText(kTextFieldsWithSeparators).arg(fields.join(QStringLiteral(", "))));
    return false;
}

TExportResult TPregeoRoad::Finish()
{
    // Collects all three pages over default settings, not over `mStart`.
    const TPregeoExportSettings settings = Collected(FilePage, {});
    const TPregeoExportResult written = ExportPregeo(settings);
    mMemory.PregeoExportSettings = ToRememberedValues(settings);
    // Any status other than Written gives an empty result.
    if (written.Status != TPregeoExportStatus::Written)
        return {};
    return {TExportResultKind::Pregeo, written.FileName};
}

TPregeoExportSettings TPregeoRoad::Collected(int upTo, TPregeoExportSettings base) const
{
    // Pages are collected in `TPage` order into `base`, which is passed by value; for example,
    // with `upTo` set to `NotesPage` only pages 0 and 1 write into the copy.
    for (int page = StatisticsPage; page <= upTo; ++page)
        CollectPage(page, base);
    return base;
}

void TPregeoRoad::CollectPage(int page, TPregeoExportSettings& settings) const
{
    if (page >= 0 && page < PageTotal)
        mPages[page]->Collect(settings);
}

}  // namespace pelmora
