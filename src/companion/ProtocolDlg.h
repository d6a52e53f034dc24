#pragma once

#include <QDialog>

class QRadioButton;

namespace movrel {

// "Choose a protocol" for the JVQ family: DC1-Z (0) or raw lines (1). Opens with DC1-Z every time.
class CProtocolDlg final : public QDialog
{
    Q_OBJECT
public:
    explicit CProtocolDlg(QWidget* parent = nullptr);

    // 0 DC1-Z, 1 non-protocol.
    int Protocol() const;
    void SetProtocol(int protocol);

private:
    QRadioButton* mDc1z = nullptr;
    QRadioButton* mRaw = nullptr;
};

}  // namespace movrel
