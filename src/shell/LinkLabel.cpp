/*
 * Implements the link label. Every click goes through Click, which runs the stored handler only
 * while the label is enabled. A double-click flag makes the release that follows a double click
 * run nothing. SetHighlighted recolours the label and its optional partner on hover.
 */
#include "shell/LinkLabel.h"

#include <QAction>
#include <QMouseEvent>

#include <utility>

namespace pelmora {
namespace {

const QColor kHoverColor(0, 0, 255);

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

}  // namespace

TLinkLabel::TLinkLabel(const QString& caption, QColor color, QWidget* parent)
    : QLabel(caption, parent)
    , mColor(color)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setWordWrap(true);
    SetTextColor(this, mColor);
}

void TLinkLabel::BindAction(QAction* action)
{
    // Replaces any handler set before; the connection below uses the label as context, so it ends
    // when the label is destroyed.
    mOnClick = [action] { action->trigger(); };
    auto follow = [this, action] {
        setEnabled(action->isEnabled());
        setStatusTip(action->statusTip());
    };
    // Runs once now, so the label matches the action before the action first changes.
    follow();
    QObject::connect(action, &QAction::changed, this, follow);
}

void TLinkLabel::Click()
{
    if (isEnabled() && mOnClick)
        mOnClick();
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Reads and clears the flag at once, so only the release right after a double click is
    // skipped.
    const bool secondOfDouble = std::exchange(mInDoubleClick, false);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !secondOfDouble)
        Click();
}

// The first click of a double click has run the command already; the second does not run it again.
void TLinkLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    mInDoubleClick = event->button() == Qt::LeftButton;
}

void TLinkLabel::enterEvent(QEnterEvent*)
{
    if (isEnabled())
        SetHighlighted(true);
}

void TLinkLabel::leaveEvent(QEvent*)
{
    SetHighlighted(false);
}

void TLinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A link disabled while under the mouse loses its highlight, since enterEvent recolours only
    // enabled links.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        SetHighlighted(false);
}

void TLinkLabel::SetHighlighted(bool highlighted)
{
    mHighlighted = highlighted;
    const QColor color = highlighted ? kHoverColor : mColor;
    SetTextColor(this, color);
    if (mPartner)
        SetTextColor(mPartner, highlighted ? kHoverColor : QColor(Qt::black));
}

}  // namespace pelmora
