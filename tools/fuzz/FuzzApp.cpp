#include "FuzzApp.h"

#include "FuzzInput.h"
#include "model/AppContext.h"

#include <cstdlib>

namespace pelmora::fuzz {
namespace {

// The data folder (the fuzz folder) is chosen before the settings area is made; the program is taken to
// lie in the build's folder of programs, where the message file and the shipped layout files are.
QString ProgramInBuild()
{
    ::setenv("PELMORA_DATA_DIR", TFuzzFolder::Get().Path().toLocal8Bit().constData(), 1);
    return QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora");
}

}  // namespace

TFuzzApp::TFuzzApp() : mArea(ProgramInBuild())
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
