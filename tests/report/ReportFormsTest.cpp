/*
 * GUI tests for the report forms: the print preview window, the page setup dialog and the print
 * progress form with its Abort button. They check the Italian texts, paging, zoom and layout. The
 * fixture opens previews through TPreviewOfPages, sizes each one to 900 x 700 and makes it the
 * active window. Each test then sends key or mouse clicks, triggers actions or activates zoom-list
 * items, and reads the resulting state back through the preview's accessors. Modal dialogs are
 * answered by a zero-delay timer queued just before the call that runs them. The last test prints
 * a coordinate table into the preview and measures the grabbed picture.
 */
#include "PreviewFixture.h"
#include "TablePrintSupport.h"

#include "model/AppContext.h"
#include "model/FormTranslation.h"
#include "report/OrvaldeReport.h"
#include "report/PageSetupForm.h"
#include "report/PreviewForm.h"
#include "report/PreviewPage.h"
#include "report/PreviewZoom.h"
#include "report/ReportAbortForm.h"
#include "report/TableReport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <variant>

namespace pelmora::test {
namespace {

using namespace report;
using B = TPreviewButton;

// The message file and a report component whose preview is the program's, laid out at a fixed
// resolution.
class ReportForms : public ::testing::Test
{
protected:
    // A preview of `pages` pages, each saying its number, as large as the tests expect and active.
    TfrmPreview& Preview(int pages)
    {
        // mReport is read after Open, so it refers to the report behind the preview just opened.
        TfrmPreview& preview = mPreviews.Open(pages);
        mReport = &mPreviews.Report();
        preview.resize(900, 700);
        // Makes the preview the active window before any key is sent to it.
        QApplication::setActiveWindow(&preview);
        return preview;
    }

    TPreviewOfPages mPreviews;
    // Initialised from mPreviews, which is declared first and so is constructed before this
    // reference.
    TTablePrintContext& mContext = mPreviews.Context();
    // Stays null until Preview is called, so tests that use mReport call Preview first.
    TOrvaldeReport* mReport = nullptr;
};

QString Pages(const TfrmPreview& preview)
{
    return preview.StatusText();
}

TEST_F(ReportForms, PreviewShowsTheRunTranslated)
{
    TfrmPreview& preview = Preview(3);
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Anteprima di stampa: Prova"));
    EXPECT_EQ(preview.ZoomBox()->itemText(kZoomTwoPages), QStringLiteral("Due Pagine"));
    EXPECT_EQ(preview.Button(B::Margins)->text(), QStringLiteral("&Margini"));
    EXPECT_TRUE(preview.Button(B::Print)->isEnabled());
    EXPECT_EQ(preview.ZoomMode(), kZoomPage);
    EXPECT_EQ(Pages(preview), QStringLiteral("Pagina 1 di 3"));
    // In the default fit-page zoom, the whole first page box must lie inside the scroll area's
    // viewport.
    const QRect page = preview.PageBox(0)->geometry();
    const QSize view = preview.PageArea()->viewport()->size();
    EXPECT_LE(page.bottom(), view.height()) << "the whole page fits";
    EXPECT_LE(page.right(), view.width());
    EXPECT_TRUE(mReport->PreviewActive());
}

// However small the screen, the preview opens on it whole, centred.
TEST_F(ReportForms, ThePreviewOpensWithinTheScreen)
{
    // Calls Open directly instead of Preview, so the window keeps the size and position the form
    // chose itself rather than the fixture's 900 x 700.
    TfrmPreview& preview = mPreviews.Open(2);
    ASSERT_TRUE(preview.isVisible());
    const QRect screen = preview.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(preview.frameGeometry()))
        << "window " << preview.frameGeometry().x() << "," << preview.frameGeometry().y() << " "
        << preview.frameGeometry().width() << "x" << preview.frameGeometry().height() << " on a screen of "
        << screen.width() << "x" << screen.height();
    // Allows 2 pixels of rounding when centring on the available screen area.
    EXPECT_LE((preview.frameGeometry().center() - screen.center()).manhattanLength(), 2) << "centred";
}

// The Print button shows a printer, not the save picture of the style, when the desktop's icon theme
// has no printer.
TEST_F(ReportForms, ThePrintButtonShowsNoSavePicture)
{
    TfrmPreview& preview = Preview(1);
    const QIcon print = preview.Button(B::Print)->icon();
    ASSERT_FALSE(print.isNull());
    // QIcon has no equality, so the icons are compared as rendered 32 x 32 images.
    const QImage shown = print.pixmap(32, 32).toImage();
    const QImage save = preview.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32).toImage();
    EXPECT_NE(shown, save);
    EXPECT_EQ(preview.Button(B::Print)->text(), QStringLiteral("Stampa"));
}

TEST_F(ReportForms, PreviewPagesByKeysAndButtons)
{
    // Each row lists a page count, a sequence of steps and the status expected after them. In
    // two-page mode the shown pair moves by two: with 3 pages, 1 and 2 become 3 and 4, and a
    // further NextPage stays there. With 5 pages, End followed by TwoPages shows 4 and 5.
    const struct
    {
        int PageCount;
        std::vector<std::variant<Qt::Key, B, int>> Steps;  // a key, a button or an item of the zoom list
        const char* Status;
    } rows[] = {
        {5, {Qt::Key_PageDown}, "Pagina 2 di 5"},
        {5, {Qt::Key_End, Qt::Key_PageUp}, "Pagina 4 di 5"},
        {5, {Qt::Key_End, Qt::Key_Home}, "Pagina 1 di 5"},
        {5, {Qt::Key_End, Qt::Key_PageDown}, "Pagina 5 di 5"},
        {5, {Qt::Key_Home, Qt::Key_PageUp}, "Pagina 1 di 5"},
        {5, {Qt::Key_End, B::TwoPages}, "Pagine 4 e 5 di 5"},
        {5, {B::TwoPages, B::LastPage}, "Pagine 4 e 5 di 5"},
        {6, {B::TwoPages, B::LastPage}, "Pagine 5 e 6 di 6"},
        {6, {B::TwoPages, B::NextPage, B::NextPage, B::PrevPage}, "Pagine 3 e 4 di 6"},
        {3, {kZoomTwoPages}, "Pagine 1 e 2 di 3"},
        {3, {kZoomTwoPages, B::NextPage}, "Pagine 3 e 4 di 3"},
        {3, {kZoomTwoPages, B::NextPage, B::NextPage}, "Pagine 3 e 4 di 3"},
        {3, {B::NextPage, B::NextPage, B::OnePage}, "Pagina 2 di 3"},
    };
    // Each row calls Preview again with its own page count, so its steps start from the first page
    // in single-page mode.
    for (const auto& row : rows) {
        TfrmPreview& preview = Preview(row.PageCount);
        for (const auto& step : row.Steps) {
            // The variant's active type decides how a step is applied: a key click on the page
            // area, triggering the button's action, or emitting activated with a zoom-list index
            // as a user's choice would.
            if (const auto* key = std::get_if<Qt::Key>(&step))
                QTest::keyClick(preview.PageArea(), *key);
            else if (const auto* button = std::get_if<B>(&step))
                preview.Button(*button)->trigger();
            else
                preview.ZoomBox()->activated(std::get<int>(step));
        }
        EXPECT_EQ(Pages(preview).toStdString(), row.Status) << row.Status;
    }
}

TEST_F(ReportForms, PreviewShowsPageNumbersOfAnyLength)
{
    // Five-digit page numbers must still fit the status text.
    TfrmPreview& preview = Preview(12345);
    preview.Button(B::LastPage)->trigger();
    EXPECT_EQ(Pages(preview), QStringLiteral("Pagina 12345 di 12345"));
}

TEST_F(ReportForms, PreviewZoomsByListAndByTypedValue)
{
    TfrmPreview& preview = Preview(2);
    // selectAll makes the typed text replace the current one, and Return commits it.
    const auto typed = [&](const char* text) {
        QLineEdit* edit = preview.ZoomBox()->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Return);
    };
    // The rows run in sequence on a single preview, so each starts from the zoom the previous row
    // left. That is why typing abc expects 0.125. The rows expect typed percentages to be cut down
    // to whole eighths: 60 is 4.8 eighths, kept as 4, giving 0.5. Values are clamped between 0.125
    // and 8.0.
    const struct
    {
        const char* Row;
        int Item;           // -1: typed
        const char* Typed;
        double Zoom;
        const char* Text;
        int Mode;
    } rows[] = {
        {"100 %", kZoom100, nullptr, 1.0, "100%", kZoom100},
        {"50 %", kZoom50, nullptr, 0.5, " 50%", kZoom50},
        {"10 % goes to an eighth", kZoom10, nullptr, 0.125, " 12%", kZoom10},
        {"typed 33", -1, "33", 0.25, " 25%", kZoomTyped},
        {"typed with the sign, in eighths", -1, "60%", 0.5, " 50%", kZoomTyped},
        {"typed too large", -1, "5000", 8.0, "800%", kZoomTyped},
        {"typed too small", -1, "1", 0.125, " 12%", kZoomTyped},
        {"typed no number keeps the zoom", -1, "abc", 0.125, " 12%", kZoomTyped},
        {"200 %", kZoom200, nullptr, 2.0, "200%", kZoom200},
    };
    for (const auto& row : rows) {
        if (row.Item >= 0)
            preview.ZoomBox()->activated(row.Item);
        else
            typed(row.Typed);
        EXPECT_DOUBLE_EQ(preview.Zoom(), row.Zoom) << row.Row;
        EXPECT_EQ(preview.ZoomBox()->currentText().toStdString(), row.Text) << row.Row;
        EXPECT_EQ(preview.ZoomMode(), row.Mode) << row.Row;
        // The page's real width on screen is zoom times dpi divided by 25.4 mm, times 210 mm. At
        // zoom 1 and 96 dpi that is about 793.7 pixels, and 0.5 % is tolerated.
        const double expectedWidth = preview.Zoom() * preview.logicalDpiX() / 25.4 * 210;  // A4 at its real size
        EXPECT_NEAR(preview.PageBox(0)->width(), expectedWidth, expectedWidth / 200) << row.Row;
    }
    // The two-page item switches to fit-page mode, and the second page box must be shown fully
    // inside the viewport.
    preview.ZoomBox()->activated(kZoomTwoPages);
    EXPECT_TRUE(preview.TwoPages());
    EXPECT_EQ(preview.ZoomMode(), kZoomPage);
    EXPECT_TRUE(preview.PageBox(1)->isVisible());
    EXPECT_LE(preview.PageBox(1)->geometry().right(), preview.PageArea()->viewport()->width());
}

TEST_F(ReportForms, ClickOnThePageZoomsInAndOut)
{
    TfrmPreview& preview = Preview(1);
    preview.resize(400, 300);  // half the page's real size is larger than that
    TPreviewPage* page = preview.PageBox(0);
    // A click near the bottom zooms to 50 % and scrolls the clicked point into view. The preview
    // then expects to zoom out, so the next click returns to fit-page.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() / 2, page->height() - 2));
    EXPECT_EQ(preview.ZoomMode(), kZoom50);
    EXPECT_FALSE(preview.ZoomingIn());
    EXPECT_GT(preview.PageArea()->verticalScrollBar()->value(), 0) << "the bottom of the page comes into view";
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(preview.ZoomMode(), kZoomPage);
    EXPECT_TRUE(preview.ZoomingIn());
}

TEST_F(ReportForms, ClosingThePreviewEndsTheRun)
{
    TfrmPreview& preview = Preview(2);
    // Counts how many times Closed is emitted.
    QSignalSpy closed(&preview, &TfrmPreview::Closed);
    preview.Button(B::Close)->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_FALSE(mReport->PreviewActive());
    // Closing the preview leaves the run marked aborted.
    EXPECT_TRUE(mReport->IsAborted());
}

// Answers the modal dialog that the next call opens.
template <typename Answer>
void AnswerModalDialog(Answer answer)
{
    // The zero-delay timer fires once the event loop runs, which is inside the modal dialog
    // started by the caller's next call. At that point activeModalWidget is the dialog. A failed
    // ASSERT here returns only from the lambda.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<TfrmSetPage*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST_F(ReportForms, PageSetupChangesValuesOnlyOnOk)
{
    const TPageSetupValues start{5, 6, 7, 8, true, true, false, false, false, false};
    // Runs once cancelling and once accepting from the same start values, so a cancel must leave
    // every checked field as it started.
    for (const bool ok : {false, true}) {
        TPageSetupValues values = start;
        AnswerModalDialog([ok](TfrmSetPage& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imposta pagina"));
            EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("cbNoFormFeed"))->isChecked());
            dialog.findChild<QSpinBox*>(QStringLiteral("seTopMargin"))->setValue(20);
            dialog.findChild<QSpinBox*>(QStringLiteral("seRightMargin"))->setValue(500);  // beyond 100 mm
            dialog.findChild<QCheckBox*>(QStringLiteral("cbNoFormFeed"))->setChecked(false);
            dialog.findChild<QCheckBox*>(QStringLiteral("cbFillReport"))->setChecked(true);
            dialog.findChild<QPushButton*>(QString::fromLatin1(ok ? "btnOk" : "btnCancel"))->click();
        });
        // The dialog is answered before this call returns. The right margin typed as 500 comes
        // back clamped to 100. Unchecking cbNoFormFeed turns FormFeed on, because the box states
        // the opposite of the field.
        const bool result = ExecutePageSetup(values, {false, 10, 10, 2100, 2970}, ChangeWord);
        EXPECT_EQ(result, ok);
        EXPECT_EQ(values.Top, ok ? 20 : 5) << ok;
        EXPECT_EQ(values.Right, ok ? 100 : 8) << ok;
        EXPECT_EQ(values.Bottom, 6) << ok;
        EXPECT_EQ(values.FormFeed, ok) << ok;
        EXPECT_EQ(values.FillReport, ok) << ok;
    }
}

TEST_F(ReportForms, PageSetupPictureFollowsTheMargins)
{
    // The paper values 2100 and 2970 stand for the 210 x 297 mm page that the assertions below
    // compute with.
    TfrmSetPage dialog({false, 10, 10, 2100, 2970});
    dialog.Load({});
    const std::array<int, 4> none = dialog.MarginLines();
    EXPECT_EQ(none[0], 0);
    EXPECT_EQ(none[2], 0);
    dialog.findChild<QSpinBox*>(QStringLiteral("seTopMargin"))->setValue(99);
    dialog.findChild<QSpinBox*>(QStringLiteral("seLeftMargin"))->setValue(105);  // 100: half of the width
    const std::array<int, 4> moved = dialog.MarginLines();
    // 99 of 297 mm is a third, so the top line sits near none[1] / 3. The left field clamps 105 to
    // 100, and 100 of 210 mm gives none[3] / 2.1. One pixel of rounding is allowed.
    EXPECT_NEAR(moved[0], none[1] / 3.0, 1) << "99 of 297 mm";
    EXPECT_NEAR(moved[2], none[3] / 2.1, 1) << "100 of 210 mm";
    EXPECT_EQ(moved[1], none[1]);
}

TEST_F(ReportForms, AbortFormTellsThePageAndTheTarget)
{
    // A job sent to a printer names the report and the printer. A job sent to a file names only
    // the file.
    const struct
    {
        const char* Row;
        QString FileName;
        const char* Text;
    } rows[] = {
        {"printer", QString(), "Stampa pagina 3 di Elenco coordinate su Ufficio in corso."},
        {"file", QStringLiteral("/tmp/x.pdf"), "Stampa pagina 3 su /tmp/x.pdf in corso."},
    };
    for (const auto& row : rows) {
        TfrmReportAbort form(ChangeWord);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Stampa in corso")) << row.Row;
        form.Show(row.FileName, QStringLiteral("Ufficio"), QStringLiteral("Elenco coordinate"));
        form.SetNumberPage(3);
        EXPECT_EQ(form.Text().toStdString(), row.Text) << row.Row;
        EXPECT_FALSE(form.IsAbort()) << row.Row;
        // close must not hide the form, and pressing Abort only raises the flag while the form
        // stays shown.
        form.close();
        EXPECT_TRUE(form.isVisible()) << row.Row << ": only the job closes it";
        form.AbortButton()->click();
        EXPECT_TRUE(form.IsAbort()) << row.Row;
        EXPECT_TRUE(form.isVisible()) << row.Row;
    }
}

// The preview of a coordinate table: a white page with the listing in black, within the window.
TEST_F(ReportForms, PreviewPaintsTheListingOnAWhitePage)
{
    // Forty points give the listing enough text and lines to count dark pixels.
    mContext.AddPoints(40);
    TTablePrintHooks hooks = mContext.PdfHooks();
    QImage picture;
    hooks.PreviewMade = [&](TfrmPreview& preview) {
        // Queued with the preview as context, so it runs from the event loop while the preview is
        // shown and is dropped if the preview goes first. It grabs the window at full-width zoom
        // and then closes the preview.
        QTimer::singleShot(0, &preview, [&] {
            preview.resize(1000, 900);
            preview.ZoomBox()->activated(kZoomWidth);
            picture = preview.grab().toImage();
            // The picture is saved to disk only when this variable is set, for looking at by hand.
            if (qEnvironmentVariableIsSet("PELMORA_SAVE_PICTURES"))
                picture.save(QStringLiteral("/tmp/preview-coordinates.png"));
            preview.close();
        });
    };
    PrintTable(kCoordinateTable, true, nullptr, hooks);
    ASSERT_FALSE(picture.isNull());
    int dark = 0;
    int white = 0;
    // Each pixel is classed by grey level: below 96 counts as dark, above 250 as white, and
    // anything between is ignored.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            dark += grey < 96 ? 1 : 0;
            white += grey > 250 ? 1 : 0;
        }
    EXPECT_GT(white, picture.width() * picture.height() / 3) << "a white page fills most of the window";
    EXPECT_GT(dark, 2000) << "the listing's texts and lines";
}

}  // namespace
}  // namespace pelmora::test
