#pragma once

#include "companion/CsvReader.h"
#include "companion/MovrelSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace movrel {

// The "CSV Import Options" dialog: column order, layout and separator of a CSV point list.
// It opens on the stored choices; OK with an empty separator keeps it open.
class CCsvImportDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CCsvImportDlg(const TCsvImportSettings& stored, QWidget* parent = nullptr);

    // The choices, valid once the dialog was accepted: for the reader and for the settings file.
    TCsvImportOptions Options() const;
    TCsvImportSettings Stored() const;

    QCheckBox* InvertBox() const { return mInvert; }
    QRadioButton* LayoutButton(int layout) const { return mLayouts[std::size_t(layout)]; }
    QLineEdit* SeparatorEdit() const { return mSeparator; }

public slots:
    void OnOK();

private:
    int ChosenLayout() const;

    QCheckBox* mInvert = nullptr;
    std::array<QRadioButton*, 4> mLayouts{};
    QLineEdit* mSeparator = nullptr;
};

}  // namespace movrel
