#pragma once

// The readable source of the report definition (see resources/report/README.md): UTF-8 text, one
// band or item a line, compiled into "Pelmora.OVP".

#include "report/ReportDefinition.h"

#include <QString>
#include <QStringList>

namespace pelmora::ovp {

// Parses a source text into `definition`; problems ("name:line: what") are appended to `errors`.
void ParseReportSource(const QString& sourceText, const QString& sourceName, report::TReportDefinition& definition,
                       QStringList& errors);

}  // namespace pelmora::ovp
