/*
 * Serves one fixed page: index 0 is that page and any other index none, and its Next is always
 * captioned as Finish.
 */
#include "exchange/wizards/SinglePageRoad.h"

#include "exchange/wizards/ExportWizardTexts.h"

namespace pelmora {

TSinglePageRoad::TSinglePageRoad(QWidget* page, QObject* parent) : TExportRoad(parent), mPage(page) {}

QWidget* TSinglePageRoad::Page(int index) const
{
    return index == 0 ? mPage : nullptr;
}

QString TSinglePageRoad::NextCaption(int) const
{
    return ExportWizardText(kTextFinishCaption);
}

}  // namespace pelmora
