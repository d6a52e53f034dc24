#pragma once

#include <QString>

#include <span>

namespace movrel {

// One entry of the open or save dialog's file-type list. Index is the 1-based filter index the
// settings remember; Pattern is "*.*" (any file) or "*.EXT".
struct TFileType
{
    int Index;
    const char* Label;
    const char* Pattern;
};

// Input types, with the input kind stored in the container before reading.
struct TInputFileType
{
    TFileType Type;
    int InputKind;
};

std::span<const TInputFileType> InputFileTypes();
// All output types the converter knows, whether a writer exists yet or not.
std::span<const TFileType> OutputFileTypes();

const TInputFileType* FindInputFileType(int index);
const TFileType* FindOutputFileType(int index);

// Whether a file name fits a type: "*.*" takes every file; "*.EXT" takes the extension in any
// letter case, and also a name without extension. The file dialogs filter their lists with it.
bool MatchesFileType(const TFileType& type, const QString& fileName);

}  // namespace movrel
