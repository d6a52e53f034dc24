#pragma once

// Draws the records of one spooled page on any painter: the printer, a PDF, the preview's boxes.

#include "report/SpoolFile.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace pelmora::report {

// Supplies the picture of a bitmap record by name; a null image draws nothing.
using TBitmapLoader = std::function<QImage(const QString& name)>;

struct TRenderOptions
{
    double FontScale = 1.0;  // font sizes are multiplied by it
    double Scale = 1.0;      // positions are multiplied by it
    double Aspect = 1.0;     // vertical positions are multiplied by it too
    int Charset = 1;         // decodes the 8-bit texts
    TBitmapLoader LoadBitmap;
};

void RenderRecords(QPainter& painter, const std::vector<TSpoolRecord>& records, const TRenderOptions& options);

}  // namespace pelmora::report
