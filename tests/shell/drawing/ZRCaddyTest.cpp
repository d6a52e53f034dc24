/*
 * Checks the view widget on its own: how Translate fills tool hints and captions from a message
 * group and what it keeps when the group is short, how the paint box shows the drawing with Zoom
 * All centring it, and which buttons a button set shows. The file-level vector stands in as the
 * message group; ReadFakeGroup hands it to Translate for the drawing group and an empty list for
 * any other group, so each test sets the vector before calling Translate.
 */
#include "shell/drawing/ZRCaddy.h"

#include "support/TestMessages.h"

#include <QAction>
#include <QImage>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

std::vector<std::string> gGroupTexts;

void ReadFakeGroup(std::int32_t group, std::int32_t& count, std::vector<std::string>& list)
{
    // Copies the texts only for the drawing group; count is taken from the copied list, so the two
    // always agree.
    list = group == kDrawingGroup ? gGroupTexts : std::vector<std::string>{};
    count = static_cast<std::int32_t>(list.size());
}

class ZRCaddyTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }
    TZRCaddy mCad;
};

TEST_F(ZRCaddyTest, TranslateTakesHintsAndCaptionsFromTheGroup)
{
    gGroupTexts.clear();
    for (int i = 0; i < kDrawingTextCount; ++i)
        gGroupTexts.push_back("T" + std::to_string(i));
    mCad.Translate(nullptr, ReadFakeGroup);
    EXPECT_EQ(mCad.ToolAction(TToolButton::tbZoomAll)->toolTip(), QStringLiteral("T0"));
    EXPECT_EQ(mCad.ToolAction(TToolButton::tbLine)->toolTip(), QStringLiteral("T7"));
    EXPECT_EQ(mCad.ToolAction(TToolButton::tbZoomWin)->toolTip(), QStringLiteral("T12"));
    EXPECT_EQ(mCad.ToolAction(TToolButton::tbInfo)->toolTip(), QStringLiteral("T15"));
    auto* grid = mCad.findChild<QAction*>(QStringLiteral("btnGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->text(), QStringLiteral("T10"));
}

TEST_F(ZRCaddyTest, ShortGroupFallsBackToTheDesignTexts)
{
    struct TRow { const char* Name; std::vector<std::string> Texts; };
    // An empty group keeps every design text; a group of three replaces only the first hints, and
    // Info, past its end, keeps its design text.
    const TRow rows[] = {{"empty group", {}}, {"three texts", {"A", "B", "C"}}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        gGroupTexts = row.Texts;
        EXPECT_NO_THROW(mCad.Translate(nullptr, ReadFakeGroup));
        const QString expectedZoomAll = row.Texts.empty() ? DrawingDesignTexts()[kHintZoomAll] : QStringLiteral("A");
        EXPECT_EQ(mCad.ToolAction(TToolButton::tbZoomAll)->toolTip(), expectedZoomAll);
        EXPECT_EQ(mCad.ToolAction(TToolButton::tbInfo)->toolTip(), DrawingDesignTexts()[kHintInfo]);
    }
}

TEST_F(ZRCaddyTest, PaintBoxShowsTheDrawingAndZoomAllFitsIt)
{
    mCad.resize(400, 300);
    mCad.show();
    // A red line from (1000,1000) to (1010,1000); Zoom All is expected to put its middle,
    // (1005,1000), at the centre of the paint box.
    mCad.AddLine(kColourRed, 0, 1000, 1000, 1010, 1000, true, true, 3);
    mCad.ToolAction(TToolButton::tbZoomAll)->trigger();
    QWidget* box = mCad.PaintBox();
    // The viewport is sized to the paint box, so WorldToScreen gives pixels of the grabbed box
    // image.
    EXPECT_EQ(mCad.Document().Viewport().BoxSize(), box->size());
    const QImage image = box->grab().toImage();
    const QPoint middle = mCad.WorldToScreen(1005, 1000);
    EXPECT_EQ(image.pixel(middle), qRgb(255, 0, 0));
    EXPECT_NEAR(middle.x(), box->width() / 2, 1);
    EXPECT_NEAR(middle.y(), box->height() / 2, 1);
}

TEST_F(ZRCaddyTest, ButtonSetsShowOnlyTheChosenButtons)
{
    mCad.SetToolButtons(TToolButton::tbPan | TToolButton::tbDist);
    EXPECT_TRUE(mCad.ToolAction(TToolButton::tbPan)->isVisible());
    EXPECT_TRUE(mCad.ToolAction(TToolButton::tbDist)->isVisible());
    EXPECT_FALSE(mCad.ToolAction(TToolButton::tbSelect)->isVisible());
    // The axis button follows the property both ways: setting it unchecks the button, and
    // triggering the button sets it again.
    mCad.SetCartesianAxis(false);
    EXPECT_FALSE(mCad.findChild<QAction*>(QStringLiteral("btnAxis"))->isChecked());
    mCad.findChild<QAction*>(QStringLiteral("btnAxis"))->trigger();
    EXPECT_TRUE(mCad.CartesianAxis());
}

}  // namespace
}  // namespace pelmora
