/*
 * A QPrinter whose paint engine and print engine are one in-memory object that counts what a print
 * job does and produces no output. TRecordingPrinter creates that engine, installs it in both
 * roles and reads its public counters through accessors. QPainter drives the engine through begin,
 * drawTextItem, newPage and then end or abort. The engine keeps an idle, active or aborted state,
 * so end can tell whether the job was still running. The page layout and document name given to
 * setProperty are stored, so property and metric report them back, with pixel sizes worked out at
 * kFixedDpi.
 */
#include "RecordingPrinter.h"

#include "ReportTestSupport.h"

#include <QPaintEngine>
#include <QPageLayout>
#include <QPrintEngine>

#include <climits>

namespace pelmora::test {

// Implements both interfaces so that a single object can be passed as both arguments of
// setEngines.
class TRecordingPrintEngine final : public QPaintEngine, public QPrintEngine
{
public:
    // AllFeatures tells QPainter that every feature is supported. The layout starts as A4 portrait
    // without margins in millimetres, the same page UseFixedPrinter sets on the PDF printers.
    TRecordingPrintEngine()
        : QPaintEngine(QPaintEngine::AllFeatures),
          mLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter)
    {
    }

    // Counts the first page as well: begin sets it to 1 and each newPage adds one.
    int PagesBegun = 0;
    int TextsDrawn = 0;
    bool Abandoned = false;
    bool Ended = false;

    // ---- QPaintEngine ----
    bool begin(QPaintDevice*) override
    {
        mState = QPrinter::Active;
        // Assigned rather than incremented, so a second begin restarts the count at one page.
        PagesBegun = 1;
        return true;
    }
    bool end() override
    {
        // True only if the job was still Active. After abort the state is Aborted, so ending an
        // abandoned job leaves Ended false.
        Ended = mState == QPrinter::Active;
        mState = QPrinter::Idle;
        return true;
    }
    // State changes and all drawing other than text are accepted and discarded, so only text items
    // leave a trace.
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override { ++TextsDrawn; }
    Type type() const override { return QPaintEngine::User; }

    // ---- QPrintEngine ----
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override
    {
        // Only the layout, orientation and document name are kept, and every other key is dropped.
        // Orientation is applied to the stored layout, so PPK_QPageLayout and metric both reflect
        // it.
        if (key == PPK_QPageLayout)
            mLayout = value.value<QPageLayout>();
        else if (key == PPK_Orientation)
            mLayout.setOrientation(QPageLayout::Orientation(value.toInt()));
        else if (key == PPK_DocumentName)
            mDocumentName = value.toString();
    }
    QVariant property(PrintEnginePropertyKey key) const override
    {
        switch (key) {
        case PPK_QPageLayout:
            return QVariant::fromValue(mLayout);
        case PPK_Orientation:
            return mLayout.orientation();
        // The resolution stays kFixedDpi whatever was set.
        case PPK_Resolution:
            return kFixedDpi;
        case PPK_PrinterName:
            return QStringLiteral("Stampante di prova");
        case PPK_DocumentName:
            return mDocumentName;
        default:
            return QVariant();
        }
    }
    bool newPage() override
    {
        ++PagesBegun;
        return true;
    }
    bool abort() override
    {
        Abandoned = true;
        mState = QPrinter::Aborted;
        return true;
    }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override
    {
        // Pixel sizes come from the full page at kFixedDpi. For example, A4 at 254 dpi (10 dots
        // per mm) is about 2100 x 2970 dots.
        const QRect page = mLayout.fullRectPixels(kFixedDpi);
        switch (metric) {
        case QPaintDevice::PdmWidth:
            return page.width();
        case QPaintDevice::PdmHeight:
            return page.height();
        case QPaintDevice::PdmWidthMM:
            return qRound(mLayout.fullRect(QPageLayout::Millimeter).width());
        case QPaintDevice::PdmHeightMM:
            return qRound(mLayout.fullRect(QPageLayout::Millimeter).height());
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return kFixedDpi;  // the logical and physical resolutions
        }
    }
    QPrinter::PrinterState printerState() const override { return mState; }

private:
    QPageLayout mLayout;
    QString mDocumentName;
    QPrinter::PrinterState mState = QPrinter::Idle;
};

// The engine is created here and owned by mEngine, so it lives exactly as long as the printer.
TRecordingPrinter::TRecordingPrinter() : QPrinter(QPrinter::HighResolution), mEngine(std::make_unique<TRecordingPrintEngine>())
{
    // Routes both drawing and page commands to the same object, so one set of counters sees the
    // whole job.
    setEngines(mEngine.get(), mEngine.get());
}

// Defined here, where TRecordingPrintEngine is a complete type, because unique_ptr's deleter needs
// the full type.
TRecordingPrinter::~TRecordingPrinter() = default;

int TRecordingPrinter::PagesBegun() const { return mEngine->PagesBegun; }
int TRecordingPrinter::TextsDrawn() const { return mEngine->TextsDrawn; }
bool TRecordingPrinter::Abandoned() const { return mEngine->Abandoned; }
bool TRecordingPrinter::Ended() const { return mEngine->Ended; }

}  // namespace pelmora::test
