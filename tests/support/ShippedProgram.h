#pragma once

#include "model/CaddArea.h"
#include "model/OvxFiles.h"
#include "support/TempFolder.h"

namespace pelmora::test {

// The program's own objects as the program makes them beside the built programs, installed in the
// application context while the object lives: the settings area whose program folder holds the shipped
// layout files, and the shipped message file, open. The data folder is a private one.
class TShippedProgram
{
public:
    TShippedProgram();
    ~TShippedProgram();
    TShippedProgram(const TShippedProgram&) = delete;
    TShippedProgram& operator=(const TShippedProgram&) = delete;

    TCaddArea& Area() { return *mArea; }
    TOvxFiles& Messages() { return mMessages; }

private:
    TTempFolder mData;
    TScopedEnv mDataEnv;
    std::unique_ptr<TCaddArea> mArea;
    TOvxFiles mMessages;
};

}  // namespace pelmora::test
