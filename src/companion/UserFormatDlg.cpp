/*
 * Shows the choice of user-defined format as a modal dialog: a radio group with the buttons "1" to
 * "3" above OK and Cancel. The caller reads Format after exec returns.
 */
#include "companion/UserFormatDlg.h"

#include "companion/MovrelSettings.h"
#include "companion/MovrelTexts.h"
#include "companion/RadioGroup.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace movrel {
namespace {

constexpr const char* kFormatNumbers[] = {"1", "2", "3"};
// Keeps one button label per format; adding a format without a label stops the build.
static_assert(std::size(kFormatNumbers) == kUserFormatCount);

}  // namespace

CUserFormatDlg::CUserFormatDlg(int format, QWidget* parent)
    : QDialog(parent), mFormats(new CRadioGroup(texts::kUserFormatGroup, kFormatNumbers))
{
    setWindowTitle(texts::Text(texts::kUserFormatCaption));
    mFormats->Check(format);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The layout is created with the dialog as parent, so it is installed on the dialog and the
    // widgets added to it become the dialog's children.
    auto* column = new QVBoxLayout(this);
    column->addWidget(mFormats);
    column->addWidget(buttons);
}

int CUserFormatDlg::Format() const
{
    return mFormats->Checked();
}

}  // namespace movrel
