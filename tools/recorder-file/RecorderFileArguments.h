#pragma once

// The command line of the recorder-file tool: what to do, with which data format, on which files.

#include "recorder/RegFile.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora::tool {

enum class TToolAction { Read, Write, Help };

struct TToolArguments
{
    TToolAction Action = TToolAction::Help;
    std::optional<int> FormatId;        // --format-id: a line of the data-format table
    std::optional<TFormatKind> Kind;    // --type and --subtype: a format type given directly
    QString Input;                      // the file read, or the CSV of coordinates written
    QString Output;                     // the file written
};

// The arguments after the program name. Nothing, with `error` set, for a usage error.
std::optional<TToolArguments> ParseToolArguments(const QStringList& arguments, QString& error);

// How the tool is called, for the usage error and --help.
QString ToolUsage();

}  // namespace pelmora::tool
