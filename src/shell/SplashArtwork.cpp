/*
 * Paints the splash pictures with QPainter, at the 400 by 280 size of the splash window. The first
 * is a gradient sky with contour lines, a total station and the program name; the second is a
 * plain fill of the sky's top colour; the third is a 30 by 30 survey mark. Nothing is loaded from
 * files, and each call paints a new pixmap.
 */
#include "shell/SplashArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pelmora {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 280;

// A total station on its tripod, drawn in outline.
void PaintTotalStation(QPainter& painter, QPointF base, double scale)
{
    // save and restore keep the translation, scale, pen and brush from reaching the caller's later
    // drawing, such as the title.
    painter.save();
    painter.translate(base);
    // The drawing uses its own units with the tripod head at the origin. At (330, 150) and scale
    // 1.1, the longest leg ends near y 231.
    painter.scale(scale, scale);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(0, 0), QPointF(-28, 70));    // tripod legs
    painter.drawLine(QPointF(0, 0), QPointF(28, 70));
    painter.drawLine(QPointF(0, 0), QPointF(4, 74));
    painter.drawRect(QRectF(-16, -8, 32, 8));             // tribrach
    painter.drawRoundedRect(QRectF(-12, -40, 24, 32), 4, 4);  // standards
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawEllipse(QPointF(0, -26), 9, 9);          // telescope
    painter.drawLine(QPointF(-20, -30), QPointF(20, -22));
    painter.restore();
}

}  // namespace

QPixmap PaintSplashBackground()
{
    // No fill is needed, because the gradient below covers every pixel.
    QPixmap pixmap(kWidth, kHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(18, 52, 86));
    sky.setColorAt(0.65, QColor(44, 110, 150));
    sky.setColorAt(1.0, QColor(120, 150, 96));
    painter.fillRect(pixmap.rect(), sky);

    // Contour lines of the surveyed ground.
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int line = 0; line < 7; ++line) {
        QPainterPath contour;
        const double y = 190 + line * 13;
        contour.moveTo(0, y);
        contour.cubicTo(120, y - 30 + line * 3, 260, y + 25 - line * 2, kWidth, y - 10);
        painter.drawPath(contour);
    }
    PaintTotalStation(painter, QPointF(330, 150), 1.1);

    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(46);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(24, 40, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pelmora"));
    return pixmap;
}

QPixmap PaintSplashAlternateBackground()
{
    QPixmap pixmap(kWidth, kHeight);
    // This is the same colour as the top of the main background's gradient.
    pixmap.fill(QColor(18, 52, 86));
    return pixmap;
}

QPixmap PaintSplashEmblem()
{
    QPixmap pixmap(30, 30);
    // The transparent fill lets only the white strokes show over whatever lies behind the emblem.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(QPointF(15, 15), 11, 11);  // a survey mark: circle and cross hairs
    painter.drawLine(QPointF(15, 2), QPointF(15, 28));
    painter.drawLine(QPointF(2, 15), QPointF(28, 15));
    return pixmap;
}

}  // namespace pelmora
