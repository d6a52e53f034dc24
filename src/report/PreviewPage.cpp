/*
 * A white page box: each paint fills it white, then runs the preview's paint procedure, if one is
 * set; left-button presses are reported as Clicked.
 */
#include "report/PreviewPage.h"

#include <QMouseEvent>
#include <QPainter>

namespace pelmora::report {

TPreviewPage::TPreviewPage(QWidget* parent)
    : QWidget(parent)
{
    // Every paint event fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPreviewPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (mPaint)
        mPaint(painter);
}

void TPreviewPage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

}  // namespace pelmora::report
