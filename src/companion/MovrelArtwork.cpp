/*
 * Paints all of Movrel's artwork with QPainter instead of loading image files. Small shape
 * painters draw on a 64-unit grid, PaintPicture combines them for each picture, and PaintPictureAt
 * scales the painter to the edge asked for. The background is drawn at its fixed size from a sky
 * gradient, two layers of hills, a traverse and the title. Each painter sets its own pen and brush
 * before drawing.
 */
#include "companion/MovrelArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace movrel {
namespace {

// The pictures are drawn on a 64 by 64 grid and scaled to the size asked.
constexpr qreal kGrid = 64.0;

const QColor kInk(0x2b, 0x3a, 0x4a);
const QColor kPaper(0xfb, 0xfb, 0xf7);
const QColor kInstrumentBody(0xf2, 0xb6, 0x1e);
const QColor kArrow(0x2f, 0x7d, 0x3c);
const QColor kArrowBack(0x1f, 0x5f, 0xa8);

// A sheet with a folded corner and a few lines of text.
void PaintDocument(QPainter& p, const QRectF& box)
{
    // The fold is 30% of the width; for the Send sheet (left 3, width 22) it is 6.6 units, so the
    // corner cut starts at x 18.4.
    const qreal fold = box.width() * 0.3;
    QPainterPath sheet;
    sheet.moveTo(box.topLeft());
    sheet.lineTo(box.right() - fold, box.top());
    sheet.lineTo(box.right(), box.top() + fold);
    sheet.lineTo(box.bottomRight());
    sheet.lineTo(box.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF{{box.right() - fold, box.top()}, {box.right() - fold, box.top() + fold},
                             {box.right(), box.top() + fold}});
    p.setPen(QPen(kInk.lighter(170), 1.5));
    // Text lines start 4 below the fold and step by 5 while they stay more than 3 above the
    // bottom; the Send sheet (top 14, bottom 44) gets lines at 24.6, 29.6, 34.6 and 39.6.
    for (qreal y = box.top() + fold + 4; y < box.bottom() - 3; y += 5)
        p.drawLine(QPointF(box.left() + 4, y), QPointF(box.right() - 4, y));
}

// A total station on its tripod: yellow body, telescope, legs.
void PaintInstrument(QPainter& p, const QRectF& box)
{
    const qreal cx = box.center().x();
    // The legs hang from 55% of the height, just under the body, which ends at 52% and rests on a
    // 4-unit plate that ends at this line.
    const qreal headBottom = box.top() + box.height() * 0.55;
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, headBottom), QPointF(box.left() + 2, box.bottom()));
    p.drawLine(QPointF(cx, headBottom), QPointF(cx, box.bottom()));
    p.drawLine(QPointF(cx, headBottom), QPointF(box.right() - 2, box.bottom()));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kInstrumentBody);
    const QRectF body(cx - box.width() * 0.32, box.top() + box.height() * 0.12, box.width() * 0.64,
                      box.height() * 0.4);
    p.drawRoundedRect(body, 3, 3);
    p.setBrush(kInk);
    p.drawRect(QRectF(body.left() - 3, headBottom - 4, body.width() + 6, 4));
    p.setBrush(QColor(0x9f, 0xc6, 0xe8));
    p.drawEllipse(body.center(), body.height() * 0.3, body.height() * 0.3);
}

void PaintArrow(QPainter& p, QPointF from, QPointF to, const QColor& color)
{
    p.setPen(QPen(color, 4, Qt::SolidLine, Qt::RoundCap));
    // Dividing by at least 1 keeps equal endpoints from dividing by zero; for (24,29) to (40,29)
    // the length is 16, the direction is (1,0) and the normal is (0,1).
    const QPointF direction = (to - from) / std::max<qreal>(1.0, QLineF(from, to).length());
    const QPointF normal(-direction.y(), direction.x());
    // The shaft stops 6 short of the tip so its round cap stays inside the head; in the example it
    // ends at (34,29), and the head is the triangle (40,29), (30,36), (30,22).
    p.drawLine(from, to - direction * 6);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF{to, to - direction * 10 + normal * 7, to - direction * 10 - normal * 7});
}

void PaintSymbolCircle(QPainter& p, const QString& symbol, const QColor& color)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(color);
    p.drawEllipse(QRectF(6, 6, 52, 52));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(36);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(6, 6, 52, 52), Qt::AlignCenter, symbol);
}

void PaintGear(QPainter& p)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0x8a, 0x99, 0xa8));
    // save and restore undo the translate and the eight 45-degree turns, so the circles below are
    // drawn in plain grid coordinates.
    p.save();
    p.translate(32, 32);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Each tooth spans 17 to 29 units from the centre, so its inner end is hidden under the
        // body circle of radius 20.
        p.drawRect(QRectF(-5, -29, 10, 12));
        p.rotate(45);
    }
    p.restore();
    p.drawEllipse(QPointF(32, 32), 20, 20);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(32, 32), 8, 8);
}

void PaintPicture(QPainter& p, TPicture picture)
{
    switch (picture) {
    case TPicture::Send:
        PaintDocument(p, QRectF(3, 14, 22, 30));
        PaintArrow(p, QPointF(24, 29), QPointF(40, 29), kArrow);
        PaintInstrument(p, QRectF(36, 8, 26, 50));
        break;
    case TPicture::Receive:
        PaintInstrument(p, QRectF(2, 8, 26, 50));
        PaintArrow(p, QPointF(24, 29), QPointF(40, 29), kArrowBack);
        PaintDocument(p, QRectF(39, 14, 22, 30));
        break;
    case TPicture::Convert:
        PaintDocument(p, QRectF(3, 4, 24, 32));
        PaintDocument(p, QRectF(37, 28, 24, 32));
        PaintArrow(p, QPointF(20, 46), QPointF(34, 46), kArrow);
        PaintArrow(p, QPointF(44, 18), QPointF(30, 18), kArrowBack);
        break;
    case TPicture::Settings: PaintGear(p); break;
    case TPicture::Help: PaintSymbolCircle(p, QStringLiteral("?"), kArrowBack); break;
    case TPicture::About: PaintSymbolCircle(p, QStringLiteral("i"), kArrow); break;
    }
}

QPixmap PaintPictureAt(TPicture picture, int edge)
{
    QPixmap pixmap(edge, edge);
    // A new QPixmap holds undefined pixels, so it is cleared to transparent before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 64-unit grid onto the pixmap; an edge of 16 gives a scale of 0.25.
    p.scale(edge / kGrid, edge / kGrid);
    PaintPicture(p, picture);
    return pixmap;
}

// Rolling ground along the lower part of the picture.
void PaintHills(QPainter& p, qreal top, const QColor& color, qreal phase)
{
    QPainterPath hills;
    hills.moveTo(0, kBackgroundHeight);
    hills.lineTo(0, top);
    // A sine of amplitude 14 and wavelength 2π·90 (about 565), sampled every 10 units from 0 to
    // 500; the phase shifts one layer against the other.
    for (int x = 0; x <= kBackgroundWidth; x += 10)
        hills.lineTo(x, top + 14 * std::sin(x / 90.0 + phase));
    hills.lineTo(kBackgroundWidth, kBackgroundHeight);
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(hills);
}

// The dashed sight lines of a traverse across the sky: the program's emblem.
void PaintTraverse(QPainter& p)
{
    // The stations lie between y 255 and 292, around the back hills' line at 270.
    const QPolygonF stations{{40, 292}, {140, 262}, {250, 285}, {360, 255}, {465, 280}};
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.5, Qt::DashLine));
    p.drawPolyline(stations);
    p.setPen(QPen(QColor(0xb0, 0x30, 0x30), 2));
    p.setBrush(Qt::white);
    // Each station is an upward triangle with its apex 6 above the point and a base 10 wide, 3
    // below it.
    for (const QPointF& station : stations)
        p.drawPolygon(QPolygonF{station + QPointF(0, -6), station + QPointF(5, 3), station + QPointF(-5, 3)});
}

}  // namespace

QPixmap PaintBackground()
{
    QPixmap pixmap(kBackgroundWidth, kBackgroundHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kBackgroundHeight);
    sky.setColorAt(0.0, QColor(0x5b, 0x8f, 0xc7));
    sky.setColorAt(0.7, QColor(0xd8, 0xe8, 0xf4));
    // The gradient covers every pixel, so this pixmap needs no clearing; below 70% of the height
    // the sky stays the light colour.
    p.fillRect(pixmap.rect(), sky);
    // Drawn back to front: the farther hills, then the nearer and darker ones, then the traverse
    // and the title over them.
    PaintHills(p, 270, QColor(0x8d, 0xb8, 0x7a), 0.0);
    PaintHills(p, 305, QColor(0x5f, 0x93, 0x52), 2.0);
    PaintTraverse(p);

    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(40);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRectF(0, 22, kBackgroundWidth, 50), Qt::AlignHCenter, QStringLiteral("Movrel"));
    return pixmap;
}

QIcon CommandIcon(TPicture picture, int edge)
{
    return QIcon(PaintPictureAt(picture, edge));
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Four sizes let Qt take the nearest one instead of scaling a single pixmap.
    for (int edge : {16, 32, 48, 64})
        icon.addPixmap(PaintPictureAt(TPicture::Send, edge));
    return icon;
}

}  // namespace movrel
