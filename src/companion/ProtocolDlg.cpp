/*
 * A dialog with two radio buttons in one group, with DC1-Z checked when it is built. Protocol
 * reads 1 when the raw button is checked and 0 otherwise. SetProtocol checks the raw button for 1
 * and DC1-Z for any other value, so 5 selects DC1-Z.
 */
#include "companion/ProtocolDlg.h"

#include "companion/TransferTexts.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace movrel {

CProtocolDlg::CProtocolDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(texts::kProtocolCaption));
    auto* group = new QGroupBox(QString::fromUtf8(texts::kProtocolGroup), this);
    mDc1z = new QRadioButton(QString::fromUtf8(texts::kProtocolDc1z), group);
    mRaw = new QRadioButton(QString::fromUtf8(texts::kProtocolRaw), group);
    // Both buttons share the group as parent, so checking one unchecks the other.
    mDc1z->setChecked(true);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(mDc1z);
    choices->addWidget(mRaw);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

int CProtocolDlg::Protocol() const
{
    // Any state where the raw button is not checked reads as 0.
    return mRaw->isChecked() ? 1 : 0;
}

void CProtocolDlg::SetProtocol(int protocol)
{
    (protocol == 1 ? mRaw : mDc1z)->setChecked(true);
}

}  // namespace movrel
