#pragma once

#include <QByteArray>
#include <QString>

namespace pelmora {

// Writes the whole of `contents` to `fileName` through a temporary file that replaces the old one
// only once everything is written, so a failure never leaves a half-written file behind.
// Returns false and fills `error` (when given) with the reason when the file could not be saved.
bool SaveFileAtomically(const QString& fileName, const QByteArray& contents, QString* error = nullptr);

}  // namespace pelmora
