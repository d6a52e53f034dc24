#include "transfer/RecorderDefaults.h"

#include "model/CaddArea.h"
#include "platform/CodePage.h"

namespace pelmora {

void SetDefaultRecorder(TCaddArea& caddArea)
{
    TRecorderRec& recorder = caddArea.RecorderArray[kActiveRecorder];
    if (recorder.RecorderId != 0 || recorder.FormatId != 0)
        return;
    TRecorderRec defaults;
    defaults.RecorderId = 56;
    defaults.FormatId = 59;
    defaults.RecorderName = "Kalvix Tarnex Series";
    defaults.FormatName = "Korvain KindaloCE";
    defaults.TransferEnabled = 1;
    defaults.RecorderFlag2 = 1;
    defaults.FileEnabled = 1;
    defaults.FormatFlag2 = 1;
    defaults.DeviceText = "RECORDER";
    defaults.ComPort = 1;
    defaults.Baud = 115200;
    defaults.Parity = kParityNone;
    defaults.DataBits = 8;
    defaults.StopBits = 1;
    defaults.DtrDsr = 1;
    defaults.RtsCts = 1;
    defaults.XonXoffTransmit = 0;
    defaults.XonXoffReceive = 0;
    defaults.XonChar = 17;
    defaults.XoffChar = 19;
    defaults.Folder = ToCodePage(caddArea.ProgramFolder);
    recorder = defaults;
}

}  // namespace pelmora
