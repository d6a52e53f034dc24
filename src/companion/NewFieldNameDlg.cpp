/*
 * Builds a dialog with two labelled line edits in a column above OK and Cancel. The first shows
 * the field id and is read-only, the second holds the editable translation, and Translation reads
 * it back.
 */
#include "companion/NewFieldNameDlg.h"

#include "companion/GroupEdit.h"
#include "companion/MovrelTexts.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace movrel {

CNewFieldNameDlg::CNewFieldNameDlg(const QString& fieldId, const QString& translation, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(texts::Text(texts::kNewFieldNameCaption));
    auto* column = new QVBoxLayout(this);
    mFieldName = AddGroupEdit(*column, texts::kFieldNameGroup, fieldId);
    mFieldName->setReadOnly(true);
    mTranslation = AddGroupEdit(*column, texts::kTranslationGroup, translation);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// Returns the edit's current text, whatever exec returned.
QString CNewFieldNameDlg::Translation() const { return mTranslation->text(); }

}  // namespace movrel
