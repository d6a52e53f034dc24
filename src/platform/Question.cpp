/*
 * Every Yes/No question goes to the interface installed in the service slot; when none is
 * installed, a private instance answers No.
 */
#include "platform/Question.h"

namespace pelmora {
namespace {

class TAnswerNo final : public TQuestion
{
public:
    bool AskYesNo(const QString&, const QString&) override { return false; }
};

// At file scope, so the reference CurrentQuestion returns for it stays valid for the whole
// program.
TAnswerNo gAnswerNo;

}  // namespace

TQuestion& CurrentQuestion()
{
    TQuestion* installed = TServiceSlot<TQuestion>::Current();
    return installed ? *installed : gAnswerNo;
}

void SetCurrentQuestion(TQuestion* question)
{
    TServiceSlot<TQuestion>::Set(question);
}

bool AskYesNo(const QString& caption, const QString& text)
{
    return CurrentQuestion().AskYesNo(caption, text);
}

}  // namespace pelmora
