#include "platform/DecimalEdit.h"

#include <QDoubleValidator>
#include <QLineEdit>

namespace pelmora {
namespace {

class TDecimalValidator final : public QDoubleValidator
{
public:
    explicit TDecimalValidator(QObject* parent) : QDoubleValidator(parent)
    {
        setNotation(QDoubleValidator::StandardNotation);
        setLocale(UserNumberLocale());
    }

    State validate(QString& input, int& position) const override
    {
        const QString point = locale().decimalPoint();
        if (point.size() == 1) {
            const QChar other = point.at(0) == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
            input.replace(other, point.at(0));
        }
        return QDoubleValidator::validate(input, position);
    }
};

}  // namespace

QLocale UserNumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

void MakeDecimalEdit(QLineEdit* edit)
{
    edit->setValidator(new TDecimalValidator(edit));
    edit->setAlignment(Qt::AlignRight);
}

}  // namespace pelmora
