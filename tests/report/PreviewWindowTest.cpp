// The preview on a real display, where the keyboard goes to the focused control and a dialog can
// hide behind the window that stays on top.

#include "PreviewFixture.h"

#include "report/PreviewForm.h"
#include "support/RealDisplay.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

namespace pelmora::test {
namespace {

using namespace report;
using B = TPreviewButton;

class PreviewWindowTest : public ::testing::Test
{
protected:
    // The preview of `pages` pages, made active as the window manager makes a new window active.
    TfrmPreview& OpenActive(int pages)
    {
        TfrmPreview& preview = mPreviews.Open(pages);
        preview.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));
        return preview;
    }

    // A click on a tool-bar button of the preview.
    static void ClickButton(TfrmPreview& preview, B button)
    {
        QWidget* face = nullptr;
        for (QToolBar* bar : preview.findChildren<QToolBar*>())
            face = face ? face : bar->widgetForAction(preview.Button(button));
        ASSERT_NE(face, nullptr);
        QTest::mouseClick(face, Qt::LeftButton);
    }

    TPreviewOfPages mPreviews;
};

// Without a printer Print asks for a PDF file: the save dialog belongs to the preview, stands over it
// and takes the input, so the program never seems frozen behind the preview that stays on top.
TEST_F(PreviewWindowTest, ThePrintDialogStandsOverThePreview)
{
    EnsureTestApplication();
    PELMORA_SKIP_WITHOUT_DISPLAY();
    TfrmPreview& preview = OpenActive(2);
    ASSERT_TRUE(preview.Button(B::Print)->isEnabled());
    bool seen = false;
    QTimer::singleShot(0, &preview, [&] {
        QPointer<QFileDialog> dialog;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return !dialog.isNull();
        })) << "no save dialog";
        if (!dialog)
            return;
        seen = true;
        EXPECT_EQ(dialog->parentWidget(), &preview);
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), preview.windowHandle())
            << "the window manager keeps it over the preview";
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.data())) << "it takes the input";
        dialog->reject();
    });
    ClickButton(preview, B::Print);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(preview.isVisible());
}

// As the preview opens, Home and End turn to the first and the last page as Page Up and Page Down turn
// the pages; once the user clicks into the zoom box, they move in the box.
TEST_F(PreviewWindowTest, HomeAndEndTurnThePagesUntilTheUserGoesToTheZoomBox)
{
    EnsureTestApplication();
    PELMORA_SKIP_WITHOUT_DISPLAY();
    TfrmPreview& preview = OpenActive(5);
    const auto press = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control has the keyboard";
        QTest::keyClick(focus, key);
    };
    const struct
    {
        Qt::Key Key;
        const char* Status;
    } keys[] = {
        {Qt::Key_End, "Pagina 5 di 5"},
        {Qt::Key_PageUp, "Pagina 4 di 5"},
        {Qt::Key_Home, "Pagina 1 di 5"},
        {Qt::Key_PageDown, "Pagina 2 di 5"},
    };
    for (const auto& row : keys) {
        press(row.Key);
        EXPECT_EQ(preview.StatusText().toStdString(), row.Status);
    }

    QLineEdit* zoom = preview.ZoomBox()->lineEdit();
    QTest::mouseClick(zoom, Qt::LeftButton);
    ASSERT_TRUE(zoom->hasFocus());
    zoom->setCursorPosition(0);
    press(Qt::Key_End);
    EXPECT_EQ(preview.StatusText().toStdString(), "Pagina 2 di 5") << "End stays in the zoom box";
    EXPECT_EQ(zoom->cursorPosition(), zoom->text().size());
}

}  // namespace
}  // namespace pelmora::test
