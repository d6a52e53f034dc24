#pragma once

// The file types a wizard's file dialog offers.

#include <QString>

namespace pelmora {

// `filter` ("name (mask)", types parted by ";;") followed by "all files", so that a file saved with
// another extension than its format's (a GSI job kept as ".txt") can be seen and chosen too.
QString WithAllFiles(const QString& filter);

}  // namespace pelmora
