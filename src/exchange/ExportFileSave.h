#pragma once

// The last step the ASCII and DXF exports share: asking before an existing file is replaced, then
// saving the whole file at once and telling the user how it went.

#include <QString>

#include <string>

namespace pelmora {

// True when `fileName` does not exist or the user agrees to replace it (the question names the file).
bool MayReplaceExportFile(const QString& fileName);

// Saves `contents` through an atomic save, so a failure leaves no partial file. Shows the error on a
// failure and the "done" notice on success; true when the file was written.
bool SaveExportFile(const QString& fileName, const std::string& contents);

}  // namespace pelmora
