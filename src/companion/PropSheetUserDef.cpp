/*
 * Builds a sheet of three tabs (header, station and point pages) over one user-defined format of
 * the document, and tells each page the format number before it is shown. Apply starts disabled
 * and is enabled by a Modified signal from the station or point page. OnApply first checks the
 * numbering of both line pages, then applies the header page and both line pages and saves the
 * settings through the document. OK runs the same apply and closes the sheet only when it returns
 * true.
 */
#include "companion/PropSheetUserDef.h"

#include "companion/MovrelDoc.h"
#include "companion/MovrelTexts.h"
#include "companion/UserDefHeaderPg.h"
#include "companion/UserDefLinePg.h"
#include "platform/Notifier.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace movrel {

CPropSheetUserDef::CPropSheetUserDef(const QString& caption, int format, CMovrelDoc& doc, QWidget* parent,
                                     int firstPage)
    : QDialog(parent), mDoc(doc), mPages(new QTabWidget), mHeader(new CDialogUsrDfHeaderPg(doc)),
      mStation(new CDialogUsrDfStationPg(doc)), mPoint(new CDialogUsrDfPointPg(doc)),
      mButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply))
{
    setWindowTitle(caption);
    mHeader->SetFormat(format);
    mStation->SetFormat(format);
    mPoint->SetFormat(format);
    mPages->addTab(mHeader, texts::Text(texts::kHeaderPage));
    mPages->addTab(mStation, texts::Text(texts::kStationPage));
    mPages->addTab(mPoint, texts::Text(texts::kPointPage));
    mPages->setCurrentIndex(firstPage);

    // A successful apply disables Apply again, so it is enabled only while a line page holds
    // changes that have not been applied.
    QPushButton* apply = mButtons->button(QDialogButtonBox::Apply);
    apply->setEnabled(false);
    for (CUserDefLinePg* page : LinePages())
        connect(page, &CUserDefLinePg::Modified, apply, [apply] { apply->setEnabled(true); });
    connect(apply, &QPushButton::clicked, this, &CPropSheetUserDef::OnApply);
    connect(mButtons, &QDialogButtonBox::accepted, this, &CPropSheetUserDef::OnOK);
    connect(mButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(mPages);
    column->addWidget(mButtons);
    resize(420, 460);
}

// Both line pages, station first, as their common base, so checking and applying run over them in
// one fixed order.
std::array<CUserDefLinePg*, 2> CPropSheetUserDef::LinePages() const
{
    return {mStation, mPoint};
}

// Every page is checked before any is taken, so a refusal leaves the settings as they were.
bool CPropSheetUserDef::OnApply()
{
    for (CUserDefLinePg* page : LinePages()) {
        // Only the station and point pages are checked; the first that refuses becomes the current
        // tab, and nothing at all is applied.
        if (!page->CheckNumbering()) {
            mPages->setCurrentWidget(page);
            return false;
        }
    }
    mHeader->Apply();
    for (CUserDefLinePg* page : LinePages())
        page->Apply();
    // A failed save only warns: the pages' values have already been taken, so OnApply still
    // returns true and OK still closes.
    QString error;
    if (!mDoc.SaveSettings(&error))
        pelmora::NotifyWarning(error);
    mButtons->button(QDialogButtonBox::Apply)->setEnabled(false);
    return true;
}

void CPropSheetUserDef::OnOK()
{
    if (OnApply())
        accept();
}

}  // namespace movrel
