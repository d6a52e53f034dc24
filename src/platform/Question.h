#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

namespace pelmora {

// Code below the widgets asks the user a Yes/No question through this interface and never opens a
// box itself. The program installs one that shows a warning box with Yes and No, No as the default;
// tests install one that answers from a script.
class TQuestion
{
public:
    virtual ~TQuestion() = default;
    // True when the user answered Yes.
    virtual bool AskYesNo(const QString& caption, const QString& text) = 0;
};

// The question interface in force for the whole program; by default every question is answered No,
// so nothing is done that the user did not agree to.
TQuestion& CurrentQuestion();
void SetCurrentQuestion(TQuestion* question);  // nullptr restores the default

bool AskYesNo(const QString& caption, const QString& text);

// Installs a question interface for the lifetime of the guard and restores the previous one afterwards.
using TScopedQuestion = TScopedService<TQuestion>;

}  // namespace pelmora
