#pragma once

#include "companion/MovrelSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;

namespace movrel {

// "DXF export options": where the number, code and height texts stand beside each point, their
// text sizes, and the two switches (all labels in one layer; every height 0). The offsets show
// with fifteen significant digits in the user's number format; OK refuses a field that does not
// hold a number and stays open on it.
class CDxfOptionsDlg final : public QDialog
{
    Q_OBJECT

public:
    // The label groups, in the order the dialog shows them.
    enum TLabel { kNumber = 0, kCode = 1, kHeight = 2 };

    explicit CDxfOptionsDlg(const TDxfOutSettings& stored, QWidget* parent = nullptr);

    // The options, valid once the dialog was accepted.
    const TDxfOutSettings& Options() const { return mOptions; }

    QLineEdit* OffsetXEdit(TLabel label) const { return mEdits[label].X; }
    QLineEdit* OffsetYEdit(TLabel label) const { return mEdits[label].Y; }
    QLineEdit* TextSizeEdit(TLabel label) const { return mEdits[label].Size; }
    QCheckBox* SameLayerBox() const { return mSameLayer; }
    QCheckBox* ZeroHeightBox() const { return mZeroHeight; }

public slots:
    void OnOK();

private:
    struct TLabelEdits
    {
        QLineEdit* X = nullptr;
        QLineEdit* Y = nullptr;
        QLineEdit* Size = nullptr;
    };

    // Reads every field into mOptions; false, with the message shown, at the first bad one.
    bool TakeFields();

    std::array<TLabelEdits, 3> mEdits{};
    QCheckBox* mSameLayer = nullptr;
    QCheckBox* mZeroHeight = nullptr;
    TDxfOutSettings mOptions;
};

}  // namespace movrel
