#pragma once

// The settings area of a program whose data folder is the fuzz folder, made once per process: the
// files it reads from the data folder are the inputs of the targets.

#include "FuzzInput.h"
#include "model/CaddArea.h"

#include <cstdlib>

namespace pelmora::fuzz {

inline TCaddArea& DataFolderArea()
{
    static TCaddArea* area = [] {
        ::setenv("PELMORA_DATA_DIR", TFuzzFolder::Get().Path().toLocal8Bit().constData(), 1);
        return new TCaddArea(TFuzzFolder::Get().FilePath("Pelmora"));
    }();
    return *area;
}

}  // namespace pelmora::fuzz
