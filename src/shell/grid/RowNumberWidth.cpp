#include "RowNumberWidth.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>

namespace pelmora {

namespace {

constexpr int kMeasureWidth = 1000;  // a section wide enough that the style's margins are all it takes
constexpr int kSpare = 2;            // a pixel each side, so that no style rounds the text into an ellipsis

// What the style keeps of a header section around its label.
int HeaderMargins(const QHeaderView& header)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.orientation = Qt::Vertical;
    option.rect = QRect(0, 0, kMeasureWidth, header.defaultSectionSize());
    return kMeasureWidth - header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

}  // namespace

int DigitCount(int number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

QString WidestNumber(const QFontMetrics& metrics, int digits)
{
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    return QString(digits, widest);
}

int RowHeaderWidthFor(const QHeaderView& header, int digits)
{
    QFont bold = header.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(WidestNumber(metrics, digits)) + HeaderMargins(header) + kSpare;
}

}  // namespace pelmora
