#include "FuzzApp.h"

#include "FuzzInput.h"
#include "model/AppContext.h"

#include <cstdlib>

namespace pelmora::fuzz {
namespace {

// The data folder is chosen before the settings area is made. The program folder is the build's, where
// the message file and the shipped layout files lie beside the programs.
QString InFuzzDataFolder()
{
    ::setenv("PELMORA_DATA_DIR", TFuzzFolder::Get().Path().toLocal8Bit().constData(), 1);
    return QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora");
}

}  // namespace

TFuzzApp::TFuzzApp() : mArea(InFuzzDataFolder())
{
    App().CaddArea = &mArea;
    App().Coord = &mCoord;
    App().FieldBook = &mFieldBook;
}

TFuzzApp& TFuzzApp::Fresh()
{
    QuietNotices();
    static TFuzzApp* app = new TFuzzApp;  // left for the process's end, as App() refers to it
    app->mCoord.Items.clear();
    app->mFieldBook.Items.clear();
    return *app;
}

}  // namespace pelmora::fuzz
