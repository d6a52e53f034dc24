#include "platform/DecimalEdit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>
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

// The decimals typed: the digits after the separator.
int TypedDecimals(const QString& text)
{
    const QString number = text.trimmed();
    const qsizetype separator = number.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    return separator < 0 ? 0 : static_cast<int>(number.size() - separator - 1);
}

// The number with the user's separator and at least `decimals` decimals, every decimal typed kept; the
// text as it is when it is no number, or when the number would not read back the same.
void ShowWithDecimals(QLineEdit* edit, int decimals)
{
    const std::optional<double> value = ReadTypedNumber(edit->text());
    if (!value)
        return;
    const QString shown = UserNumberLocale().toString(*value, 'f', std::max(decimals, TypedDecimals(edit->text())));
    if (ReadTypedNumber(shown) == value)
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
    static const QRegularExpression kNumber(QStringLiteral("^\\s*[-+]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)\\s*$"));
    if (!kNumber.match(text).hasMatch())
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
