#pragma once

#include "platform/HelpViewer.h"

#include <functional>
#include <memory>
#include <vector>

namespace pelmora {

class TDetachedProgram;

// Opens help pages in the desktop's web browser through the first page opener that the system has:
// xdg-open (package xdg-utils), else Debian's sensible-browser. The opener runs on its own (it is
// neither waited for nor ended with the program, so the browser stays open). When no opener is
// installed, it cannot be started, or it ends with an error (xdg-open ends with 3 when it finds no
// browser), the failure goes to `report`; without one nothing is told.
class TDesktopHelpViewer final : public THelpViewer
{
public:
    using TReport = std::function<void(const THelpOpenFailure&)>;

    explicit TDesktopHelpViewer(TReport report = {});
    ~TDesktopHelpViewer() override;
    TDesktopHelpViewer(const TDesktopHelpViewer&) = delete;
    TDesktopHelpViewer& operator=(const TDesktopHelpViewer&) = delete;

    // True when an opener started or the failure was reported.
    bool ShowPage(QWidget* window, const QUrl& page) override;

private:
    bool Fail(const THelpOpenFailure& failure) const;
    void Forget(TDetachedProgram* opener);

    TReport mReport;
    std::vector<std::unique_ptr<TDetachedProgram>> mOpeners;  // those still running
};

}  // namespace pelmora
