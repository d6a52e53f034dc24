/*
 * Draws the navigator's 16-pixel button pictures with a painter on a transparent pixmap, one
 * switch case per button. Each button becomes an icon with two inks: a dark blue for the normal
 * look and a grey for the disabled one. The arrows are triangles whose tip and base x positions
 * set their direction; the bars, cross, lines, circle and question mark are drawn directly.
 */
#include "NavigatorPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pelmora {

namespace {

constexpr int kSize = 16;

QPolygonF Triangle(double tipX, double baseX)
{
    // The tip sits at mid-height and the base spans y 3 to 13. A tip left of the base points left:
    // Triangle(4, 11) is prior, and Triangle(12, 5) is next.
    return QPolygonF({QPointF(tipX, 8), QPointF(baseX, 3), QPointF(baseX, 13)});
}

// Draws one picture with the given ink; the shapes are the same for both looks.
void Draw(QPainter& p, TNavigateBtn button, const QColor& ink)
{
    p.setPen(QPen(ink, 1.6));
    // Pen and brush share the ink, so polygons come out solid. The find case clears the brush so
    // its circle stays hollow.
    p.setBrush(ink);
    switch (button) {
    case nbFirst:
        p.drawLine(QPointF(3.5, 3), QPointF(3.5, 13));
        p.drawPolygon(Triangle(5, 12));
        break;
    case nbPagePrior:
        p.drawPolygon(Triangle(2, 8));
        // Two triangles side by side make the double arrow of a page step.
        p.drawPolygon(Triangle(8, 14));
        break;
    case nbPrior: p.drawPolygon(Triangle(4, 11)); break;
    case nbNext: p.drawPolygon(Triangle(12, 5)); break;
    case nbPageNext:
        p.drawPolygon(Triangle(8, 2));
        p.drawPolygon(Triangle(14, 8));
        break;
    case nbLast:
        p.drawPolygon(Triangle(11, 4));
        p.drawLine(QPointF(12.5, 3), QPointF(12.5, 13));
        break;
    case nbInsert:
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case nbDelete: p.drawLine(QPointF(3, 8), QPointF(13, 8)); break;
    case nbFind:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(6.5, 6.5), 3.5, 3.5);
        p.drawLine(QPointF(9, 9), QPointF(13.5, 13.5));
        break;
    case nbFilter: p.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(14, 3), QPointF(9, 8), QPointF(9, 13),
                                            QPointF(7, 12), QPointF(7, 8)}));
        break;
    case nbLocalMenu:
        // Three evenly spaced bars, at y 4, 8 and 12.
        for (double y : {4.0, 8.0, 12.0})
            p.drawLine(QPointF(3, y), QPointF(13, y));
        break;
    case nbHelp: {
        QFont font = p.font();
        font.setBold(true);
        // A bold 13-pixel question mark fits centred in the 16-by-16 square.
        font.setPixelSize(13);
        p.setFont(font);
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
}

QPixmap Picture(TNavigateBtn button, const QColor& ink)
{
    QPixmap pixmap(kSize, kSize);
    // Filling with transparent first keeps everything outside the shapes clear in both looks.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Antialiasing lets half-pixel coordinates such as 3.5 and the 1.6 pen draw smoothly.
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, button, ink);
    return pixmap;
}

}  // namespace

QIcon NavButtonIcon(TNavigateBtn button)
{
    QIcon icon;
    icon.addPixmap(Picture(button, QColor(20, 40, 110)), QIcon::Normal);
    icon.addPixmap(Picture(button, QColor(160, 160, 160)), QIcon::Disabled);
    return icon;
}

}  // namespace pelmora
