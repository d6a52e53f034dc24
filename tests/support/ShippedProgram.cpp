/*
 * Points the application context at the runtime folder's area and message file, with
 * PELMORA_DATA_DIR set to mData's path, and clears both pointers on destruction.
 */
#include "support/ShippedProgram.h"

#include "model/AppContext.h"

#include <stdexcept>

namespace pelmora::test {

TShippedProgram::TShippedProgram()
    : mDataEnv("PELMORA_DATA_DIR", mData.Path().toUtf8())
    , mArea(std::make_unique<TCaddArea>(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora")))
{
    // Throwing here leaves App() unchanged.
    if (mMessages.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")) != kOvxReady)
        throw std::runtime_error("the shipped message file does not open: build the target pelmora_messages");
    App().CaddArea = mArea.get();
    App().OvxFiles = &mMessages;
}

TShippedProgram::~TShippedProgram()
{
    App().OvxFiles = nullptr;
    App().CaddArea = nullptr;
}

}  // namespace pelmora::test
