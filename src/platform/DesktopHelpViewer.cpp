/*
 * Opens a help page by finding the first installed opener on the search path and starting it
 * detached with the page's fully encoded URL. Each started opener is kept in mOpeners until its
 * Ended signal arrives; a nonzero exit code is then reported as OpenerFailed, and the entry is
 * released and deleted later. Failures go through Fail, which returns whether a reporter was there
 * to hear them.
 */
#include "platform/DesktopHelpViewer.h"

#include "platform/DetachedProgram.h"

#include <QStandardPaths>

#include <algorithm>
#include <iterator>

namespace pelmora {
namespace {

struct TPageOpener
{
    const char* Program;
    const char* Package;
};

// In the order tried.
constexpr TPageOpener kPageOpeners[] = {
    {"xdg-open", "xdg-utils"},
    {"sensible-browser", "sensible-utils"},
};

THelpOpenFailure Failure(const TPageOpener& opener, const QUrl& page)
{
    THelpOpenFailure failure;
    failure.Opener = QString::fromLatin1(opener.Program);
    failure.Package = QString::fromLatin1(opener.Package);
    failure.Page = page;
    return failure;
}

}  // namespace

TDesktopHelpViewer::TDesktopHelpViewer(TReport report) : mReport(std::move(report)) {}

TDesktopHelpViewer::~TDesktopHelpViewer() = default;

bool TDesktopHelpViewer::ShowPage(QWidget*, const QUrl& page)
{
    for (const TPageOpener& opener : kPageOpeners) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(opener.Program));
        if (path.isEmpty())
            continue;
        THelpOpenFailure failure = Failure(opener, page);
        auto program = std::make_unique<TDetachedProgram>();
        // A failed start ends the search: later openers are not tried, and the reason Start gave
        // is kept in the failure.
        if (!program->Start(path, {page.toString(QUrl::FullyEncoded)}, &failure.Reason)) {
            failure.Kind = THelpOpenFailure::TKind::NotStarted;
            return Fail(failure);
        }
        TDetachedProgram* started = program.get();
        // The failure record is copied into the handler so it outlives this call; mutable lets the
        // handler fill in Kind and ExitCode.
        QObject::connect(started, &TDetachedProgram::Ended, started, [this, started, failure](int exitCode) mutable {
            if (exitCode != 0) {
                failure.Kind = THelpOpenFailure::TKind::OpenerFailed;
                failure.ExitCode = exitCode;
                Fail(failure);
            }
            Forget(started);
        });
        mOpeners.push_back(std::move(program));
        return true;
    }
    return Fail(Failure(kPageOpeners[0], page));  // the opener to install
}

bool TDesktopHelpViewer::Fail(const THelpOpenFailure& failure) const
{
    if (!mReport)
        return false;
    mReport(failure);
    return true;
}

// Called from the opener's own signal: it is deleted once the signal has returned.
void TDesktopHelpViewer::Forget(TDetachedProgram* opener)
{
    const auto found = std::find_if(mOpeners.begin(), mOpeners.end(),
                                    [opener](const std::unique_ptr<TDetachedProgram>& p) { return p.get() == opener; });
    if (found == mOpeners.end())
        return;
    // release hands ownership from the unique_ptr to deleteLater, so erasing the entry does not
    // delete the object while its own signal is still being delivered.
    found->release()->deleteLater();
    mOpeners.erase(found);
}

}  // namespace pelmora
