#pragma once

#include <QDialog>

class QLineEdit;

namespace movrel {

// "Point Format": one field's place on a station or point line. The field name is shown only; the
// pre string, the position (digits only, empty when the field is not written) and the formatting
// are edited as texts; OK refuses a position or a formatting the writer cannot use.
class CPointFormatDlg final : public QDialog
{
    Q_OBJECT

public:
    CPointFormatDlg(const QString& fieldName, const QString& preString, const QString& position,
                    const QString& formatting, QWidget* parent = nullptr);

    QString PreString() const;
    QString Position() const;
    QString Formatting() const;

    QLineEdit* FieldNameEdit() const { return mFieldName; }
    QLineEdit* PreStringEdit() const { return mPreString; }
    QLineEdit* PositionEdit() const { return mPosition; }
    QLineEdit* FormattingEdit() const { return mFormatting; }

public slots:
    // Accepts a position from 1 to 38 (or none) and a formatting the writer follows; else warns and
    // stays open on the field to change.
    void OnOK();

private:
    QLineEdit* mFieldName;
    QLineEdit* mPreString;
    QLineEdit* mPosition;
    QLineEdit* mFormatting;
};

}  // namespace movrel
