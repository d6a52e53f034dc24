#include "platform/DecimalEdit.h"

#include <QDoubleValidator>
#include <QLineEdit>

namespace pelmora {

QLocale UserNumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

void MakeDecimalEdit(QLineEdit* edit)
{
    auto* validator = new QDoubleValidator(edit);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(UserNumberLocale());
    edit->setValidator(validator);
    edit->setAlignment(Qt::AlignRight);
}

}  // namespace pelmora
