#pragma once

// The names the download dialog shows and builds: the serial parameters of a recorder, the default
// target file, and the target renamed after the job chosen on the instrument.

#include "model/RecorderRec.h"

#include <QString>

#include <functional>

namespace pelmora {

// "COM1:9600,E,7,1": port, baud, parity letter (N, O, E), data bits, stop bits.
QString SerialParameterText(const TRecorderRec& recorder);

// The extension a file mask names: characters 3 to 5 of "*.gsi", trimmed ("gsi").
QString MaskExtension(const QString& mask);

// `folder` + base name + "." + extension; when that file exists, the base followed by " 1", " 2", ...
// until a name is free. `folder` ends with "/".
QString FreeTargetName(const QString& folder, const QString& baseName, const QString& extension,
                       const std::function<bool(const QString&)>& exists);

// The name of the job a job-list entry stands for: the trimmed text when it holds no "."; else the
// trimmed text before the first "**" (empty when there is none).
QString JobBaseName(const QString& jobText);

// The target renamed after a job: the job (without its extension) replaces the target's base name and
// the folder and extension stay. The job becomes a plain file name (no folder separators, control
// characters, "." or ".."), so it can never lead out of the folder. A target without a base name
// becomes the job with `extension`; an empty job leaves the target as it is.
QString TargetNameForJob(const QString& target, const QString& jobBase, const QString& extension);

// A target the Load button accepts: a non-blank file name in a folder that exists.
bool TargetNameUsable(const QString& target);

}  // namespace pelmora
