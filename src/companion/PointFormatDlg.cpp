#include "companion/PointFormatDlg.h"

#include "companion/GroupEdit.h"
#include "companion/MovrelTexts.h"
#include "companion/UserFormatDefinitions.h"
#include "platform/Notifier.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace movrel {

// The refusal names these limits.
static_assert(kMaxUserWidth == 400 && kMaxUserPrecision == 60);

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
    connect(buttons, &QDialogButtonBox::accepted, this, &CPointFormatDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// A position past the last place, or a layout the writer cannot follow, is refused where it is typed:
// the field would never be written, or written otherwise than asked.
void CPointFormatDlg::OnOK()
{
    const auto refuse = [](QLineEdit* edit, const char* message) {
        pelmora::NotifyWarning(texts::Text(message));
        edit->setFocus();
        edit->selectAll();
    };
    if (!IsTypedPositionUsable(Position()))
        refuse(mPosition, texts::kPositionNotUsable);
    else if (!IsTypedFormattingUsable(Formatting()))
        refuse(mFormatting, texts::kFormattingNotUsable);
    else
        accept();
}

QString CPointFormatDlg::PreString() const { return mPreString->text(); }
QString CPointFormatDlg::Position() const { return mPosition->text(); }
QString CPointFormatDlg::Formatting() const { return mFormatting->text(); }

}  // namespace movrel
