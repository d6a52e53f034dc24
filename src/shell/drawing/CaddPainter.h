#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

class QPainter;

namespace pelmora {

class TCaddDocument;

// The colour of a stored 0x00BBGGRR value.
QColor EntityColour(std::int32_t colour);

// The width in pixels of a line of text in the drawing's font ("Arial"), `pixelHeight` pixels high.
// Needs the application's fonts (a QGuiApplication).
double FontTextWidth(const QString& line, int pixelHeight);

// Paints the whole drawing into the painter's device, whose size is the viewport's box: the
// background, the axes, the grid dots, the entities and the caption.
//
// For speed, only the entities that the document finds in the box grown by 10 pixels are looked at
// (TCaddDocument::MarkEntitiesMeeting); strokes are gathered by colour and pen and each gathering is
// drawn in one call, in the order in which its first entity comes; texts are drawn last, over the
// strokes. Lines are cut to the grown box before they are rounded; entities and texts wholly outside
// the box are skipped, and so are texts less than 4 pixels high, which no one could read. Entities of
// a negative colour are not painted.
void PaintView(QPainter& painter, const TCaddDocument& document, const QColor& background = Qt::black,
               const QString& caption = {});

}  // namespace pelmora
