#pragma once

#include "NavigatorState.h"

#include <QIcon>

namespace pelmora {

// The navigator's button pictures, drawn here: an enabled and a greyed disabled look.
QIcon NavButtonIcon(TNavigateBtn button);

}  // namespace pelmora
