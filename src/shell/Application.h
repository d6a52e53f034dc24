#pragma once

#include <QApplication>

namespace pelmora {

// The application object. Its event dispatch is the program-wide exception handler: an exception
// thrown by any event handler is shown to the user and never crosses the event loop.
class TApplication final : public QApplication
{
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace pelmora
