#include "companion/SerialSettingsMapping.h"

#include <algorithm>
#include <array>

namespace movrel {

namespace {

struct TParityRow
{
    int Code;
    const char* Text;   // in the dialog; nullptr for a parity it does not offer
    const char* Digit;  // what the user may type in the editable parity box
    char Letter;        // in "8N1"
    pelmora::TSerialParity Line;
};

// Used both ways: from the dialog to the block and from the block back to the dialog and the line.
// Mark and space are not offered in the dialog but come from a stored block and reach the line.
constexpr std::array kParityRows{
    TParityRow{0, "None", "0", 'N', pelmora::TSerialParity::None},
    TParityRow{1, "Odd", "1", 'O', pelmora::TSerialParity::Odd},
    TParityRow{2, "Even", "2", 'E', pelmora::TSerialParity::Even},
    TParityRow{3, nullptr, nullptr, 'M', pelmora::TSerialParity::Mark},
    TParityRow{4, nullptr, nullptr, 'S', pelmora::TSerialParity::Space},
};
constexpr int kEvenParity = 2;

const TParityRow& ParityRowOfCode(int code)
{
    const auto row = std::find_if(kParityRows.begin(), kParityRows.end(),
                                  [code](const TParityRow& r) { return r.Code == code; });
    return row != kParityRows.end() ? *row : kParityRows.front();
}

struct TBaudRow
{
    const char* Text;
    int Rate;
};
constexpr std::array kBaudRows{TBaudRow{"1200", 1200}, TBaudRow{"2400", 2400}, TBaudRow{"4800", 4800}};
constexpr int kDefaultBaud = 9600;

constexpr int kOneStopBit = 0;
constexpr int kOneAndHalfStopBits = 1;
constexpr int kTwoStopBits = 2;
constexpr int kRtsHandshake = 2;

QString StopBitsText(int code)
{
    switch (code) {
    case kOneAndHalfStopBits: return QStringLiteral("1.5");
    case kTwoStopBits: return QStringLiteral("2");
    default: return QStringLiteral("1");
    }
}

QString FlowControlText(TFlowControl flow)
{
    switch (flow) {
    case TFlowControl::XonXoff: return QStringLiteral("Xon/Xoff");
    case TFlowControl::Hardware: return QStringLiteral("Hardware");
    case TFlowControl::None: return QStringLiteral("None");
    case TFlowControl::Mixed: break;
    }
    return {};
}

}  // namespace

int ParityCodeOfText(const QString& text)
{
    for (const TParityRow& row : kParityRows)
        if (row.Text && (text == QLatin1String(row.Text) || text == QLatin1String(row.Digit)))
            return row.Code;
    return kEvenParity;
}

QString ParityTextOfCode(int code)
{
    const TParityRow& row = ParityRowOfCode(code);
    return QLatin1String(row.Text ? row.Text : kParityRows.front().Text);
}

int BaudRateOfText(const QString& text)
{
    for (const TBaudRow& row : kBaudRows)
        if (text == QLatin1String(row.Text))
            return row.Rate;
    return kDefaultBaud;
}

int ByteSizeOfText(const QString& text)
{
    return text == QLatin1String("7") ? 7 : 8;
}

int StopBitsCodeOfText(const QString& text)
{
    return text == QLatin1String("1") ? kOneStopBit : kTwoStopBits;
}

void ApplyChoice(const TCommChoice& choice, TDeviceControl& block)
{
    block.BaudRate = BaudRateOfText(choice.Baud);
    block.ByteSize = ByteSizeOfText(choice.DataBits);
    block.StopBits = StopBitsCodeOfText(choice.StopBits);
    block.Parity = ParityCodeOfText(choice.Parity);
    block.ParityCheck = block.Parity != 0 ? 1 : 0;
}

TFlowControl FlowControlOf(const TDeviceControl& block)
{
    if (block.OutX && block.InX)
        return TFlowControl::XonXoff;
    if (block.OutxCtsFlow && block.RtsControl == kRtsHandshake)
        return TFlowControl::Hardware;
    if (!block.OutX && !block.InX && !block.OutxCtsFlow && block.RtsControl == 0)
        return TFlowControl::None;
    return TFlowControl::Mixed;
}

pelmora::TSerialSettings LineSettingsOf(const TDeviceControl& block, const QString& device)
{
    pelmora::TSerialSettings line;
    line.Device = device;
    line.Baud = block.BaudRate > 0 ? block.BaudRate : kDefaultBaud;
    line.Parity = ParityRowOfCode(block.Parity).Line;
    line.DataBits = block.ByteSize >= 5 && block.ByteSize <= 8 ? block.ByteSize : 8;
    line.StopBits = block.StopBits == kTwoStopBits ? 2 : 1;
    line.Dtr = block.DtrControl != 0;
    line.Rts = block.RtsControl != 0;
    // The line honours CTS before sending and drives RTS from its input; the system does both at once.
    // DSR/DTR handshaking has no counterpart: DTR is then simply raised.
    line.RtsCtsFlow = block.OutxCtsFlow != 0;
    line.XonXoffTransmit = block.OutX != 0;
    line.XonXoffReceive = block.InX != 0;
    line.XonChar = static_cast<std::uint8_t>(block.XonChar);
    line.XoffChar = static_cast<std::uint8_t>(block.XoffChar);
    return line;
}

QString SettingsText(const TDeviceControl& block)
{
    const QString frame = QString::number(block.ByteSize) + QChar(ParityRowOfCode(block.Parity).Letter)
                          + StopBitsText(block.StopBits);
    return QStringLiteral("%1 %2, flowcontrol: %3")
        .arg(QString::number(block.BaudRate), frame, FlowControlText(FlowControlOf(block)));
}

}  // namespace movrel
