#pragma once

#include <QObject>

class QSocketNotifier;

namespace pelmora {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C in a terminal) into a signal on the
// event loop, so the program can close its main window and save its settings as on a normal close.
// One instance at a time.
class TTerminationSignals final : public QObject
{
    Q_OBJECT

public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    ~TTerminationSignals() override;

signals:
    void TerminationRequested();

private:
    void Drain();

    QSocketNotifier* mNotifier = nullptr;
};

}  // namespace pelmora
