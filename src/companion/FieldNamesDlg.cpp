/*
 * Lists each user field's id beside its shown name and edits one row at a time. Each accepted name
 * goes into the list and into the document's settings, and the settings are saved right away.
 */
#include "companion/FieldNamesDlg.h"

#include "companion/FullRowListCtrl.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelTexts.h"
#include "companion/NewFieldNameDlg.h"
#include "companion/UserFormatDefinitions.h"
#include "platform/Notifier.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace movrel {

CFieldNamesDlg::CFieldNamesDlg(CMovrelDoc& doc, QWidget* parent)
    : QDialog(parent), mDoc(doc), mList(new CFullRowListCtrl)
{
    setWindowTitle(texts::Text(texts::kFieldNamesCaption));
    mList->SetColumns({{texts::kFieldNameColumn, 75}, {texts::kTranslationColumn, 75}});
    for (std::size_t i = 0; i < kUserFieldCount; ++i)
        mList->AddRow({UserFieldId(i), mDoc.Settings().FieldNames[i]});
    connect(mList, &CFullRowListCtrl::EditRequested, this, &CFieldNamesDlg::EditRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(mList);
    column->addWidget(buttons);
}

void CFieldNamesDlg::EditRow()
{
    // The value is -1 when nothing is selected, and the range check turns that into a warning.
    const int row = mList->FirstSelectedRow();
    if (row < 0 || row >= int(kUserFieldCount)) {
        pelmora::NotifyWarning(texts::Text(texts::kNoFieldSelected));
        return;
    }
    // Starts from the name in the list's second column, which matches the settings after every
    // edit.
    CNewFieldNameDlg dialog(UserFieldId(std::size_t(row)), mList->CellText(row, 1), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    mList->SetCellText(row, 1, dialog.Translation());
    // The list and the settings in memory keep the new name even when saving fails; only a warning
    // tells of the failure.
    mDoc.Settings().FieldNames[std::size_t(row)] = dialog.Translation();
    QString error;
    if (!mDoc.SaveSettings(&error))
        pelmora::NotifyWarning(error);
}

}  // namespace movrel
