#pragma once

// A question interface for tests: answers every question with the same answer, records the questions
// and installs itself while it lives.

#include "platform/Question.h"

#include <QString>

#include <vector>

namespace pelmora::test {

class TScriptedQuestion final : public TQuestion
{
public:
    struct Asked
    {
        QString Caption;
        QString Text;
    };

    explicit TScriptedQuestion(bool answerYes) : mAnswerYes(answerYes) {}

    bool AskYesNo(const QString& caption, const QString& text) override
    {
        mAsked.push_back({caption, text});
        return mAnswerYes;
    }

    const std::vector<Asked>& Questions() const { return mAsked; }

private:
    bool mAnswerYes;
    std::vector<Asked> mAsked;
    TScopedQuestion mInstalled{*this};
};

}  // namespace pelmora::test
