#include "companion/PointFormatDlg.h"

#include "companion/GroupEdit.h"
#include "companion/MovrelTexts.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace movrel {

CPointFormatDlg::CPointFormatDlg(const QString& fieldName, const QString& preString, const QString& position,
                                 const QString& formatting, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(texts::Text(texts::kPointFormatCaption));
    auto* column = new QVBoxLayout(this);
    mFieldName = AddGroupEdit(*column, texts::kPointFormatName, fieldName);
    mFieldName->setReadOnly(true);
    mPreString = AddGroupEdit(*column, texts::kPointFormatPreString, preString);
    mPosition = AddGroupEdit(*column, texts::kPointFormatPosition, position);
    // Digits only, few enough that every position typed is a whole number.
    const QRegularExpression digits(QStringLiteral("[0-9]{0,4}"));
    mPosition->setValidator(new QRegularExpressionValidator(digits, mPosition));
    mFormatting = AddGroupEdit(*column, texts::kPointFormatFormatting, formatting);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

QString CPointFormatDlg::PreString() const { return mPreString->text(); }
QString CPointFormatDlg::Position() const { return mPosition->text(); }
QString CPointFormatDlg::Formatting() const { return mFormatting->text(); }

}  // namespace movrel
