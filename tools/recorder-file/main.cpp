/*
 * Runs the recorder-file tool on the command-line arguments without the program name and returns
 * its exit code.
 */
#include "recorder-file/RecorderFileTool.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return pelmora::tool::RunRecorderFileTool(QCoreApplication::applicationFilePath(), arguments);
}
