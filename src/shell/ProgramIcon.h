#pragma once

#include <QIcon>

namespace pelmora {

// The program's icon, painted by the program: a white survey mark (a circle with cross hairs over a
// station triangle) on the blue of the title bars, at the sizes a desktop asks for.
QIcon ProgramIcon();

}  // namespace pelmora
