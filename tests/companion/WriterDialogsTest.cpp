/*
 * Tests the dialogs that answer a writer's questions: the units dialogs, the DXF options with
 * offsets typed in the locale's number format, and the whole Convert path. DialogQuestions(doc)
 * gives a TWriterQuestions whose members show a dialog and return an optional answer, which is
 * empty on a cancel. AnswerShown queues a zero-delay timer before asking, so the callback runs
 * once the dialog's event loop is going, finds the shown dialog and acts in it. Accepted DXF
 * options are written to the document's settings file, where a reopened document finds them again.
 */
#include "companion/DxfOptionsDlg.h"
#include "companion/FileConversion.h"
#include "companion/WriterRegistry.h"
#include "companion/MovrelDoc.h"
#include "companion/UnitsDlg.h"
#include "companion/WriterDialogs.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "MovrelGuiFixtures.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>

#include <gtest/gtest.h>

#include <functional>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;
using TLabel = CDxfOptionsDlg::TLabel;

class WriterDialogsTest : public ::testing::Test
{
protected:
    // Runs once for the suite, before any widget is built.
    static void SetUpTestSuite() { pelmora::test::EnsureTestApplication(); }

    // Records the notices shown during a test; the refusal tests clear it per row and read it.
    pelmora::test::TRecordingNotifier mNotices;
};

// Answers a question while its dialog is shown; `user` acts in the dialog.
template <class TDialog, class TAnswer>
TAnswer AnswerShown(const std::function<TAnswer()>& ask, const std::function<void(TDialog&)>& user)
{
    // When ask shows a dialog, the zero-delay timer fires inside that dialog's event loop. The
    // user is captured by reference, and the callback runs while ask is still on the stack.
    QTimer::singleShot(0, [&user] {
        TDialog* dialog = test::FindShown<TDialog>();
        // ASSERT_NE leaves only this callback, so user is never run on a dialog that was not
        // found.
        ASSERT_NE(dialog, nullptr);
        user(*dialog);
        // If user left the dialog open, rejecting it ends the wait in ask with a cancel.
        if (dialog->isVisible())
            dialog->reject();
    });
    return ask();
}

TEST_F(WriterDialogsTest, UnitsDialogsStartOnTheirFirstButtonsAndHandOverTheChoice)
{
    TTempFolder folder;
    CMovrelDoc doc(folder.FilePath(QStringLiteral("Movrel.ini")), {});
    // The questions are built once and reused; each call shows a new dialog.
    const TWriterQuestions questions = DialogQuestions(doc);

    // Both groups start on button 0; choosing button 1 in each must come back as Length 1 and
    // Angle 1, so the answer carries button indexes.
    const auto gts = AnswerShown<CUnitsDlg, std::optional<TGts700Units>>(questions.Gts700Units, [](CUnitsDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select the used units"));
        EXPECT_TRUE(dialog.LengthButton(0)->isChecked());
        EXPECT_TRUE(dialog.AngleButton(0)->isChecked());
        EXPECT_EQ(dialog.AngleButton(1)->text(), QStringLiteral("Goniometric"));
        dialog.LengthButton(1)->setChecked(true);
        dialog.AngleButton(1)->setChecked(true);
        dialog.accept();
    });
    ASSERT_TRUE(gts.has_value());
    EXPECT_EQ(gts->Length, 1);
    EXPECT_EQ(gts->Angle, 1);

    // The GSI dialog starts on its first buttons again. Only the angle is changed, so the length
    // stays at index 0.
    const auto gsi = AnswerShown<CUnitsDlg, std::optional<TGsiUnits>>(questions.GsiUnits, [](CUnitsDlg& dialog) {
        EXPECT_TRUE(dialog.AngleButton(0)->isChecked()) << "the last choice is not kept";
        EXPECT_EQ(dialog.AngleButton(0)->text(), QStringLiteral("Goniometric"));
        EXPECT_EQ(dialog.AngleButton(3)->text(), QStringLiteral("6400 mil"));
        dialog.AngleButton(2)->setChecked(true);
        dialog.accept();
    });
    ASSERT_TRUE(gsi.has_value());
    EXPECT_EQ(gsi->Length, 0);
    EXPECT_EQ(gsi->Angle, 2);

    // A user who does nothing leaves the dialog open, AnswerShown rejects it, and the answer is
    // empty.
    const auto cancelled = AnswerShown<CUnitsDlg, std::optional<TGsiUnits>>(questions.GsiUnits, [](CUnitsDlg&) {});
    EXPECT_FALSE(cancelled.has_value());
}

// Offsets typed in the user's number format are stored and come back unchanged the next time.
TEST_F(WriterDialogsTest, DxfOptionsComeBackAsTypedAndAreStoredInTheSettings)
{
    // Under the comma locale, the fields show and read a comma as the decimal separator.
    pelmora::test::TScopedDefaultLocale comma(pelmora::test::kCommaLocale);
    TTempFolder folder;
    const QString iniPath = folder.FilePath(QStringLiteral("Movrel.ini"));
    CMovrelDoc doc(iniPath, {});
    const TWriterQuestions questions = DialogQuestions(doc);

    const auto typed = AnswerShown<CDxfOptionsDlg, std::optional<TDxfOutSettings>>(
        questions.DxfOptions, [](CDxfOptionsDlg& dialog) {
            EXPECT_EQ(dialog.OffsetXEdit(TLabel::kNumber)->text(), QStringLiteral("0"));
            EXPECT_EQ(dialog.TextSizeEdit(TLabel::kCode)->text(), QStringLiteral("2"));
            dialog.OffsetXEdit(TLabel::kNumber)->setText(QStringLiteral("0,5"));
            dialog.OffsetYEdit(TLabel::kNumber)->setText(QStringLiteral("-0.5"));  // a point is taken too
            // All fifteen decimals must come back exactly, both in the answer and in the field
            // when the dialog is shown again.
            dialog.OffsetXEdit(TLabel::kCode)->setText(QStringLiteral("1234,56789012345"));
            dialog.TextSizeEdit(TLabel::kHeight)->setText(QStringLiteral("5"));
            dialog.SameLayerBox()->setChecked(true);
            // OnOK is called rather than accept, so the dialog's own checks of the fields run.
            dialog.OnOK();
        });
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->NmbrX, 0.5);
    EXPECT_EQ(typed->NmbrY, -0.5);
    EXPECT_EQ(typed->CodeX, 1234.56789012345);
    EXPECT_EQ(typed->HeightTextSize, 5);
    EXPECT_EQ(typed->SameLayer, 1);
    // The zero-height box was not touched, so it keeps its default of 0.
    EXPECT_EQ(typed->ZeroHeight, 0);

    CMovrelSettings stored;
    ASSERT_TRUE(stored.Load(iniPath));
    EXPECT_EQ(stored.DxfOut, *typed);

    CMovrelDoc reopened(iniPath, {});
    const TWriterQuestions again = DialogQuestions(reopened);
    // The reopened document reads the stored options. "-0.5", typed with a point, is shown again
    // in the locale's form as "-0,5".
    AnswerShown<CDxfOptionsDlg, std::optional<TDxfOutSettings>>(again.DxfOptions, [](CDxfOptionsDlg& dialog) {
        EXPECT_EQ(dialog.OffsetXEdit(TLabel::kNumber)->text(), QStringLiteral("0,5"));
        EXPECT_EQ(dialog.OffsetYEdit(TLabel::kNumber)->text(), QStringLiteral("-0,5"));
        EXPECT_EQ(dialog.OffsetXEdit(TLabel::kCode)->text(), QStringLiteral("1234,56789012345"));
        EXPECT_EQ(dialog.TextSizeEdit(TLabel::kHeight)->text(), QStringLiteral("5"));
        EXPECT_TRUE(dialog.SameLayerBox()->isChecked());
    });
    // No field was refused, so no notice was shown.
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(WriterDialogsTest, DxfOptionsRefuseAFieldThatIsNoNumber)
{
    struct TRow
    {
        const char* Name;
        std::function<QLineEdit*(CDxfOptionsDlg&)> Field;
        const char* Text;
        const char* Message;
    };
    // Offsets ask for a number and text sizes for an integer, and each refusal names the kind it
    // wanted.
    const TRow rows[] = {
        {"offset with letters", [](CDxfOptionsDlg& d) { return d.OffsetYEdit(TLabel::kHeight); }, "1,2x",
         "Please enter a number."},
        {"empty offset", [](CDxfOptionsDlg& d) { return d.OffsetXEdit(TLabel::kCode); }, "", "Please enter a number."},
        {"empty text size", [](CDxfOptionsDlg& d) { return d.TextSizeEdit(TLabel::kNumber); }, "",
         "Please enter an integer."},
    };
    for (const TRow& row : rows) {
        mNotices.Clear();
        TDxfOutSettings stored;
        // CodeX is set before the dialog opens, so a refused OK can be seen to leave the stored
        // value at 7.
        stored.CodeX = 7;
        CDxfOptionsDlg dialog(stored);
        row.Field(dialog)->setText(QString::fromLatin1(row.Text));
        dialog.OnOK();
        // A refused OK keeps the dialog from being accepted and shows exactly one notice.
        EXPECT_NE(dialog.result(), QDialog::Accepted) << row.Name;
        ASSERT_EQ(mNotices.Notices().size(), 1u) << row.Name;
        EXPECT_EQ(mNotices.Notices().front().text, QString::fromLatin1(row.Message)) << row.Name;
        EXPECT_EQ(dialog.Options().CodeX, 7) << row.Name << ": nothing is taken from a refused dialog";
    }
    CDxfOptionsDlg dialog{TDxfOutSettings{}};
    int position = 0;
    QString letters = QStringLiteral("a");
    // The text-size field's validator refuses letters while they are typed, before OK is pressed.
    EXPECT_EQ(dialog.TextSizeEdit(TLabel::kCode)->validator()->validate(letters, position), QValidator::Invalid);
}

// An offset is a finite number typed without group separators: "1,500" is no 1500 where the comma
// separates groups (it put the labels 1.5 km off), "nan" and "inf" no offset (labels at X 0). A point is
// taken as the decimal separator in any locale.
TEST_F(WriterDialogsTest, DxfOffsetsRefuseGroupSeparatorsAndWhatIsNoFiniteNumber)
{
    const struct
    {
        const QLocale& Locale;
        const char* Text;
        std::optional<double> Taken;  // none: refused
    } rows[] = {
        {pelmora::test::kPointLocale, "1,500", std::nullopt},  {pelmora::test::kPointLocale, "1,500.5", std::nullopt},
        {pelmora::test::kPointLocale, "nan", std::nullopt},    {pelmora::test::kPointLocale, "inf", std::nullopt},
        {pelmora::test::kPointLocale, "-1e400", std::nullopt}, {pelmora::test::kPointLocale, "1.5", 1.5},
        {pelmora::test::kPointLocale, "-2", -2.0},             {pelmora::test::kCommaLocale, "1,500", 1.5},
        {pelmora::test::kCommaLocale, "1.500,5", std::nullopt}, {pelmora::test::kCommaLocale, "1.5", 1.5},
        {pelmora::test::kCommaLocale, "NaN", std::nullopt},    {pelmora::test::kCommaLocale, "-0,25", -0.25},
    };
    for (const auto& row : rows) {
        const std::string name = row.Locale.name().toStdString() + " \"" + row.Text + "\"";
        // The locale is set before the dialog is built, so both the field and OnOK read the text
        // under it.
        const pelmora::test::TScopedDefaultLocale locale(row.Locale);
        mNotices.Clear();
        CDxfOptionsDlg dialog{TDxfOutSettings{}};
        dialog.OffsetXEdit(TLabel::kNumber)->setText(QString::fromLatin1(row.Text));
        dialog.OnOK();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, row.Taken.has_value()) << name;
        if (row.Taken) {
            EXPECT_EQ(dialog.Options().NmbrX, *row.Taken) << name;
            EXPECT_TRUE(mNotices.Notices().empty()) << name;
        } else {
            // Exactly one notice, with a newline after it, for each refused row.
            EXPECT_EQ(mNotices.AllTexts(), "Please enter a number.\n") << name;
        }
    }
}

// The whole Convert road: the DXF options are asked after the reader is done, and a cancel leaves
// no file.
TEST_F(WriterDialogsTest, ConvertAsksTheDxfOptionsAndWritesTheDrawing)
{
    TTempFolder folder;
    CMovrelDoc doc(folder.FilePath(QStringLiteral("Movrel.ini")), {});
    CWriterRegistry writers;
    // The writers are registered with the document's dialogs, so the DXF writer asks for its
    // options through them.
    RegisterWriters(writers, DialogQuestions(doc));
    TConvertOptions options;
    options.Writers = &writers;
    const QString input = QStringLiteral(PELMORA_TEST_DATA_DIR "/companion/dc1z_header_station_two_points.dc1");
    for (const bool accept : {false, true}) {
        const QString output = folder.FilePath(accept ? QStringLiteral("accepted.dxf") : QStringLiteral("cancelled.dxf"));
        // Queued before ConvertFile; it finds the options dialog once it is shown, ticks zero
        // height, and then rejects on the first run and accepts on the second.
        QTimer::singleShot(0, [accept] {
            CDxfOptionsDlg* dialog = test::FindShown<CDxfOptionsDlg>();
            ASSERT_NE(dialog, nullptr);
            dialog->ZeroHeightBox()->setChecked(true);
            accept ? dialog->OnOK() : dialog->reject();
        });
        const TConvertResult result = ConvertFile(1, input, 6, output, options);
        // A rejected options dialog ends the conversion as WriteCancelled, with no output file.
        EXPECT_EQ(result.Status, accept ? TConvertStatus::Done : TConvertStatus::WriteCancelled);
        EXPECT_EQ(QFile::exists(output), accept);
    }
    // After the accepted run, the ticked zero height is kept in the document's settings.
    EXPECT_EQ(doc.Settings().DxfOut.ZeroHeight, 1);
    // The drawing holds a group code 0 line followed by POINT, each ended by CRLF.
    EXPECT_TRUE(folder.Read(QStringLiteral("accepted.dxf")).contains(" 0\r\nPOINT\r\n"));
}

}  // namespace
}  // namespace movrel
