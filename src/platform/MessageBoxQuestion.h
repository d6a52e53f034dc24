#pragma once

#include "platform/Question.h"

namespace pelmora {

// Asks each question in a modal warning box with Yes and No, No being the default.
class TMessageBoxQuestion final : public TQuestion
{
public:
    bool AskYesNo(const QString& caption, const QString& text) override;
};

}  // namespace pelmora
