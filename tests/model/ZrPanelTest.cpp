/*
 * Tests the TzrPanel widget: its colour helpers, painting, child placement, minimum width and
 * caption translation. Widget tests share one fixture that makes sure a test application exists
 * before any widget is built. Painted results are read back from a grab of the panel.
 */
#include "model/ZrPanel.h"

#include "model/FormTranslation.h"
#include "support/TestMessages.h"

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace pelmora::test {
namespace {

// One base colour with its expected lightened and darkened results.
struct ColorCase
{
    QRgb Base;
    QRgb Lightened;
    QRgb Darkened;
};

// The rows fit a change of fifteen percent of each channel, truncated, then limited. 100 moves by
// 15 to 115 or 85, and 240 lightens to 276, limited to 255. 255 darkens by 38 (38.25 truncated) to
// 217. 6 moves by 0.
const ColorCase kColorCases[] = {
    {qRgb(240, 240, 240), qRgb(255, 255, 255), qRgb(204, 204, 204)},
    {qRgb(100, 160, 20), qRgb(115, 184, 23), qRgb(85, 136, 17)},
    {qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(217, 217, 217)},
    {qRgb(0, 0, 6), qRgb(0, 0, 6), qRgb(0, 0, 6)},
};

TEST(ZrPanelColors, FifteenPercentPerChannelTruncatedAndLimited)
{
    for (const ColorCase& c : kColorCases) {
        EXPECT_EQ(LightenColor(QColor(c.Base)).rgb(), c.Lightened) << QColor(c.Base).name().toStdString();
        EXPECT_EQ(DarkenColor(QColor(c.Base)).rgb(), c.Darkened) << QColor(c.Base).name().toStdString();
    }
}

class ZrPanelTest : public ::testing::Test
{
protected:
    // Widgets need an application object, made once for the whole suite.
    static void SetUpTestSuite() { EnsureTestApplication(); }
};

TEST_F(ZrPanelTest, PaintsTheFittedFillAndFrameWhateverColourTheFormGives)
{
    TzrPanel panel(QStringLiteral("Porta seriale"));
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, Qt::magenta);
    panel.setPalette(palette);
    panel.resize(200, 80);

    // The Window colour is set to magenta so the checks show that the fill follows the Button
    // colour and the frame the Dark colour. With fit on, the fill is lightened and the frame
    // darkened.
    for (const bool fit : {true, false}) {
        panel.SetFitColor(fit);
        const QColor fill = fit ? LightenColor(panel.palette().color(QPalette::Button)) : panel.palette().color(QPalette::Button);
        const QColor frame = fit ? DarkenColor(panel.palette().color(QPalette::Dark)) : panel.palette().color(QPalette::Dark);
        const QImage image = panel.grab().toImage();
        // A point inside the panel shows the fill; the left edge and the bottom-right corner show
        // the frame.
        EXPECT_EQ(image.pixelColor(100, 70).rgb(), fill.rgb()) << "fit " << fit;
        EXPECT_EQ(image.pixelColor(0, 40).rgb(), frame.rgb()) << "fit " << fit;
        EXPECT_EQ(image.pixelColor(199, 79).rgb(), frame.rgb()) << "fit " << fit;
    }
}

TEST_F(ZrPanelTest, ChildrenSitBelowTheCaptionAndFiveFromTheEdges)
{
    TzrPanel panel(QStringLiteral("Porta seriale"));
    auto* layout = new QVBoxLayout(&panel);
    auto* child = new QLabel(QStringLiteral("COM1"), &panel);
    layout->addWidget(child);
    panel.resize(200, 80);
    panel.show();
    layout->activate();
    // The child starts at the border width plus the layout's left margin.
    EXPECT_EQ(child->x(), TzrPanel::kBorderWidth + layout->contentsMargins().left());
    EXPECT_GT(child->y(), TzrPanel::kBorderWidth + QFontMetrics(panel.font()).height() - 1);
}

TEST_F(ZrPanelTest, IsNeverNarrowerThanItsCaption)
{
    TzrPanel panel(QStringLiteral("Impostazioni della porta seriale del registratore"));
    auto* layout = new QVBoxLayout(&panel);
    layout->addWidget(new QLabel(QStringLiteral("COM1"), &panel));
    QFont bold = panel.font();
    bold.setBold(true);
    // The minimum width covers the caption in bold plus 10 pixels.
    EXPECT_GE(panel.minimumSizeHint().width(), QFontMetrics(bold).horizontalAdvance(panel.Caption()) + 10);
}

TEST_F(ZrPanelTest, FormTranslationReplacesTheCaption)
{
    TInstalledMessages messages({{8506, 3, QStringLiteral("Impostazioni seriali"), {}}});
    QWidget form;
    // The form's tag 8506 picks the message set, and the number after '#' in "#0003-Porta" picks
    // message 3 of it. The panel caption and the label are both replaced.
    SetTag(&form, 8506);
    auto* panel = new TzrPanel(QStringLiteral("#0003-Porta"), &form);
    auto* label = new QLabel(QStringLiteral("#0003-Porta"), panel);
    // ChangeWord takes the widget through a named variable, so the form's address is held in one.
    QWidget* translated = &form;
    ChangeWord(translated);
    EXPECT_EQ(panel->Caption(), QStringLiteral("Impostazioni seriali"));
    EXPECT_EQ(label->text(), QStringLiteral("Impostazioni seriali"));
}

}  // namespace
}  // namespace pelmora::test
