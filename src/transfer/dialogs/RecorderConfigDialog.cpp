/*
 * Builds the recorder configuration dialog and keeps its controls in step with a
 * TRecorderConfigForm, which holds the recorder, format, port, device paths and serial settings
 * being edited. SetForm loads the form from the settings area and the message-file groups, then
 * shows it. Control changes are written into the form as they happen: choosing a recorder first
 * saves the serial controls, and choosing a port first stores the device typed for the old port.
 * SaveForm reads the serial controls once more before the form writes the area. The OK button
 * follows the form's CanSave after each load and each recorder or format choice.
 */
#include "transfer/dialogs/RecorderConfigDialog.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/FormTranslation.h"
#include "model/HelpTopics.h"
#include "model/OvxFiles.h"
#include "model/ZrPanel.h"
#include "platform/CodePage.h"
#include "platform/HelpKey.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace pelmora {
namespace {

constexpr char kHelpTopic[] = "Reg/Configurazione_del_registratore.htm";
// Rows a dropped-down recorder or format list shows before it scrolls.
constexpr int kListRows = 16;

// The caption and button-group id of one radio button. The caption is read only while the button
// is built.
struct TRadioItem
{
    const char* Caption;
    int Id;
};

// The ids are the settings' own values, so CheckButton and CheckedId map settings to buttons
// directly.
constexpr TRadioItem kParityItems[] = {{"#0011-None", kParityNone}, {"#0012-Even", kParityEven}, {"#0013-Odd", kParityOdd}};
constexpr TRadioItem kDataBitItems[] = {{"8", 8}, {"7", 7}, {"6", 6}, {"5", 5}};
constexpr TRadioItem kStopBitItems[] = {{"1", 1}, {"2", 2}};

std::vector<TRadioItem> BaudItems()
{
    // The caption strings are static, so the const char* pointers in the returned items stay valid
    // after the call.
    static const std::vector<std::string> captions = [] {
        std::vector<std::string> texts;
        for (int rate : kBaudRates)
            texts.push_back(std::to_string(rate));
        return texts;
    }();
    std::vector<TRadioItem> items;
    // Each rate serves as both the caption and the button id.
    for (std::size_t i = 0; i < kBaudRates.size(); ++i)
        items.push_back({captions[i].c_str(), kBaudRates[i]});
    return items;
}

// A caption panel "pnl<name>" holding one radio button per item, `rows` buttons a column; the button
// group "rg<name>" gives the checked item's id.
TzrPanel* MakeRadioPanel(QWidget* parent, const char* name, const char* caption, std::span<const TRadioItem> items,
                         int rows, QButtonGroup*& group)
{
    auto* panel = new TzrPanel(QLatin1String(caption), parent);
    panel->setObjectName(QStringLiteral("pnl") + QLatin1String(name));
    auto* grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    // The group is parented to the given parent, not the panel, and is handed back through the
    // reference into the caller's member.
    group = new QButtonGroup(parent);
    group->setObjectName(QStringLiteral("rg") + QLatin1String(name));
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(QLatin1String(items[i].Caption), panel);
        group->addButton(button, items[i].Id);
        // Buttons fill a column top-down, then the next column. Example: with rows 5, item 7 goes
        // to row 7 % 5 = 2, column 7 / 5 = 1.
        grid->addWidget(button, static_cast<int>(i) % rows, static_cast<int>(i) / rows);
    }
    // A stretch row under the last button keeps the buttons at the top when a panel is taller than
    // its content.
    grid->setRowStretch(rows, 1);
    return panel;
}

// A panel at least as wide as its (translated) caption.
void FitCaption(TzrPanel* panel)
{
    QFont bold = panel->font();
    bold.setBold(true);
    // Measured with a bold font and padded by four border widths. A larger existing minimum is
    // kept.
    const int captionWidth = QFontMetrics(bold).horizontalAdvance(panel->Caption());
    panel->setMinimumWidth(std::max(panel->minimumWidth(), captionWidth + 4 * TzrPanel::kBorderWidth));
}

QComboBox* MakeList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setMaxVisibleItems(kListRows);
    list->setMinimumContentsLength(36);
    return list;
}

QSpinBox* MakeCharEdit(QWidget* parent, const char* name)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    // The range holds one byte, for the Xon and Xoff characters.
    edit->setRange(0, 255);
    edit->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);  // above 255 -> 255, else 0
    return edit;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption)
{
    auto* check = new QCheckBox(QLatin1String(caption), parent);
    check->setObjectName(QLatin1String(name));
    return check;
}

void FillChoices(QComboBox* list, const std::vector<TConfigChoice>& choices, int chosen)
{
    // Signals are blocked so that filling does not run the click handlers and change the form
    // while it is being shown.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const TConfigChoice& choice : choices)
        list->addItem(FromCodePage(choice.Name), choice.Id);
    // An index of -1 leaves nothing chosen.
    list->setCurrentIndex(chosen);
}

void CheckButton(QButtonGroup* group, int id)
{
    // An id with no button, such as a baud rate not in the list, leaves the group's check
    // unchanged.
    if (QAbstractButton* button = group->button(id))
        button->setChecked(true);
}

// The checked button's id, or the current value when none is checked.
int CheckedId(const QButtonGroup* group, int current)
{
    const int id = group->checkedId();
    // Example: a group shown with an unlisted baud rate has no checked button, so the stored rate
    // is kept.
    return id == -1 ? current : id;
}

}  // namespace

TfrmConfig::TfrmConfig(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConfig"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0001-Configurazione registratore"));
    BuildControls();
    // Runs after every control exists, since it translates and fits the captions of all children.
    FormCreate();
}

void TfrmConfig::BuildControls()
{
    auto* lists = new QFormLayout;
    cbRegistratore = MakeList(this, "cbRegistratore");
    cbFormato = MakeList(this, "cbFormato");
    lists->addRow(new QLabel(QStringLiteral("#0002-Registratore dati:"), this), cbRegistratore);
    lists->addRow(new QLabel(QStringLiteral("#0003-Formato dati:"), this), cbFormato);
    // Connected before SetForm fills the lists; FillChoices blocks these signals while it fills
    // them.
    connect(cbRegistratore, &QComboBox::currentIndexChanged, this, &TfrmConfig::cbRegistratoreClick);
    connect(cbFormato, &QComboBox::currentIndexChanged, this, &TfrmConfig::cbFormatoClick);

    auto* form = new QVBoxLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);  // a dialog border: not resized by the user
    form->addLayout(lists);
    form->addWidget(BuildSerialPanels());
    form->addWidget(BuildButtons());
}

QWidget* TfrmConfig::BuildSerialPanels()
{
    pnlSerial = new QWidget(this);
    pnlSerial->setObjectName(QStringLiteral("pnlSerial"));
    auto* grid = new QGridLayout(pnlSerial);
    grid->setContentsMargins(0, 0, 0, 0);
    const std::vector<TRadioItem> baudItems = BaudItems();
    grid->addWidget(BuildPortPanel(), 0, 0);
    // Five rows a column. Parity below uses three rows; data bits and stop bits use two.
    grid->addWidget(MakeRadioPanel(pnlSerial, "Baud", "#0009-Baud", baudItems, 5, rgBaud), 0, 1);
    grid->addWidget(BuildFlowPanel(), 0, 2);
    grid->addWidget(MakeRadioPanel(pnlSerial, "Parity", "#0010-Parity", kParityItems, 3, rgParity), 1, 0);
    grid->addWidget(MakeRadioPanel(pnlSerial, "DataBits", "#0014-Bit di dati", kDataBitItems, 2, rgDataBits), 1, 1);
    grid->addWidget(MakeRadioPanel(pnlSerial, "StopBits", "#0015-Bit di Stop", kStopBitItems, 2, rgStopBits), 1, 2);
    return pnlSerial;
}

QWidget* TfrmConfig::BuildPortPanel()
{
    auto* panel = new TzrPanel(QStringLiteral("#0004-COM"), pnlSerial);
    panel->setObjectName(QStringLiteral("pnlCOM"));
    cbCOMS = new QComboBox(panel);
    cbCOMS->setObjectName(QStringLiteral("cbCOMS"));
    // One item per port number from kFirstComPort on, so an item's index plus kFirstComPort is its
    // port. SetForm and cbCOMSClick both rely on this.
    for (int port = kFirstComPort; port <= kLastComPort; ++port)
        cbCOMS->addItem(QStringLiteral("COM%1").arg(port));
    connect(cbCOMS, &QComboBox::currentIndexChanged, this, &TfrmConfig::cbCOMSClick);
    cbDevice = new QComboBox(panel);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    cbDevice->setEditable(true);  // any device path, or one of the ports found on this machine
    cbDevice->setMinimumContentsLength(14);
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(2);
    layout->addWidget(cbCOMS);
    layout->addWidget(new QLabel(QStringLiteral("#0005-Dispositivo:"), panel));
    layout->addWidget(cbDevice);
    layout->addStretch();
    return panel;
}

QWidget* TfrmConfig::BuildFlowPanel()
{
    auto* panel = new TzrPanel(QStringLiteral("#0016-Controllo flusso"), pnlSerial);
    panel->setObjectName(QStringLiteral("pnlFlow"));
    chkDtrDsr = MakeCheck(panel, "chkDtrDsr", "#0017-DTR/DSR");
    chkRtsCts = MakeCheck(panel, "chkRtsCts", "#0019-RTS/CTS");
    chkXonXoffTransmit = MakeCheck(panel, "chkXonXoffTransmit", "#0018-Software Transmit");
    chkXonXoffReceive = MakeCheck(panel, "chkXonXoffReceive", "#0020-Software Receive");
    edtXonReg = MakeCharEdit(panel, "edtXonReg");
    edtXoffReg = MakeCharEdit(panel, "edtXoffReg");
    auto* layout = new QFormLayout(panel);
    layout->setVerticalSpacing(2);
    layout->addRow(chkDtrDsr);
    layout->addRow(chkRtsCts);
    layout->addRow(chkXonXoffTransmit);
    layout->addRow(chkXonXoffReceive);
    layout->addRow(new QLabel(QStringLiteral("#0021-Xon char:"), panel), edtXonReg);
    layout->addRow(new QLabel(QStringLiteral("#0022-Xoff char:"), panel), edtXoffReg);
    return panel;
}

QWidget* TfrmConfig::BuildButtons()
{
    auto* buttons = new QWidget(this);
    btnOK = new QPushButton(QStringLiteral("#0023-OK"), buttons);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("#0024-Annulla"), buttons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = new QPushButton(QStringLiteral("?"), buttons);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    // OK only closes the dialog; the caller stores the settings through SaveForm after exec.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmConfig::btnHelpClick);
    BindHelpKey(btnHelp);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    row->addWidget(btnHelp);
    return buttons;
}

void TfrmConfig::FormCreate()
{
    QWidget* form = this;
    ChangeWord(form);
    // Fitted after translation, so each width follows the translated caption.
    for (TzrPanel* panel : findChildren<TzrPanel*>())
        FitCaption(panel);
}

void TfrmConfig::SetForm(const TCaddArea& caddArea)
{
    const TOvxFiles* messages = App().OvxFiles;
    // With no message file loaded, the form gets empty recorder and format tables.
    mForm.SetForm(caddArea, messages ? messages->ReadGroup(kGroupRecorders) : std::vector<std::string>{},
                  messages ? messages->ReadGroup(kGroupDataFormats) : std::vector<std::string>{});
    FillChoices(cbRegistratore, mForm.Recorders(), mForm.RecorderIndex());
    FillChoices(cbFormato, mForm.Formats(), mForm.FormatIndex());
    {
        const QSignalBlocker quiet(cbCOMS);
        // Set quietly so that cbCOMSClick does not store the device field over the loaded paths.
        cbCOMS->setCurrentIndex(mForm.ComPort - kFirstComPort);
    }
    // FillDeviceList needs ComPort set. UpdateEnabling runs last, so OK reflects the loaded form.
    FillDeviceList();
    ShowSerialSettings();
    UpdateEnabling();
}

bool TfrmConfig::SaveForm(TCaddArea& caddArea)
{
    // The serial controls are not written back on each click, so they are read here before saving.
    ReadSerialSettings();
    return mForm.SaveForm(caddArea);
}

void TfrmConfig::cbRegistratoreClick(int index)
{
    ReadSerialSettings();  // the port and its device stay as the user left them
    // The serial controls are redrawn only when ChooseRecorder reports a change.
    if (mForm.ChooseRecorder(index))
        ShowSerialSettings();
    UpdateEnabling();
}

void TfrmConfig::cbFormatoClick(int index)
{
    mForm.ChooseFormat(index);
    UpdateEnabling();
}

void TfrmConfig::cbCOMSClick(int index)
{
    // The device typed for the port being left is stored before ComPort changes, so each port
    // keeps its own path.
    mForm.SetDevicePath(mForm.ComPort, cbDevice->currentText());
    // An index of -1, as when the list is cleared, counts as the first port.
    mForm.ComPort = kFirstComPort + std::max(index, 0);
    FillDeviceList();
}

void TfrmConfig::btnHelpClick()
{
    ShowHelpTopic(this, QLatin1String(kHelpTopic));
}

// The device of the chosen port first, then the serial ports found on this machine.
void TfrmConfig::FillDeviceList()
{
    const QString device = mForm.DevicePath(mForm.ComPort);
    cbDevice->clear();
    cbDevice->addItem(device);
    // The chosen device is not repeated when the system lists it too. Example: a stored path equal
    // to a found port appears only once, at the top.
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        if (port.systemLocation() != device)
            cbDevice->addItem(port.systemLocation());
    cbDevice->setCurrentIndex(0);
}

void TfrmConfig::ShowSerialSettings()
{
    const TRecorderSerialSettings& serial = mForm.Serial;
    CheckButton(rgBaud, serial.Baud);
    CheckButton(rgParity, serial.Parity);
    CheckButton(rgDataBits, serial.DataBits);
    CheckButton(rgStopBits, serial.StopBits);
    chkDtrDsr->setChecked(serial.DtrDsr);
    chkRtsCts->setChecked(serial.RtsCts);
    chkXonXoffTransmit->setChecked(serial.XonXoffTransmit);
    chkXonXoffReceive->setChecked(serial.XonXoffReceive);
    edtXonReg->setValue(serial.XonChar);
    edtXoffReg->setValue(serial.XoffChar);
}

void TfrmConfig::ReadSerialSettings()
{
    TRecorderSerialSettings& serial = mForm.Serial;
    serial.Baud = CheckedId(rgBaud, serial.Baud);
    // Parity is stored as one byte.
    serial.Parity = static_cast<std::uint8_t>(CheckedId(rgParity, serial.Parity));
    serial.DataBits = CheckedId(rgDataBits, serial.DataBits);
    serial.StopBits = CheckedId(rgStopBits, serial.StopBits);
    serial.DtrDsr = chkDtrDsr->isChecked();
    serial.RtsCts = chkRtsCts->isChecked();
    serial.XonXoffTransmit = chkXonXoffTransmit->isChecked();
    serial.XonXoffReceive = chkXonXoffReceive->isChecked();
    // interpretText takes in a value typed but not yet committed, so a number entered just before
    // OK counts.
    edtXonReg->interpretText();
    edtXoffReg->interpretText();
    serial.XonChar = edtXonReg->value();
    serial.XoffChar = edtXoffReg->value();
    mForm.SetDevicePath(mForm.ComPort, cbDevice->currentText());
}

void TfrmConfig::UpdateEnabling()
{
    btnOK->setEnabled(mForm.CanSave());
}

bool ExecuteRecorderConfig(QWidget* parent)
{
    TCaddArea* caddArea = App().CaddArea;
    // Without a settings area there is nothing to edit: false is returned and no dialog is shown.
    if (!caddArea)
        return false;
    TfrmConfig dialog(parent);
    dialog.SetForm(*caddArea);
    // SaveForm runs only on OK, and its result decides the return.
    return dialog.exec() == QDialog::Accepted && dialog.SaveForm(*caddArea);
}

}  // namespace pelmora
