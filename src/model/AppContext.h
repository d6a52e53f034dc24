#pragma once

namespace pelmora {

class TCaddArea;
class TCodes;
class TCoord;
class TDllManager;
class TFieldBook;
class TOvxFiles;
class TProgPref;

// The objects every part of the program reaches: read them here at each use and keep no copy of a
// pointer, since a table can be replaced during the run (the calculation makes a new coordinate table).
struct TAppContext
{
    // Made by the main block for the whole run: first the settings area, last the plug-in manager.
    TCaddArea* CaddArea = nullptr;
    TOvxFiles* OvxFiles = nullptr;
    TDllManager* DllManager = nullptr;

    // The documents, made and freed by the main form.
    TCoord* Coord = nullptr;
    TFieldBook* FieldBook = nullptr;
    TCodes* Codes = nullptr;
    TProgPref* ProgPref = nullptr;
};

TAppContext& App();

}  // namespace pelmora
