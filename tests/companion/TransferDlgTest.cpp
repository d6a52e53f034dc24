// The progress dialogs of Send and Receive with the program's own message boxes: a transfer that ends
// while "Really quit sending?" (or "Really abort receiving?") is up.

#include "companion/MovrelServices.h"
#include "companion/TransferDlg.h"
#include "MovrelGuiFixtures.h"
#include "support/ShownMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movrel {
namespace {

using namespace std::chrono_literals;

// A box the user saw, and whether the question was still up beside it.
struct TSeenBox
{
    std::string Text;
    bool QuestionStillUp = false;

    bool operator==(const TSeenBox&) const = default;
};

void PrintTo(const TSeenBox& box, std::ostream* out)
{
    *out << '"' << box.Text << '"' << (box.QuestionStillUp ? " over the question" : "");
}

struct TEndRow
{
    const char* Name;
    TTransferDirection Direction;
    int Code;  // the status that ends the transfer while the question is up
    const char* Box;
    int Result;
};

// The user asks to stop; before the question is answered the transfer ends on its own. The question
// goes away, then the box of the ending shows (not over a question that no longer means anything),
// and the dialog ends as the ending says. A question that stays is answered No by the test after a
// while, so a fault shows as a failure rather than a hang.
TEST(TransferDlgTest, ATransferThatEndsWhileTheQuestionIsUpClosesTheQuestionAndSaysHowItEnded)
{
    pelmora::test::EnsureTestApplication();
    const TEndRow rows[] = {
        {"send, the go-ahead limit", TTransferDirection::Send, kStatusHandshakeFailed,
         "Communication Failure: Time Out.", QDialog::Rejected},
        {"send, no reply to a line", TTransferDirection::Send, kStatusReplyTimeOut,
         "Communication Failure: Time Out.", QDialog::Rejected},
        {"send, the station cancels", TTransferDirection::Send, kStatusAborted,
         "Communication was aborted by device", QDialog::Rejected},
        {"send, the last line went", TTransferDirection::Send, kStatusEnded, "Communication ended succesfully.",
         QDialog::Accepted},
        {"receive, no line", TTransferDirection::Receive, kStatusReceiveTimeOut, "Communication Failure: Time Out.",
         QDialog::Rejected},
        {"receive, the line broke", TTransferDirection::Receive, kStatusLineFailed, "Communication Failure.",
         QDialog::Rejected},
    };
    for (const TEndRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const CMovrelServices services;
        const bool sending = row.Direction == TTransferDirection::Send;
        const QString question = QString::fromLatin1(sending ? "Really quit sending?" : "Really abort receiving?");
        const std::unique_ptr<CTransferDlg> dialog = sending ? std::unique_ptr<CTransferDlg>(new CSendDlg)
                                                             : std::unique_ptr<CTransferDlg>(new CReceiveDlg);
        const TStatusPost post = dialog->StatusPost();

        std::vector<TSeenBox> seen;
        QPointer<QMessageBox> questionBox;  // the box lives on the stack of the call that shows it
        std::optional<std::chrono::steady_clock::time_point> ended;
        bool questionLeftUp = false;
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (pelmora::test::MessageBoxText(*box) == question) {
                if (!ended) {  // the transfer ends while the user reads the question
                    questionBox = box;
                    seen.push_back({question.toStdString(), false});
                    ended = std::chrono::steady_clock::now();
                    post({row.Code, 0, {}});
                } else if (std::chrono::steady_clock::now() - *ended > 3s) {
                    questionLeftUp = true;
                    box->button(QMessageBox::No)->click();
                }
                return;
            }
            const bool questionUp = questionBox && questionBox->isVisible();
            seen.push_back({pelmora::test::MessageBoxText(*box).toStdString(), questionUp});
            box->button(QMessageBox::Ok)->click();
        });
        user.start();
        QTimer::singleShot(0, dialog.get(), [&] { dialog->AbortButton()->click(); });
        const int result = dialog->exec();
        user.stop();

        EXPECT_FALSE(questionLeftUp) << "the question stayed up after the transfer had ended";
        const std::vector<TSeenBox> expected{{question.toStdString(), false}, {row.Box, false}};
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(result, row.Result);
        EXPECT_EQ(dialog->HandledCodes(), std::vector<int>{row.Code});
    }
}

}  // namespace
}  // namespace movrel
