#pragma once

// The recorders the download and upload dialog tests choose from: a group 11 line for a protocol, and
// the active recorder set to one of them.

#include "model/RecorderRec.h"

#include <QString>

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

}  // namespace pelmora::test
