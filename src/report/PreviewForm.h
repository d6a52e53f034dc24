#pragma once

// The print preview: the spooled pages of a report, one or two at a time, at a chosen zoom, with the
// margin guides. Made by the report component at its first preview run and kept until the component
// goes; between runs it stays open. Closing it ends the run's wait (and a layout still running); the
// Margins button changes the page set-up and asks for new pages.

#include "report/ReportHooks.h"

#include <QCursor>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QScrollArea;
class QToolBar;

namespace pelmora::report {

class TOrvaldeReport;
class TPreviewPage;

// The tool-bar buttons.
enum class TPreviewButton { Print, OnePage, TwoPages, FirstPage, PrevPage, NextPage, LastPage, Margins, Close, Count };

class TfrmPreview final : public QWidget, public TReportPreview
{
    Q_OBJECT

public:
    // Controls and tool-bar texts both from group 1179; the status line from group 2179.
    static constexpr int Tag = 11791179;
    static constexpr int kStatusGroup = 2179;
    static constexpr int kZoomListTag = 3044;

    explicit TfrmPreview(TOrvaldeReport& report, QWidget* parent = nullptr);
    ~TfrmPreview() override;

    // ---- TReportPreview ----
    void BeginRun(const QString& title, double aspect) override;
    void PageStarted(int page) override;
    void EndRun(bool aborted) override;

    // Rewrites the status line: "Pagina 3 di 7", or "Pagine 3 e 4 di 7" with two pages.
    void DisplayNumPage();

    // ---- View state ----
    int CurrentPage() const { return mPage; }
    int ZoomMode() const { return mZoomMode; }
    double Zoom() const { return mZoom; }  // share of the real size
    bool TwoPages() const { return mTwoPages; }
    QString StatusText() const;
    QAction* Button(TPreviewButton button) const { return mButtons[static_cast<std::size_t>(button)]; }
    QComboBox* ZoomBox() const { return cbZoom; }
    QScrollArea* PageArea() const { return sbxPage; }
    TPreviewPage* PageBox(int index) const { return index == 0 ? imgPage1 : imgPage2; }
    bool ZoomingIn() const { return mZoomingIn; }

signals:
    // The user closed the preview.
    void Closed();
    // New margins or switches were confirmed: the pages must be laid out again.
    void RePagingRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceOnScreen();
    void BuildToolBar(QToolBar* bar);
    void BuildPages();
    void Translate();
    void ReadPaperSize();
    void ComputeZoom();
    void LayoutPages();
    void PlacePage(int index, int left, int top, int width, int height, bool visible);
    void PaintPage(QPainter& painter, int index);
    void PaintMarginGuides(QPainter& painter, const QSize& box) const;
    void RepaintPages();
    void SetPage(int page);
    void SetZoomingIn(bool zoomingIn);

    // Handlers.
    void btnPrintClick();
    void PageModeClick(bool twoPages);
    void btnFirstPageClick();
    void btnPrevPageClick();
    void btnNextPageClick();
    void btnLastPageClick();
    void btnMarginsClick();
    void cbZoomChoose(int index);
    void cbZoomExit();
    void imgPageMouseDown(int index, QPoint position);

    TOrvaldeReport& mReport;
    std::vector<std::string> mStatusTexts;  // group 2179
    QString mCaption;                        // translated caption; the report's title follows it

    int mPage = 1;
    int mZoomMode = 7;
    double mZoom = 1.0;
    double mTypedZoom = 1.0;
    bool mTwoPages = false;
    bool mZoomingIn = true;  // the pages show the zoom-in cursor
    QCursor mZoomInCursor;
    QCursor mZoomOutCursor;
    double mPaperWidth = 0;  // printer dots
    double mPaperHeight = 0;
    int mOffsetX = 0;        // of the printable area, printer dots
    int mOffsetY = 0;
    double mScale = 1.0;     // screen pixels per printer dot
    double mAspect = 1.0;

    std::array<QAction*, static_cast<std::size_t>(TPreviewButton::Count)> mButtons{};
    QComboBox* cbZoom = nullptr;
    QScrollArea* sbxPage = nullptr;
    QWidget* mCanvas = nullptr;
    QFrame* shpPage1 = nullptr;
    QFrame* shpPage2 = nullptr;
    QFrame* shpBackPageR = nullptr;
    QFrame* shpBackPageB = nullptr;
    QFrame* shpBackPage2R = nullptr;
    QFrame* shpBackPage2B = nullptr;
    TPreviewPage* imgPage1 = nullptr;
    TPreviewPage* imgPage2 = nullptr;
    QLabel* pnlStatusBar = nullptr;
};

}  // namespace pelmora::report
