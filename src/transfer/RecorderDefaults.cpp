/*
 * Fills a never-configured active recorder record with the default recorder and data format, all
 * four flags on, the first port, the default serial settings and the program folder in the code
 * page.
 */
#include "transfer/RecorderDefaults.h"

#include "model/CaddArea.h"
#include "platform/CodePage.h"
#include "transfer/RecorderSerialSettings.h"

namespace pelmora {

void SetDefaultRecorder(TCaddArea& caddArea)
{
    TRecorderRec& recorder = caddArea.RecorderArray[kActiveRecorder];
    // Either id being nonzero counts as configured.
    if (recorder.RecorderId != 0 || recorder.FormatId != 0)
        return;
    TRecorderRec defaults;  // reserved bytes zero, device text "RECORDER"
    defaults.RecorderId = kDefaultRecorderId;
    defaults.FormatId = kDefaultFormatId;
    defaults.RecorderName = "Kalvix Tarnex Series";
    defaults.FormatName = "Korvain KindaloCE";
    defaults.TransferEnabled = 1;
    defaults.RecorderFlag2 = 1;
    defaults.FileEnabled = 1;
    defaults.FormatFlag2 = 1;
    defaults.ComPort = kFirstComPort;
    ApplySerialSettings(TRecorderSerialSettings{}, defaults);
    defaults.Folder = ToCodePage(caddArea.ProgramFolder);
    // The whole record is replaced, so every field not set above takes the record type's default.
    recorder = defaults;
}

}  // namespace pelmora
