#pragma once

// The job list of the download and upload dialogs: a combo box that asks to be filled when it is about
// to drop down and tells when the user leaves it.

#include <QComboBox>

namespace pelmora {

class TJobComboBox final : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void AboutToPopup();
    void Left();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace pelmora
