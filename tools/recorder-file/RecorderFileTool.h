#pragma once

// The recorder-file tool: reads an instrument file through the import wizard's own path and prints
// the tables as CSV, or writes the points of a CSV as an instrument file through the recorder-file
// writer. For tests, benchmarks and support; not a command of the program.

#include <QStringList>

namespace pelmora::tool {

enum TToolExit : int { kToolDone = 0, kToolFailed = 1, kToolUsageError = 2 };

// Runs the tool with the arguments after the program name; the message file and the layout files are
// taken from the program folder of `executableFile`, as the program takes them.
int RunRecorderFileTool(const QString& executableFile, const QStringList& arguments);

}  // namespace pelmora::tool
