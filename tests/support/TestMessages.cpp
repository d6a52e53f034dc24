/*
 * Compiles message entries into a file in a private folder, opens it and points the application
 * context at it until destruction. Also makes the single QApplication that widget tests need.
 */
#include "support/TestMessages.h"

#include "model/AppContext.h"
#include "ovscompile/MessageFileWriter.h"

#include <QApplication>

#include <stdexcept>

namespace pelmora::test {

TInstalledMessages::TInstalledMessages(const std::vector<ovs::TMessageEntry>& entries)
{
    QStringList errors;
    const QByteArray image = ovs::WriteMessageFile(entries, {}, errors);
    // Any compile error aborts construction, with all the errors joined one per line.
    if (!errors.isEmpty())
        throw std::runtime_error(errors.join(QLatin1Char('\n')).toStdString());
    if (mReader.Open(mFolder.Write(QStringLiteral("Pelmora.OVS"), image)) != kOvxReady)
        throw std::runtime_error("the test message file does not open");
    App().OvxFiles = &mReader;
}

TInstalledMessages::~TInstalledMessages()
{
    App().OvxFiles = nullptr;
}

void EnsureTestApplication()
{
    // argc and argv are static because QApplication keeps references to them for its whole life.
    static int argc = 1;
    static char name[] = "pelmora_tests";
    static char* argv[] = {name, nullptr};
    // The application is made once and never deleted; later calls find it and do nothing.
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

}  // namespace pelmora::test
