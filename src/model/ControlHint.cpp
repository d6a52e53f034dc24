/*
 * Splits a control hint at its first bar into the short tool-tip text and the long status-bar
 * text, and sets both on a widget or an action.
 */
#include "model/ControlHint.h"

#include <QAction>
#include <QWidget>

namespace pelmora {

namespace {

constexpr QChar kHintBar = QLatin1Char('|');

}  // namespace

QString ShortHint(const QString& hint)
{
    const auto bar = hint.indexOf(kHintBar);
    // With "Open|Opens a job" the bar is at 4, so left(4) gives "Open"; any later bars stay in the
    // long part.
    return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString& hint)
{
    const auto bar = hint.indexOf(kHintBar);
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetControlHint(QWidget& control, const QString& hint)
{
    control.setToolTip(ShortHint(hint));
    control.setStatusTip(LongHint(hint));
}

void SetControlHint(QAction& action, const QString& hint)
{
    action.setToolTip(ShortHint(hint));
    action.setStatusTip(LongHint(hint));
}

}  // namespace pelmora
