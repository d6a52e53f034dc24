// The program's message boxes show outside text as it was written: markup and links that an
// instrument, a Kermit peer or a file puts into a message are never read as rich text.

#include "platform/MessageBoxNotifier.h"
#include "platform/MessageBoxQuestion.h"
#include "support/ShownMessageBox.h"
#include "support/TestMessages.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::CaptureMessageBox;
using test::TShownMessageBox;

// Texts that Qt would take for rich text.
const QString kMarkedUpTexts[] = {
    QStringLiteral("Trasferimento Kermit non riuscito: <a href=\"file:///etc/passwd\">apri</a>"),
    QStringLiteral("Il palmare ha risposto \"<b>NO</b>\" invece di \"?\""),
    QStringLiteral("<html><body><h1>Errore</h1></body></html>"),
};

class PlainMessageBoxTest : public ::testing::Test
{
protected:
    // The application object is made once for the suite, before any message box is built.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }
};

TEST_F(PlainMessageBoxTest, NoticesShowTheirTextAsPlainText)
{
    struct TRow
    {
        TNoticeKind Kind;
        QMessageBox::Icon Icon;
    };
    // Each notice kind with the icon its box must carry; an error shows the critical icon.
    const TRow rows[] = {
        {TNoticeKind::Information, QMessageBox::Information},
        {TNoticeKind::Warning, QMessageBox::Warning},
        {TNoticeKind::Error, QMessageBox::Critical},
    };
    TMessageBoxNotifier notifier;
    for (const TRow& row : rows) {
        for (const QString& text : kMarkedUpTexts) {
            SCOPED_TRACE(text.toStdString());
            // The text must look like rich text to Qt, or a plain-text format would prove nothing.
            ASSERT_TRUE(Qt::mightBeRichText(text));
            const TShownMessageBox shown = CaptureMessageBox([&] { notifier.Notify(row.Kind, text); });
            ASSERT_TRUE(shown.Shown);
            EXPECT_EQ(shown.Icon, row.Icon);
            // The caption stays the same whatever the notice kind.
            EXPECT_EQ(shown.Caption, QStringLiteral("Pelmora"));
            EXPECT_EQ(shown.Format, Qt::PlainText);
            EXPECT_EQ(shown.Text, text);
        }
    }
}

TEST_F(PlainMessageBoxTest, QuestionsShowTheirTextAsPlainTextAndTakeTheAnswer)
{
    TMessageBoxQuestion question;
    const QString text = QStringLiteral("Cancellare il lavoro <a href=\"x\">ALFA</a> dallo strumento?");
    // Each pair is the button the captured box is answered with and the result AskYesNo must
    // return for it.
    for (const auto& [answer, yes] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
        // Starting from the opposite of the expected answer makes a value left unassigned fail the
        // check.
        bool answeredYes = !yes;
        const TShownMessageBox shown = CaptureMessageBox(
            [&] { answeredYes = question.AskYesNo(QStringLiteral("Conferma"), text); }, answer);
        ASSERT_TRUE(shown.Shown);
        EXPECT_EQ(shown.Icon, QMessageBox::Warning);
        // A question's caption is its first argument, and its icon is a warning whatever the
        // answer.
        EXPECT_EQ(shown.Caption, QStringLiteral("Conferma"));
        EXPECT_EQ(shown.Format, Qt::PlainText);
        EXPECT_EQ(shown.Text, text);
        EXPECT_EQ(answeredYes, yes);
    }
}

}  // namespace
}  // namespace pelmora
