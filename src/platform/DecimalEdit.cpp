#include "platform/DecimalEdit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

#include <cmath>

namespace pelmora {
namespace {

// Every text may be typed: a number is acceptable, anything else is only unfinished, so no keystroke
// is ever refused (a refused separator would silently make 1000.5 into 10005).
class TTypedNumberValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override { return ReadTypedNumber(input) ? Acceptable : Intermediate; }
};

constexpr char kDecimalsProperty[] = "pelmoraDecimals";

// The parts of a number as typed: the sign, the digits before the separator and those after it.
const QRegularExpression& TypedNumberPattern()
{
    static const QRegularExpression kNumber(QStringLiteral("^\\s*([-+]?)(?:([0-9]+)[.,]?([0-9]*)|[.,]([0-9]+))\\s*$"));
    return kNumber;
}

// The number as typed, with the user's separator and at least `decimals` decimals: zeros are added,
// the typed digits are written as they stand (a double keeps 17 of them at most, and printing it again
// would make up the rest), a plus sign and leading zeros go. A text that is no number stays as it is.
void ShowWithDecimals(QLineEdit* edit, int decimals)
{
    const QRegularExpressionMatch number = TypedNumberPattern().match(edit->text());
    if (!number.hasMatch() || !ReadTypedNumber(edit->text()))
        return;
    QString whole = number.captured(2);
    QString fraction = number.hasCaptured(4) ? number.captured(4) : number.captured(3);
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (fraction.size() < decimals)
        fraction.append(QString(decimals - fraction.size(), QLatin1Char('0')));
    QString shown = number.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    shown += whole;
    if (!fraction.isEmpty())
        shown += UserNumberLocale().decimalPoint() + fraction;
    edit->setText(shown);
}

}  // namespace

QLocale UserNumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

std::optional<double> ReadTypedNumber(const QString& text)
{
    if (!TypedNumberPattern().match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Made again (new preferences), the edit keeps its validator and its one handler with the new decimals.
void MakeDecimalEdit(QLineEdit* edit, int decimals)
{
    const bool made = edit->property(kDecimalsProperty).isValid();
    edit->setProperty(kDecimalsProperty, decimals);
    if (made)
        return;
    edit->setValidator(new TTypedNumberValidator(edit));
    edit->setAlignment(Qt::AlignRight);
    QObject::connect(edit, &QLineEdit::editingFinished, edit,
                     [edit] { ShowWithDecimals(edit, edit->property(kDecimalsProperty).toInt()); });
}

std::optional<double> DecimalEditValue(const QLineEdit* edit)
{
    return ReadTypedNumber(edit->text());
}

void ShowDecimal(QLineEdit* edit, double value, int decimals)
{
    edit->setText(UserNumberLocale().toString(value, 'f', decimals));
}

}  // namespace pelmora
