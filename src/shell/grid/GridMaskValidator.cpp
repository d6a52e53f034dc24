/*
 * Checks typed cell text against a grid mask: the case is forced first, then the mask's pattern
 * decides.
 */
#include "GridMaskValidator.h"

namespace pelmora {

TGridMaskValidator::TGridMaskValidator(const TGridMask& mask, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(mask.Pattern, QRegularExpression::DotMatchesEverythingOption),
                                  parent),
      mMask(mask)
{
}

QValidator::State TGridMaskValidator::validate(QString& input, int& pos) const
{
    input = ApplyMaskCase(mMask, input);
    // Empty is always acceptable, even for the date pattern.
    if (input.isEmpty())
        return Acceptable;
    return QRegularExpressionValidator::validate(input, pos);
}

}  // namespace pelmora
