#pragma once

// One page of the print preview: a white box that the preview paints and that reports clicks.

#include <QWidget>

#include <functional>

namespace pelmora::report {

class TPreviewPage final : public QWidget
{
    Q_OBJECT

public:
    using TPaintProc = std::function<void(QPainter& painter)>;

    explicit TPreviewPage(QWidget* parent = nullptr);
    void SetPaintProc(TPaintProc paint) { mPaint = std::move(paint); }

signals:
    void Clicked(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TPaintProc mPaint;
};

}  // namespace pelmora::report
