/*
 * Implements the recorder configuration form without widgets. SetForm copies the settings area's
 * recorder array and per-port device paths, then picks list positions from the active record's
 * ids. ChooseRecorder and ChooseFormat move those positions, and ChooseRecorder also loads the
 * chosen line's serial defaults. SaveForm writes the chosen lines' ids, names and flag digits, the
 * port and the serial settings into a copy of the array, then stores it and the port's device path
 * in the area. Table lines whose columns do not read are reported to the user, naming the failing
 * column.
 */
#include "transfer/RecorderConfigForm.h"

#include "model/CaddArea.h"
#include "model/MessageTables.h"
#include "model/MessageText.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"

#include <optional>

namespace pelmora {
namespace {

// Index of the bad-line message in the recorder configuration group, given to MessageText together
// with its built-in wording.
constexpr int kTextBadLine = 25;
constexpr TFallbackText kFallbacks[] = {
    {kTextBadLine, "Riga della tabella non valida (%1): %2"},
};

// Capacity of the record's name fields; a longer choice name is cut to this many bytes.
constexpr int kNameCapacity = 40;

void ReportBadLine(const std::string& line, const std::string& column)
{
    NotifyError(MessageText(kGroupRecorderConfig, kTextBadLine, kFallbacks)
                    .arg(QString::fromStdString(column), FromCodePage(line)));
}

// The two flag digits of columns 47 and 49 of a table line; reported when one is not a number.
std::optional<std::pair<std::uint8_t, std::uint8_t>> FlagsOfLine(const std::string& line)
{
    const std::optional<int> first = ColumnNumber(line, 47, 47);
    const std::optional<int> second = ColumnNumber(line, 49, 49);
    if (!first || !second) {
        // Only one column is named: when both fail, column 47 is reported.
        ReportBadLine(line, first ? "colonna 49" : "colonna 47");
        return std::nullopt;
    }
    return std::pair{static_cast<std::uint8_t>(*first), static_cast<std::uint8_t>(*second)};
}

// Where a chosen table line lands in the record: its id, its name and the flags of columns 47 and 49.
struct TChoiceFields
{
    // Member pointers let StoreChoice fill either the recorder quartet or the format quartet of
    // the same record.
    std::int32_t TRecorderRec::*Id;
    TShortString<kNameCapacity> TRecorderRec::*Name;
    std::uint8_t TRecorderRec::*FirstFlag;
    std::uint8_t TRecorderRec::*SecondFlag;
};

constexpr TChoiceFields kRecorderFields = {&TRecorderRec::RecorderId, &TRecorderRec::RecorderName,
                                           &TRecorderRec::TransferEnabled, &TRecorderRec::RecorderFlag2};
constexpr TChoiceFields kFormatFields = {&TRecorderRec::FormatId, &TRecorderRec::FormatName,
                                         &TRecorderRec::FileEnabled, &TRecorderRec::FormatFlag2};

// False, with the record unchanged, when a flag column of the line is not a number (reported).
bool StoreChoice(const TConfigChoice& choice, const TChoiceFields& fields, TRecorderRec& record)
{
    // The flags are read before anything is written, so a failure leaves the record untouched.
    const auto flags = FlagsOfLine(choice.Line);
    if (!flags)
        return false;
    record.*fields.Id = choice.Id;
    record.*fields.Name = std::string_view(choice.Name).substr(0, kNameCapacity);
    record.*fields.FirstFlag = flags->first;
    record.*fields.SecondFlag = flags->second;
    return true;
}

bool IsOfferedPort(int comPort)
{
    return comPort >= kFirstComPort && comPort <= kLastComPort;
}

}  // namespace

void TRecorderConfigForm::SetForm(const TCaddArea& caddArea, const std::vector<std::string>& recorderTable,
                                  const std::vector<std::string>& formatTable)
{
    // A copy is kept so that SaveForm preserves the inactive records and replaces the area only on
    // success.
    mRecorderArray = caddArea.RecorderArray;
    const TRecorderRec& active = mRecorderArray[kActiveRecorder];
    mRecorders = RecorderChoices(recorderTable);
    mFormats = DataFormatChoices(formatTable);
    // An id missing from the list gives -1, which keeps CanSave false until the user chooses an
    // entry.
    mRecorderIndex = ChoiceIndexOfId(mRecorders, active.RecorderId);
    mFormatIndex = ChoiceIndexOfId(mFormats, active.FormatId);
    // The serial settings come from the stored record, not the table line, so saved edits survive
    // reopening the form.
    Serial = SerialSettingsOfRecord(active);
    ComPort = ComPortOfRecord(active);
    // Device paths are kept per port at index port - 1.
    for (int port = kFirstComPort; port <= kLastComPort; ++port)
        mDevicePaths[port - 1] = caddArea.SerialDevicePath(port);
}

bool TRecorderConfigForm::ChooseRecorder(int index)
{
    // An out-of-range index clears the choice and makes CanSave false.
    mRecorderIndex = index >= 0 && index < static_cast<int>(mRecorders.size()) ? index : -1;
    if (mRecorderIndex < 0)
        return false;
    const std::string& line = mRecorders[mRecorderIndex].Line;
    std::string error;
    // On failure the index stays set but Serial keeps its previous values.
    const std::optional<TRecorderSerialSettings> defaults = SerialDefaultsOfLine(line, &error);
    if (!defaults) {
        ReportBadLine(line, error);
        return false;
    }
    Serial = *defaults;
    return true;
}

void TRecorderConfigForm::ChooseFormat(int index)
{
    mFormatIndex = index >= 0 && index < static_cast<int>(mFormats.size()) ? index : -1;
}

QString TRecorderConfigForm::DevicePath(int comPort) const
{
    // A port outside the offered range has no path and gives an empty string.
    return IsOfferedPort(comPort) ? mDevicePaths[comPort - 1] : QString();
}

void TRecorderConfigForm::SetDevicePath(int comPort, const QString& devicePath)
{
    if (IsOfferedPort(comPort))
        mDevicePaths[comPort - 1] = devicePath.trimmed();
}

bool TRecorderConfigForm::SaveForm(TCaddArea& caddArea) const
{
    if (!CanSave())
        return false;
    // The copy matters because the format's StoreChoice can fail after the recorder's has already
    // written; the area then stays untouched.
    TRecorderArray recorders = mRecorderArray;
    TRecorderRec& active = recorders[kActiveRecorder];
    if (!StoreChoice(mRecorders[mRecorderIndex], kRecorderFields, active)
        || !StoreChoice(mFormats[mFormatIndex], kFormatFields, active))
        return false;
    active.ComPort = static_cast<std::uint8_t>(ComPort);
    ApplySerialSettings(Serial, active);
    caddArea.RecorderArray = recorders;
    // An empty device path leaves the area's stored path for that port as it was.
    if (!DevicePath(ComPort).isEmpty())
        caddArea.SetSerialDevicePath(ComPort, DevicePath(ComPort));
    return true;
}

}  // namespace pelmora
