/*
 * Implements the DXF road of the export wizard, which has a single page. That page holds the file
 * name, the flags and the text height, and its Changed signal is relayed as the road's own
 * Changed. Finish hands all three values to ExportDxfFile.
 */
#include "transfer/DxfRoad.h"

#include "transfer/DxfExport.h"
#include "transfer/ExportDxfPage.h"
#include "transfer/ExportFileTexts.h"
#include "transfer/ExportWizardTexts.h"

namespace pelmora {

TDxfRoad::TDxfRoad(QObject* parent) : TExportRoad(parent), mPage(new TExportDxfPage)
{
    connect(mPage, &TExportDxfPage::Changed, this, &TExportRoad::Changed);
}

QWidget* TDxfRoad::Page(int index) const
{
    // Only index 0 exists, since PageCount is 1; any other index gets no page.
    return index == 0 ? mPage : nullptr;
}

QString TDxfRoad::Title() const
{
    return ExportFileText(kTextDxfTitle);
}

QString TDxfRoad::Description(int) const
{
    return ExportFileText(kTextDxfDescription);
}

QString TDxfRoad::NextCaption(int) const
{
    return ExportWizardText(kTextFinishCaption);
}

bool TDxfRoad::CanGoNext(int) const
{
    return mPage->Complete();
}

// A failed ExportDxfFile gives an empty result, while success gives a Dxf result that carries the
// name of the file written.
TExportResult TDxfRoad::Finish()
{
    const QString fileName = mPage->FileName();
    if (!ExportDxfFile(fileName, mPage->Flags(), mPage->TextHeight()))
        return {};
    return {TExportResultKind::Dxf, fileName};
}

}  // namespace pelmora
