/*
 * Builds the small distance box that the view opens after a measurement. It is a frameless,
 * always-on-top dialog in tooltip colours, with three rows of caption and value (distance, X and Y
 * difference) and a close button that accepts it. ShowDistance creates a box that deletes itself
 * on close, passes it to the translate hook when one is given, fills in the values, places it at a
 * screen point and shows it application-modal without waiting. The caller keeps the returned
 * pointer.
 */
#include "shell/drawing/ZRCaddyDst.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace pelmora {

namespace {

// Fixed size of the box: three rows of kRowHeight starting at 3 (tops 3, 22, 41, each 17 high) fit
// inside 61.
constexpr int kWidth = 181;
constexpr int kHeight = 61;
constexpr int kRowHeight = 19;
constexpr int kValueLeft = 80;
// Values span x 80 to 161, which stays clear of the close button at 163 (181 − 16 − 2).
constexpr int kValueWidth = 81;
constexpr int kValueHeight = 17;
constexpr int kCloseSize = 16;
constexpr int kDecimals = 3;

// The close picture: a dark cross.
QPixmap ClosePicture()
{
    QPixmap picture(kCloseSize, kCloseSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    // The strokes run corner to corner in the 16-pixel picture, 4 pixels in from each edge.
    painter.drawLine(4, 4, 11, 11);
    painter.drawLine(11, 4, 4, 11);
    return picture;
}

QString ValueText(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Three decimals without grouping in the system locale; the trailing space keeps right-aligned
    // digits off the box frame.
    return locale.toString(value, 'f', kDecimals) + QLatin1Char(' ');
}

}  // namespace

TfrmShowDist::TfrmShowDist(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmShowDist"));
    SetTag(this, kTag);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    // Borrows the tooltip colours, so the box reads as a pop-up note.
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);

    // Each row names, through a member pointer, the label field that receives its value label, so
    // one loop fills stDist, stDistX and stDistY.
    struct TRow { const char* Caption; const char* Name; QLabel* TfrmShowDist::*Value; };
    const TRow rows[] = {
        {"#0001-Distanza:", "stDist", &TfrmShowDist::stDist},
        {"#0002-Distanza X:", "stDistX", &TfrmShowDist::stDistX},
        {"#0003-Distanza Y:", "stDistY", &TfrmShowDist::stDistY},
    };
    int top = 3;
    for (const TRow& row : rows) {
        auto* caption = new QLabel(QString::fromLatin1(row.Caption), this);
        caption->setGeometry(4, top, kValueLeft - 6, kValueHeight);
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(row.Name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::Box);
        value->setGeometry(kValueLeft, top, kValueWidth, kValueHeight);
        // Must run for every row before SetValues, which writes to all three fields.
        this->*row.Value = value;
        top += kRowHeight;
    }
    imgClose = new QToolButton(this);
    imgClose->setObjectName(QStringLiteral("imgClose"));
    imgClose->setAutoRaise(true);
    imgClose->setIcon(ClosePicture());
    imgClose->setGeometry(kWidth - kCloseSize - 2, 2, kCloseSize, kCloseSize);
    // Closing accepts the dialog; with WA_DeleteOnClose set by ShowDistance, the box is then
    // deleted.
    connect(imgClose, &QToolButton::clicked, this, &QDialog::accept);
}

void TfrmShowDist::SetValues(double distance, double deltaX, double deltaY)
{
    stDist->setText(ValueText(distance));
    stDistX->setText(ValueText(deltaX));
    stDistY->setText(ValueText(deltaY));
}

TfrmShowDist* ShowDistance(QWidget* parent, QPoint screenPoint, TTranslateFormProc translate, double distance,
                           double deltaX, double deltaY)
{
    auto* form = new TfrmShowDist(parent);
    // The box frees itself on close, so the caller's pointer should be guarded, as the view does
    // with a QPointer.
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (translate) {
        QWidget* asWidget = form;
        translate(asWidget);
    }
    form->SetValues(distance, deltaX, deltaY);
    form->move(screenPoint);
    form->setWindowModality(Qt::ApplicationModal);
    // show() returns at once; application modality blocks input to other windows only while the
    // box stays open.
    form->show();
    return form;
}

}  // namespace pelmora
