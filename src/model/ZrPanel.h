#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

namespace pelmora {

// The group box of the program's dialogs: a flat light fill, a thin darker frame and the caption in
// bold at the top left; the child controls sit below the caption, 5 pixels from every edge.
// Every caption panel has the same colours, whatever a form gives it.
class TzrPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)

public:
    explicit TzrPanel(QWidget* parent = nullptr);
    TzrPanel(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return mCaption; }
    void SetCaption(const QString& caption);

    // True: the fill is lightened and the frame darkened from the base colours.
    bool FitColor() const { return mFitColor; }
    void SetFitColor(bool fit);

    QColor FillColor() const;
    QColor FrameColor() const;

    static constexpr int kBorderWidth = 5;

    // Wide enough for the caption as well as for the children.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateMargins();

    QString mCaption;
    bool mFitColor = true;
};

// Each channel raised, or lowered, by 15 % of itself (truncated), within 0 to 255.
QColor LightenColor(const QColor& color);
QColor DarkenColor(const QColor& color);

}  // namespace pelmora
