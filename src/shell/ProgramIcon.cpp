/*
 * Paints the program icon in code at five edges from 16 to 64 pixels, so each size is drawn at its
 * own resolution rather than scaled. Every measure in PaintIcon is a fraction of the edge.
 */
#include "shell/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pelmora {

namespace {

const QColor kFieldColour(0x5a, 0x6b, 0x82);  // the subtitle bar's and the navigation headings' blue

QPixmap PaintIcon(int edge)
{
    QPixmap pixmap(edge, edge);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal e = edge;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFieldColour);
    // The corner radius is a sixth of the edge: about 2.7 pixels at 16, and about 10.7 at 64.
    painter.drawRoundedRect(QRectF(0, 0, e, e), e / 6, e / 6);

    const QPointF centre(e / 2, e * 0.42);
    const qreal radius = e * 0.24;
    QPainterPath station;  // the triangle of a station point under the mark
    station.moveTo(e * 0.22, e * 0.88);
    station.lineTo(e * 0.78, e * 0.88);
    station.lineTo(e / 2, e * 0.62);
    station.closeSubpath();
    // The translucent white keeps the triangle behind the mark, which is drawn after it in solid
    // white.
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawPath(station);

    painter.setBrush(Qt::NoBrush);
    // The stroke is an edge sixteenth but never thinner than a pixel: 1 at 16, 3 at 48.
    painter.setPen(QPen(Qt::white, std::max(1.0, e / 16)));
    painter.drawEllipse(centre, radius, radius);
    // The cross hairs reach 1.45 radii, so they stand out beyond the circle.
    painter.drawLine(QPointF(centre.x(), centre.y() - radius * 1.45), QPointF(centre.x(), centre.y() + radius * 1.45));
    painter.drawLine(QPointF(centre.x() - radius * 1.45, centre.y()), QPointF(centre.x() + radius * 1.45, centre.y()));
    return pixmap;
}

}  // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int edge : {16, 24, 32, 48, 64})
        icon.addPixmap(PaintIcon(edge));
    return icon;
}

}  // namespace pelmora
