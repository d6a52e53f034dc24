#pragma once

#include "companion/MovrelNotifier.h"
#include "platform/DesktopHelpViewer.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBoxQuestion.h"
#include "platform/Notifier.h"
#include "platform/Question.h"

namespace movrel {

// The services that Movrel's code below the windows calls, as the program installs them at start-up:
// notices and Yes/No questions in message boxes, help pages in the desktop's browser. Each is
// installed while this object lives; without the question, every "Really abort...?" would be
// answered No and no transfer could be stopped.
class CMovrelServices
{
public:
    CMovrelServices() = default;
    CMovrelServices(const CMovrelServices&) = delete;
    CMovrelServices& operator=(const CMovrelServices&) = delete;

private:
    CMovrelNotifier mNotifier;
    pelmora::TScopedNotifier mNotifierGuard{mNotifier};
    pelmora::TMessageBoxQuestion mQuestion;
    pelmora::TScopedQuestion mQuestionGuard{mQuestion};
    pelmora::TDesktopHelpViewer mHelpViewer;
    pelmora::TScopedHelpViewer mHelpViewerGuard{mHelpViewer};
};

}  // namespace movrel
