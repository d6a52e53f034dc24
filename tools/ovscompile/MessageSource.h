#pragma once

// The readable source of the message file: UTF-8 text, one entry a line as
//     group,index,text
// The text is everything after the second comma, exactly as written (the fixed columns of the
// data-format and recorder tables depend on it). Empty lines and lines that begin with "#" are ignored.

#include <QString>
#include <QStringList>

#include <vector>

namespace pelmora::ovs {

struct TMessageEntry
{
    int Group = 0;
    int Index = 0;
    QString Text;
    QString Origin;  // "file:line", for error messages
};

// Appends the entries of one source text; problems are appended to `errors`.
void ParseMessageSource(const QString& sourceText, const QString& sourceName, std::vector<TMessageEntry>& entries,
                        QStringList& errors);

// Reads a source file; a file that cannot be read is an error.
void ReadMessageSourceFile(const QString& fileName, std::vector<TMessageEntry>& entries, QStringList& errors);

}  // namespace pelmora::ovs
