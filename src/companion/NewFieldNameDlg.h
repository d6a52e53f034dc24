#pragma once

#include <QDialog>

class QLineEdit;

namespace movrel {

// "New Field Name": the name a field is shown under in the definition pages. The field's id is
// shown only; the translation is edited.
class CNewFieldNameDlg final : public QDialog
{
    Q_OBJECT

public:
    CNewFieldNameDlg(const QString& fieldId, const QString& translation, QWidget* parent = nullptr);

    QString Translation() const;

    QLineEdit* FieldNameEdit() const { return mFieldName; }
    QLineEdit* TranslationEdit() const { return mTranslation; }

private:
    QLineEdit* mFieldName;
    QLineEdit* mTranslation;
};

}  // namespace movrel
