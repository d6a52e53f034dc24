// ovpcompile OUTPUT SOURCE: compiles the readable report definition into "Pelmora.OVP".

#include "ovpcompile/ReportSource.h"
#include "platform/AtomicSave.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// Reads SOURCE as UTF-8, parses it, and writes OUTPUT only when no problem was found, so any error
// leaves OUTPUT untouched. Every problem goes to standard error. Exit status is 2 for a wrong
// argument count, 1 for any problem and 0 on success.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: ovpcompile OUTPUT SOURCE\n");
        return 2;
    }
    QStringList errors;
    pelmora::report::TReportDefinition definition;
    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly))
        errors << arguments[1] + QStringLiteral(": cannot be read");
    else
        pelmora::ovp::ParseReportSource(QString::fromUtf8(source.readAll()), arguments[1], definition, errors);
    QString saveError;
    if (errors.isEmpty() && !pelmora::SaveFileAtomically(arguments[0], definition.Serialize(), &saveError))
        errors << arguments[0] + QStringLiteral(": ") + saveError;
    for (const QString& error : errors)
        std::fprintf(stderr, "ovpcompile: %s\n", error.toLocal8Bit().constData());
    return errors.isEmpty() ? 0 : 1;
}
