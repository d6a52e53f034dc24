#pragma once

#include "companion/WriterTable.h"

namespace movrel {

class CMovrelDoc;

// The writers' questions answered by Movrel's dialogs. The DXF options open on the settings of the
// document and are stored back there on every OK; so are the user-defined format chosen and its
// definition as applied in the sheet.
TWriterQuestions DialogQuestions(CMovrelDoc& doc);

}  // namespace movrel
