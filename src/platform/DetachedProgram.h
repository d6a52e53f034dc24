#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

namespace pelmora {

// A program started to run on its own, such as the browser that shows a help page: with an argument
// list (no shell), in a session of its own, with no input, and never ended by this program, which
// neither waits for it nor stops it when it ends itself. While the program runs it is looked at ten
// times a second; once it has ended, Ended tells its exit code (-1 when a signal ended it).
class TDetachedProgram final : public QObject
{
    Q_OBJECT

public:
    explicit TDetachedProgram(QObject* parent = nullptr);

    // Starts `program` (a path) with `arguments`. False, with the system's reason in `error`, when it
    // cannot be started.
    bool Start(const QString& program, const QStringList& arguments, QString* error);

    bool Running() const { return mPid > 0; }

signals:
    void Ended(int exitCode);

private:
    void Look();

    pid_t mPid = -1;
    QTimer mLook;
};

}  // namespace pelmora
