/*
 * Tests the splash form TfrmPresentation. Its constructor takes a callback that makes the main
 * form and runs it while the splash is visible. It takes its title and captions from the message
 * texts of group 8510, and a timer hides it after DisplayMilliseconds. Closing only hides the
 * splash, so the test that owns it deletes it, and the splash must stay whole when its time runs
 * out inside the callback.
 */
#include "shell/Splash.h"

#include "model/AppContext.h"
#include "model/OvxFiles.h"
#include "support/TestMessages.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class SplashTest : public ::testing::Test
{
protected:
    // All tests in the suite share one application object.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    // A label that is absent gives "<missing>", so the failure shows in the comparison instead of
    // crashing on a null pointer.
    static QString Caption(QWidget* form, const char* name)
    {
        auto* label = form->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }

    // The fixture installs texts 1 to 3 of group 8510 for each test: the title and two captions.
    test::TInstalledMessages mMessages{{
        {8510, 1, QStringLiteral("Titolo"), QStringLiteral("t:1")},
        {8510, 2, QStringLiteral("per Linux"), QStringLiteral("t:2")},
        {8510, 3, QStringLiteral("Note legali in Informazioni"), QStringLiteral("t:3")},
    }};
};

TEST_F(SplashTest, TranslatesItsCaptionsAndMakesTheMainFormWhileShown)
{
    int mainFormsMade = 0;
    bool visibleWhenMainFormMade = false;
    // The callback runs inside the constructor, before splash is assigned, so it finds the splash
    // among the top-level windows by its object name.
    QPointer<TfrmPresentation> splash = new TfrmPresentation([&] {
        ++mainFormsMade;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmPresentation"))
                visibleWhenMainFormMade = window->isVisible();
    });

    EXPECT_EQ(mainFormsMade, 1);
    EXPECT_TRUE(visibleWhenMainFormMade);
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Titolo"));
    EXPECT_EQ(Caption(splash, "lblSysOp"), QStringLiteral("per Linux"));
    EXPECT_EQ(Caption(splash, "lblinfo"), QStringLiteral("Note legali in Informazioni"));
    EXPECT_EQ(splash->size(), QSize(400, 280));
    // Only the second background picture is expected to be shown.
    EXPECT_TRUE(splash->findChild<QLabel*>(QStringLiteral("imgBackgroundMV02"))->isVisible());
    EXPECT_FALSE(splash->findChild<QLabel*>(QStringLiteral("imgbground"))->isVisible());
    delete splash.data();
}

TEST_F(SplashTest, KeepsDesignCaptionsWithoutMessageFile)
{
    // With no message file, the caption keeps its design text, including its "#0002-" prefix.
    App().OvxFiles = nullptr;
    auto* splash = new TfrmPresentation({});
    EXPECT_EQ(Caption(splash, "lblSysOp"), QStringLiteral("#0002-per Windows 95/98/2000/NT/XP"));
    delete splash;
}

// Closing hides the splash; its owner destroys it.
TEST_F(SplashTest, ClosesAfterTwoSecondsAndStaysForItsOwner)
{
    TfrmPresentation splash({});
    auto* timer = splash.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), TfrmPresentation::DisplayMilliseconds);
    EXPECT_TRUE(timer->isActive());
    // Halfway through the interval, the splash must still be visible.
    QTest::qWait(TfrmPresentation::DisplayMilliseconds / 2);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 5000));
    // Deferred deletions are flushed so that, had closing scheduled one, the timer would already
    // be gone. Reading the timer then proves the splash survived.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(timer->isActive()) << "the splash object is still whole";
}

TEST_F(SplashTest, ClosesAtOnceOnAClickOnItsPicture)
{
    QPointer<TfrmPresentation> splash = new TfrmPresentation({});
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("imgBackgroundMV02")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(splash.isNull());
    EXPECT_FALSE(splash->isVisible());
    delete splash.data();
}

// A notice while the main form is built runs a loop of its own; the splash's time runs out inside
// it. The splash, still in its constructor, stays whole.
TEST_F(SplashTest, OutlivesItsTimeInsideTheMakingOfTheMainForm)
{
    bool mainFormMade = false;
    QPointer<TfrmPresentation> splash = new TfrmPresentation([&] {
        // Waiting past the display time runs an event loop inside the constructor, so the timer
        // fires before construction ends.
        QTest::qWait(TfrmPresentation::DisplayMilliseconds + 500);
        mainFormMade = true;
    });
    EXPECT_TRUE(mainFormMade);
    ASSERT_FALSE(splash.isNull());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Titolo"));
    delete splash.data();
}

}  // namespace
}  // namespace pelmora
