#include "exchange/wizards/DxfRoad.h"

#include "exchange/DxfExport.h"
#include "exchange/ExportFileTexts.h"
#include "exchange/wizards/ExportDxfPage.h"
#include "platform/Notifier.h"

namespace pelmora {

TDxfRoad::TDxfRoad(QObject* parent)
    : TSinglePageRoad(new TExportDxfPage, parent), mPage(static_cast<TExportDxfPage*>(Page(0)))
{
    connect(mPage, &TExportDxfPage::Changed, this, &TExportRoad::Changed);
}

QString TDxfRoad::Title() const
{
    return ExportFileText(kTextDxfTitle);
}

QString TDxfRoad::Description(int) const
{
    return ExportFileText(kTextDxfDescription);
}

bool TDxfRoad::CanGoNext(int) const
{
    return mPage->Complete();
}

// A text height that is no number is not taken for 0: the user mends it first.
TExportResult TDxfRoad::Finish()
{
    if (const QString unreadable = mPage->UnreadableTextHeight(); !unreadable.isEmpty()) {
        NotifyError(ExportFileText(kTextNotNumbers).arg(unreadable));
        return {};
    }
    const QString fileName = mPage->FileName();
    if (!ExportDxfFile(fileName, mPage->Flags(), mPage->TextHeight()))
        return {};
    return {TExportResultKind::Dxf, fileName};
}

// A text height that is no number is mended first; else the file was kept or could not be written.
QWidget* TDxfRoad::FieldToMend(int) const
{
    return mPage->UnreadableTextHeight().isEmpty() ? mPage->FileField() : mPage->TextHeightField();
}

}  // namespace pelmora
