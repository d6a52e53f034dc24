#pragma once

// The recorders the download and upload dialog tests choose from: a group 11 line for a protocol, the
// message entries of a table of them, and the CADD area whose active recorder is set to one of them.

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/RecorderRec.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <QString>

#include <memory>
#include <vector>

namespace pelmora::test {

// A line of the recorder table named "Registratore <id>" with the given protocol and sub-option.
inline QString DialogRecorderLine(int id, int protocol, int subOption)
{
    return QStringLiteral("%1 %2 %3 %4 1 0  9600 E 7 1 1100 017 019 *.gsi")
        .arg(id, 3, 10, QLatin1Char('0'))
        .arg(QStringLiteral("Registratore %1").arg(id), -35)
        .arg(protocol, 2, 10, QLatin1Char('0'))
        .arg(subOption, 2, 10, QLatin1Char('0'));
}

// The recorder table of `rows` (each with an Id, a Protocol and a SubOption), in order, and data
// format 1, "GSI 8".
template <typename Rows>
std::vector<ovs::TMessageEntry> DialogRecorderMessages(const Rows& rows)
{
    std::vector<ovs::TMessageEntry> entries;
    int index = 1;
    for (const auto& row : rows)
        entries.push_back({11, index++, DialogRecorderLine(row.Id, row.Protocol, row.SubOption), {}});
    entries.push_back({10, 1, QStringLiteral("001 %1 04 00 1 0 *.gsi").arg(QStringLiteral("GSI 8"), -35), {}});
    return entries;
}

// The recorder `id` of that table with data format `formatId`, on a 9600 E 7 1 line.
inline void SetDialogRecorder(TRecorderRec& recorder, int id, int formatId = 1)
{
    recorder.RecorderId = id;
    recorder.FormatId = formatId;
    recorder.RecorderName = "Registratore di prova";
    recorder.FormatName = "GSI 8";
    recorder.ComPort = 3;
    recorder.Baud = 9600;
    recorder.Parity = kParityEven;
    recorder.DataBits = 7;
    recorder.StopBits = 1;
}

// A CADD area of its own program folder, made the program's for the life of the object.
class TDialogArea
{
public:
    TDialogArea()
    {
        mProgram.Write(QStringLiteral("Pelmora.OVS"), {});
        mArea = std::make_unique<TCaddArea>(mProgram.FilePath(QStringLiteral("Pelmora")));
        App().CaddArea = mArea.get();
    }
    ~TDialogArea() { App().CaddArea = nullptr; }
    TDialogArea(const TDialogArea&) = delete;
    TDialogArea& operator=(const TDialogArea&) = delete;

    TCaddArea* operator->() const { return mArea.get(); }

    // Makes the recorder `id` of the dialog table the active one.
    void SelectRecorder(int id, int formatId = 1)
    {
        SetDialogRecorder(mArea->RecorderArray[kActiveRecorder], id, formatId);
    }

private:
    TTempFolder mProgram;
    std::unique_ptr<TCaddArea> mArea;
};

}  // namespace pelmora::test
