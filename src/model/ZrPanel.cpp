/*
 * Paints the program's caption panel: fill and frame colours come from the palette's Button and
 * Dark roles, lightened and darkened when the fit-colour flag is set, and the bold caption is
 * drawn inside the border. The contents margins keep children clear of the border and below the
 * caption; they are recomputed whenever the caption or font changes, so layouts follow. The first
 * panel built registers, once per process, a form-translation handler that replaces its caption
 * and tooltip.
 */
#include "model/ZrPanel.h"

#include "model/FormTranslation.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

namespace pelmora {

namespace {

// 200 becomes 200 + 30 = 230; 240 would become 276 and is held at 255; Darken turns 100 into 85.
int Lighten(int c) { return std::min(255, c + static_cast<int>(c * 0.15)); }
int Darken(int c) { return c - static_cast<int>(c * 0.15); }

QFont BoldFont(QFont font)
{
    font.setBold(true);
    return font;
}

// Form translation replaces a panel's "#NNNN-" caption like a group box title; its children are
// translated with the form.
void RegisterPanelTranslation()
{
    // Both constructors call this, and call_once registers the handler only once, however many
    // panels are built.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTranslation(
            QStringLiteral("pelmora::TzrPanel"),
            [](QObject* component, const TFormTexts& texts) {
                // The handler is registered under the panel's class name, so the component is
                // taken to be a panel.
                auto* panel = static_cast<TzrPanel*>(component);
                panel->SetCaption(texts.Control(panel->Caption()));
                panel->setToolTip(texts.Control(panel->toolTip()));
            },
            true);
    });
}

}  // namespace

QColor LightenColor(const QColor& color)
{
    return QColor(Lighten(color.red()), Lighten(color.green()), Lighten(color.blue()));
}

QColor DarkenColor(const QColor& color)
{
    return QColor(Darken(color.red()), Darken(color.green()), Darken(color.blue()));
}

TzrPanel::TzrPanel(QWidget* parent) : QFrame(parent)
{
    RegisterPanelTranslation();
    UpdateMargins();
}

TzrPanel::TzrPanel(const QString& caption, QWidget* parent) : QFrame(parent), mCaption(caption)
{
    RegisterPanelTranslation();
    UpdateMargins();
}

void TzrPanel::SetCaption(const QString& caption)
{
    mCaption = caption;
    UpdateMargins();
    update();
}

void TzrPanel::SetFitColor(bool fit)
{
    mFitColor = fit;
    update();
}

QColor TzrPanel::FillColor() const
{
    const QColor base = palette().color(QPalette::Button);
    return mFitColor ? LightenColor(base) : base;
}

QColor TzrPanel::FrameColor() const
{
    const QColor base = palette().color(QPalette::Dark);
    return mFitColor ? DarkenColor(base) : base;
}

void TzrPanel::UpdateMargins()
{
    // The children keep the border from every edge and start below the caption.
    const int captionHeight = mCaption.isEmpty() ? 0 : QFontMetrics(BoldFont(font())).height() + 2;
    // With a bold line height of 16, the top margin is 5 + 18 = 23 pixels.
    setContentsMargins(kBorderWidth, kBorderWidth + captionHeight, kBorderWidth, kBorderWidth);
}

QSize TzrPanel::minimumSizeHint() const
{
    QSize hint = QFrame::minimumSizeHint();
    if (!mCaption.isEmpty())
        hint.setWidth(std::max(hint.width(), QFontMetrics(BoldFont(font())).horizontalAdvance(mCaption) + 2 * kBorderWidth));
    return hint;
}

void TzrPanel::changeEvent(QEvent* event)
{
    // The caption height depends on the font, so the margins must follow a font change.
    if (event->type() == QEvent::FontChange)
        UpdateMargins();
    QFrame::changeEvent(event);
}

void TzrPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    painter.fillRect(client, FillColor());
    painter.setPen(FrameColor());
    painter.setBrush(Qt::NoBrush);
    // The rectangle is shrunk by one so the right and bottom frame lines fall inside the widget.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    if (mCaption.isEmpty())
        return;
    painter.setFont(BoldFont(font()));
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text = client.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, mCaption);
}

}  // namespace pelmora
