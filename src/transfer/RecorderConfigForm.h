#pragma once

// What the recorder configuration dialog edits, without the widgets: the two choice lists, the chosen
// entries, the port and its device, and the serial settings; filled from the settings area and
// written back to its active recorder configuration.

#include "model/RecorderRec.h"
#include "transfer/RecorderChoices.h"
#include "transfer/RecorderSerialSettings.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

namespace pelmora {

class TCaddArea;

inline constexpr int kGroupRecorderConfig = 8501;

class TRecorderConfigForm
{
public:
    // Copies the recorder array and the port devices of `caddArea`, builds the lists from the texts of
    // the recorder and data-format tables and chooses the entries of the active record's ids.
    void SetForm(const TCaddArea& caddArea, const std::vector<std::string>& recorderTable,
                 const std::vector<std::string>& formatTable);

    const std::vector<TConfigChoice>& Recorders() const { return mRecorders; }
    const std::vector<TConfigChoice>& Formats() const { return mFormats; }
    int RecorderIndex() const { return mRecorderIndex; }  // -1: none chosen
    int FormatIndex() const { return mFormatIndex; }

    // A recorder chosen by the user, the first of the list as any other: its line's serial defaults
    // replace the settings (not the port), which are shown, edited and stored, so the line uses what
    // the dialog shows. A line whose columns do not read is reported; the settings stay then. Returns
    // whether they loaded.
    bool ChooseRecorder(int index);
    void ChooseFormat(int index);

    // Both a recorder and a data format must be chosen.
    bool CanSave() const { return mRecorderIndex >= 0 && mFormatIndex >= 0; }

    TRecorderSerialSettings Serial;
    int ComPort = kFirstComPort;
    QString DevicePath(int comPort) const;
    void SetDevicePath(int comPort, const QString& devicePath);

    // Writes the choices, the serial settings and the port's device into the active recorder
    // configuration of `caddArea`. Changes nothing and returns false when CanSave is false or a flag
    // column of a chosen line is not a number (reported).
    bool SaveForm(TCaddArea& caddArea) const;

private:
    TRecorderArray mRecorderArray;
    std::vector<TConfigChoice> mRecorders;
    std::vector<TConfigChoice> mFormats;
    int mRecorderIndex = -1;
    int mFormatIndex = -1;
    std::array<QString, kLastComPort> mDevicePaths;
};

}  // namespace pelmora
