// A race planted on purpose, for the thread checks to find: a worker counts into a member that no lock
// guards and has the user-interface thread read it through a queued call, as a progress dialog would
// that forgot its mailbox lock. The count goes on while the queued calls run, so the race is real
// whatever Qt's event queue orders. Built only with ThreadSanitizer; the check passes when
// ThreadSanitizer reports the race (this program then fails), with the thread checks' suppressions.

#include <QCoreApplication>
#include <QObject>

#include <thread>

namespace movrel::test {

class TUnguardedProgress : public QObject
{
    Q_OBJECT
public:
    // On the worker.
    void CountLine()
    {
        ++mLines;
        QMetaObject::invokeMethod(this, "ShowLines", Qt::QueuedConnection);
    }

    // On the user-interface thread, from its event loop.
    Q_INVOKABLE void ShowLines() { mShown = mLines; }

    int Shown() const { return mShown; }

private:
    int mLines = 0;
    int mShown = 0;
};

}  // namespace movrel::test

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    movrel::test::TUnguardedProgress progress;
    std::thread worker([&] {
        for (int line = 0; line < 1000; ++line)
            progress.CountLine();
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    worker.join();
    return progress.Shown() > 0 ? 0 : 2;
}

#include "PlantedRaceMain.moc"
