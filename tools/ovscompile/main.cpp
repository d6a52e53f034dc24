// ovscompile OUTPUT SOURCE...: compiles the message sources into the message file.

#include "ovscompile/MessageFileWriter.h"
#include "ovscompile/MessageSource.h"
#include "platform/AtomicSave.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Parses every SOURCE into one list before writing, so errors from all files are reported
// together, and a text repeated across files is caught by the writer. OUTPUT is written with the
// default options, and only when there are no errors.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: ovscompile OUTPUT SOURCE...\n");
        return 2;
    }
    std::vector<pelmora::ovs::TMessageEntry> entries;
    QStringList errors;
    for (const QString& source : arguments.mid(1))
        pelmora::ovs::ReadMessageSourceFile(source, entries, errors);
    const QByteArray file = errors.isEmpty() ? pelmora::ovs::WriteMessageFile(entries, {}, errors) : QByteArray();
    QString saveError;
    if (errors.isEmpty() && !pelmora::SaveFileAtomically(arguments.first(), file, &saveError))
        errors << arguments.first() + QStringLiteral(": ") + saveError;
    for (const QString& error : errors)
        std::fprintf(stderr, "ovscompile: %s\n", error.toLocal8Bit().constData());
    // Exit status is 2 for too few arguments, 1 for any error and 0 on success.
    return errors.isEmpty() ? 0 : 1;
}
