/*
 * Implements the main view: a background picture with Send, Receive and Convert tool buttons, and
 * the Convert command's sequence of questions. The constructor makes each action and button
 * through AddCommand, and every resize re-centres the buttons. OnConvert asks for the input file
 * and the reader's options, reads into a CSurveyData, then asks for the output file and writes it.
 * It stops at the first cancel or at a read that is not Done. Reading and writing both go through
 * RunStep, which picks where progress is reported and shows the outcome. Choices made on the way
 * are saved through the document right after each dialog.
 */
#include "companion/MovrelView.h"

#include "companion/TransferCommands.h"

#include "companion/ConvertProgressDlg.h"
#include "companion/CsvImportDlg.h"
#include "companion/FileDialog.h"
#include "companion/FileTypes.h"
#include "companion/MovrelArtwork.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelTexts.h"
#include "companion/WriterRegistry.h"
#include "platform/Notifier.h"
#include "platform/PlainMessageBox.h"

#include <QAction>
#include <QPainter>
#include <QToolButton>

#include <exception>
#include <optional>

namespace movrel {
namespace {

// The icon edge in pixels. A button's minimum width is derived from it: 64 + 36 = 100.
constexpr int kButtonPictureEdge = 64;
// The smallest size the view asks for, returned by minimumSizeHint.
constexpr int kMinimumWidth = 384;
constexpr int kMinimumHeight = 128;

// Copies each input file type's Type in the order InputFileTypes gives them, which is the order
// the open dialog lists them.
std::vector<TFileType> InputTypeList()
{
    std::vector<TFileType> types;
    for (const TInputFileType& type : InputFileTypes())
        types.push_back(type.Type);
    return types;
}

}  // namespace

// mWriters starts on the program's registry until SetWriters replaces it, and the background is
// painted once here.
CMovrelView::CMovrelView(CMovrelDoc& doc, QWidget* parent)
    : QWidget(parent), mDoc(doc), mWriters(&Writers()), mBackground(PaintBackground())
{
    mSend = AddCommand(texts::kSend, texts::kSendPrompt, TPicture::Send);
    mReceive = AddCommand(texts::kReceive, texts::kReceivePrompt, TPicture::Receive);
    mConvert = AddCommand(texts::kConvert, texts::kConvertPrompt, TPicture::Convert);
    connect(mSend, &QAction::triggered, this, &CMovrelView::OnSend);
    connect(mReceive, &QAction::triggered, this, &CMovrelView::OnReceive);
    connect(mConvert, &QAction::triggered, this, &CMovrelView::OnConvert);
    // Without a serial port on this machine there is nothing to send to or receive from.
    EnableTransferCommands(!mDoc.Ports().isEmpty());
    // Lays the buttons out against the view's current size; the first resizeEvent lays them out
    // again once the real size is known.
    LayoutButtons();
}

// The action has the view as its parent and the button is a child of the view, so Qt deletes both
// with the view. Buttons go into mButtons in creation order, which LayoutButtons follows from left
// to right.
QAction* CMovrelView::AddCommand(const char* text, const char* prompt, TPicture picture)
{
    auto* action = new QAction(CommandIcon(picture, kButtonPictureEdge), texts::Text(text), this);
    action->setStatusTip(texts::Text(prompt));
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(kButtonPictureEdge, kButtonPictureEdge));
    // The extra 36 pixels leave room for a caption wider than the icon.
    button->setMinimumWidth(kButtonPictureEdge + 36);
    // adjustSize gives the button its real width and height, which LayoutButtons reads before the
    // view is ever shown.
    button->adjustSize();
    mButtons.push_back(button);
    return action;
}

void CMovrelView::EnableTransferCommands(bool enabled)
{
    mSend->setEnabled(enabled);
    mReceive->setEnabled(enabled);
}

void CMovrelView::SetBackground(const QPixmap& background)
{
    mBackground = background;
    // update only schedules a repaint; paintEvent draws the new picture later.
    update();
}

QSize CMovrelView::sizeHint() const { return {kBackgroundWidth, kBackgroundHeight}; }
QSize CMovrelView::minimumSizeHint() const { return {kMinimumWidth, kMinimumHeight}; }

void CMovrelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With no picture, the view is filled with the palette's window colour.
    if (mBackground.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), mBackground, mBackground.rect());
}

void CMovrelView::resizeEvent(QResizeEvent*)
{
    LayoutButtons();
}

// The spare width is shared out in quarters: one before Send, one between each two buttons, one after.
void CMovrelView::LayoutButtons()
{
    int buttonsWidth = 0;
    for (const QToolButton* button : mButtons)
        buttonsWidth += button->width();
    // Example: a width of 800 and three 100-pixel buttons give (800 - 300) / 4 = 125, so the
    // buttons sit at x = 125, 350 and 575, with 125 pixels left on the right. If the view is
    // narrower than the buttons, quarter is negative and the first button starts left of the
    // view's edge.
    const int quarter = (width() - buttonsWidth) / 4;
    int x = quarter;
    for (QToolButton* button : mButtons) {
        // Centres each button vertically in the view.
        button->move(x, height() / 2 - button->height() / 2);
        x += button->width() + quarter;
    }
}

void CMovrelView::OnSend()
{
    RunSendCommand(this, mDoc.Settings());
    // The settings are saved after the command returns, whatever the command did.
    SaveSettings();
}

void CMovrelView::OnReceive()
{
    RunReceiveCommand(this, mDoc.Settings());
    SaveSettings();
}

void CMovrelView::OnConvert()
{
    // Any std::exception from the dialogs, the reading or the writing ends the command and is
    // shown as an error.
    try {
        const std::vector<TFileType> offered = mWriters->OfferedOutputTypes();
        // Checked first, so the user is not asked for an input file that could not be written
        // anywhere.
        if (offered.empty()) {
            pelmora::NotifyInformation(texts::Text(texts::kNoOutputFormat));
            return;
        }
        TConvertChoice choice;
        // Short-circuit order: the reader's options are asked only after an input file has been
        // chosen.
        if (!AskInputFile(choice) || !AskReaderOptions(choice))
            return;
        CSurveyData data;
        // RunStep has already shown a failed read, so only a Done read goes on to the save dialog.
        if (ReadChosen(choice, data).Status != TConvertStatus::Done || !AskOutputFile(choice, offered))
            return;
        // The result is not used here because RunStep has already shown it.
        WriteChosen(choice, data);
    } catch (const std::exception& error) {
        // what() is turned into a QString with the local 8-bit encoding.
        pelmora::NotifyError(QString::fromLocal8Bit(error.what()));
    }
}

bool CMovrelView::AskInputFile(TConvertChoice& choice)
{
    CMovrelSettings& settings = mDoc.Settings();
    if (!AskForFile(this, QFileDialog::AcceptOpen, texts::Text(texts::kConvertOpenCaption), InputTypeList(),
                    settings.DefaultFileTypeFrom, settings.LastFolder, choice.InputPath, choice.InputType))
        return false;
    // The type is remembered, and saved at once, only when the user accepts the open dialog.
    settings.DefaultFileTypeFrom = choice.InputType;
    SaveSettings();
    return true;
}

// The CSV reader needs its column layout, the DXF reader whether to exchange X and Y.
bool CMovrelView::AskReaderOptions(TConvertChoice& choice)
{
    // An input type that is not found, or one that is neither CSV nor DXF, needs no options;
    // choice then keeps its default options.
    const TInputFileType* type = FindInputFileType(choice.InputType);
    if (type && type->InputKind == kInputCsv) {
        CCsvImportDlg dialog(mDoc.Settings().CsvImport, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // choice takes the options for this run, while the settings keep what the dialog stores
        // for the next time.
        choice.Csv = dialog.Options();
        mDoc.Settings().CsvImport = dialog.Stored();
        SaveSettings();
    } else if (type && type->InputKind == kInputDxf) {
        const auto answer = pelmora::ShowPlainMessageBox(QMessageBox::Question, texts::Text(texts::kBoxCaption),
                                                         texts::Text(texts::kDxfInvertQuestion),
                                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return false;
        // Yes sets the swap of X and Y, and No clears it.
        choice.Dxf.InvertXY = answer == QMessageBox::Yes;
    }
    return true;
}

bool CMovrelView::AskOutputFile(TConvertChoice& choice, const std::vector<TFileType>& offered)
{
    CMovrelSettings& settings = mDoc.Settings();
    if (!AskForFile(this, QFileDialog::AcceptSave, texts::Text(texts::kConvertSaveCaption), offered,
                    settings.DefaultFileTypeTo, settings.LastFolder, choice.OutputPath, choice.OutputType))
        return false;
    settings.DefaultFileTypeTo = choice.OutputType;
    SaveSettings();
    return true;
}

TConvertResult CMovrelView::ConvertChosen(const TConvertChoice& choice)
{
    // The writer is checked before reading, so an output type without a writer costs no reading
    // and reports NoWriter.
    if (!mWriters->Has(choice.OutputType)) {
        TConvertResult result;
        result.Status = TConvertStatus::NoWriter;
        ShowOutcome(result);
        return result;
    }
    CSurveyData data;
    const TConvertResult read = ReadChosen(choice, data);
    // A read that is not Done is returned as it is and no writing is tried; otherwise the write's
    // result is returned.
    return read.Status == TConvertStatus::Done ? WriteChosen(choice, data) : read;
}

TConvertResult CMovrelView::ReadChosen(const TConvertChoice& choice, CSurveyData& data)
{
    return RunStep(choice, [&](const TConvertOptions& options) {
        return ReadConversionInput(choice.InputType, choice.InputPath, data, options);
    });
}

TConvertResult CMovrelView::WriteChosen(const TConvertChoice& choice, const CSurveyData& data)
{
    return RunStep(choice, [&](const TConvertOptions& options) {
        return WriteConversionOutput(data, choice.OutputType, choice.OutputPath, options);
    });
}

// The progress goes where the view was told, else to a dialog of the step's own.
TConvertResult CMovrelView::RunStep(const TConvertChoice& choice, const TConvertStep& step)
{
    // The options combine the choice's reader options with the view's writers and its progress
    // target.
    TConvertOptions options{choice.Csv, choice.Dxf, mWriters, mProgress};
    std::optional<CConvertProgressDlg> dialog;
    if (!mProgress) {
        // With no progress target set, the optional builds a dialog that lives only for this step,
        // and options point at it.
        options.Progress = &dialog.emplace(choice.InputPath, this);
        dialog->SetOutputPath(choice.OutputPath);
    }
    const TConvertResult result = step(options);
    // The progress dialog is destroyed before ShowOutcome, so it is closed before any message
    // appears.
    dialog.reset();
    ShowOutcome(result);
    return result;
}

void CMovrelView::ShowOutcome(const TConvertResult& result)
{
    // A NoWriter result gets the fixed message; any other result shows its own message as a
    // warning, and nothing is shown when that message is empty.
    if (result.Status == TConvertStatus::NoWriter)
        pelmora::NotifyInformation(texts::Text(texts::kNoOutputFormat));
    else if (!result.Message.isEmpty())
        pelmora::NotifyWarning(result.Message);
}

void CMovrelView::SaveSettings()
{
    QString error;
    // When saving fails, the document fills error and the view shows it as a warning; the command
    // itself carries on.
    if (!mDoc.SaveSettings(&error))
        pelmora::NotifyWarning(error);
}

}  // namespace movrel
