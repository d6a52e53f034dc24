#pragma once

#include "GridMasks.h"

#include <QRegularExpressionValidator>

namespace pelmora {

// A cell editor's validator: forces the mask's letter case, then accepts what can still grow into
// a text that the mask allows.
class TGridMaskValidator : public QRegularExpressionValidator
{
public:
    TGridMaskValidator(const TGridMask& mask, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    TGridMask mMask;
};

}  // namespace pelmora
