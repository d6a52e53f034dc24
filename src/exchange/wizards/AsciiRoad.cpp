/*
 * Runs the ASCII export road: a page for the file and fields, then a page for separation. The
 * Changed signals of both pages are forwarded so the wizard checks Next again. Enter resets both
 * pages, and EnterPage sizes the column widths to the chosen fields. Finish combines the
 * separator's layout with the fields page's field list and writes the file.
 */
#include "exchange/wizards/AsciiRoad.h"

#include "exchange/ExportFileTexts.h"
#include "exchange/wizards/ExportAsciiPages.h"
#include "exchange/wizards/ExportFileField.h"
#include "exchange/wizards/ExportWizardTexts.h"

namespace pelmora {

TAsciiRoad::TAsciiRoad(TAsciiExportSource source, QObject* parent)
    : TExportRoad(parent),
      mSource(source),
      mFields(new TExportAsciiFieldsPage(source)),
      mSeparator(new TExportAsciiSeparatorPage)
{
    // The first file name is the start folder with a trailing separator, so the user only types
    // the name.
    mFields->Reset(TExportFileField::StartFolder());
    connect(mFields, &TExportAsciiFieldsPage::Changed, this, &TExportRoad::Changed);
    connect(mSeparator, &TExportAsciiSeparatorPage::Changed, this, &TExportRoad::Changed);
}

QWidget* TAsciiRoad::Page(int index) const
{
    switch (index) {
    case FieldsPage: return mFields;
    case SeparatorPage: return mSeparator;
    default: return nullptr;
    }
}

QString TAsciiRoad::Title() const
{
    return ExportFileText(kTextAsciiTitle);
}

QString TAsciiRoad::Description(int page) const
{
    return ExportFileText(page == SeparatorPage ? kTextAsciiSeparatorDescription : kTextAsciiFieldsDescription);
}

QString TAsciiRoad::NextCaption(int page) const
{
    return ExportWizardText(page == SeparatorPage ? kTextFinishCaption : kTextNextCaption);
}

// The file name stays from one visit to the next; the fields are offered afresh.
void TAsciiRoad::Enter()
{
    mFields->Reset(mFields->FileName());
    mSeparator->Reset();
}

// The column count is read each time the separator page is entered. Changing the fields and coming
// back therefore resets any widths typed before.
void TAsciiRoad::EnterPage(int page)
{
    if (page == SeparatorPage)
        mSeparator->SetColumnCount(static_cast<int>(mFields->Fields().size()));
}

bool TAsciiRoad::CanGoNext(int page) const
{
    return page == FieldsPage ? mFields->Complete() : mSeparator->Complete();
}

// An empty result is returned when writing fails. Otherwise the result kind follows the source:
// field book or coordinates.
TExportResult TAsciiRoad::Finish()
{
    TAsciiLayout layout = mSeparator->Layout();
    layout.Fields = mFields->Fields();
    const QString fileName = mFields->FileName();
    if (!ExportAsciiFile(fileName, mSource, layout))
        return {};
    const TExportResultKind kind = mSource == TAsciiExportSource::FieldBook ? TExportResultKind::AsciiFieldBook
                                                                            : TExportResultKind::AsciiCoordinates;
    return {kind, fileName};
}

}  // namespace pelmora
