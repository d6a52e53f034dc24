#pragma once

#include "companion/DxfWriter.h"
#include "companion/InstrumentWriters.h"
#include "companion/P2pUnits.h"
#include "companion/UserFormatDefinitions.h"

namespace movrel {

class CWriterRegistry;

// What the writers ask the user before they write. The program answers with its dialogs; tests
// answer with fixed choices. A question without an answer function takes the defaults.
struct TWriterQuestions
{
    TGts700UnitsAsk Gts700Units;
    TGsiUnitsAsk GsiUnits;
    TDxfOptionsAsk DxfOptions;
    TP2pUnitsAsk P2pUnits;
    TUserFormatAsk UserFormat;
};

// Registers every writer under its output type, each with the question it asks.
void RegisterWriters(CWriterRegistry& registry, const TWriterQuestions& questions);

}  // namespace movrel
