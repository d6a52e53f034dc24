#pragma once

#include <QString>

namespace pelmora {

// The absolute file name of the running program, before any application object exists.
QString CurrentExecutablePath();

}  // namespace pelmora
