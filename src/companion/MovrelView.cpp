#include "companion/MovrelView.h"

#include "companion/TransferCommands.h"

#include "companion/ConvertProgressDlg.h"
#include "companion/CsvImportDlg.h"
#include "companion/FileTypes.h"
#include "companion/MovrelArtwork.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelTexts.h"
#include "companion/WriterRegistry.h"
#include "platform/Notifier.h"
#include "platform/PlainMessageBox.h"

#include <QAction>
#include <QFileDialog>
#include <QPainter>
#include <QToolButton>

#include <exception>
#include <optional>

namespace movrel {
namespace {

constexpr int kButtonPictureEdge = 64;
constexpr int kMinimumWidth = 384;
constexpr int kMinimumHeight = 128;

// The dialog's entry of a type: its label, with the pattern added when the label does not show one.
QString FilterText(const TFileType& type)
{
    const QString label = QString::fromLatin1(type.Label);
    return label.contains(QLatin1Char('(')) ? label
                                            : label + QStringLiteral(" (%1)").arg(QLatin1String(type.Pattern));
}

// Shows a file dialog on the types; on OK gives the chosen path and the index of the chosen type.
bool RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const char* caption,
                   const std::vector<TFileType>& types, int initialType, QString& path, int& chosenType)
{
    QStringList filters;
    QString initialFilter;
    for (const TFileType& type : types) {
        filters.append(FilterText(type));
        if (type.Index == initialType)
            initialFilter = filters.back();
    }
    QFileDialog dialog(parent, texts::Text(caption));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (!initialFilter.isEmpty())
        dialog.selectNameFilter(initialFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    chosenType = types[std::size_t(std::max<qsizetype>(0, chosen))].Index;
    return true;
}

std::vector<TFileType> InputTypeList()
{
    std::vector<TFileType> types;
    for (const TInputFileType& type : InputFileTypes())
        types.push_back(type.Type);
    return types;
}

}  // namespace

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
    LayoutButtons();
}

QAction* CMovrelView::AddCommand(const char* text, const char* prompt, TPicture picture)
{
    auto* action = new QAction(CommandIcon(picture, kButtonPictureEdge), texts::Text(text), this);
    action->setStatusTip(texts::Text(prompt));
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(kButtonPictureEdge, kButtonPictureEdge));
    button->setMinimumWidth(kButtonPictureEdge + 36);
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
    update();
}

QSize CMovrelView::sizeHint() const { return {kBackgroundWidth, kBackgroundHeight}; }
QSize CMovrelView::minimumSizeHint() const { return {kMinimumWidth, kMinimumHeight}; }

void CMovrelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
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
    const int quarter = (width() - buttonsWidth) / 4;
    int x = quarter;
    for (QToolButton* button : mButtons) {
        button->move(x, height() / 2 - button->height() / 2);
        x += button->width() + quarter;
    }
}

void CMovrelView::OnSend()
{
    RunSendCommand(this, mDoc.Settings());
    SaveSettings();
}

void CMovrelView::OnReceive()
{
    RunReceiveCommand(this, mDoc.Settings());
    SaveSettings();
}

void CMovrelView::OnConvert()
{
    try {
        const std::vector<TFileType> offered = mWriters->OfferedOutputTypes();
        if (offered.empty()) {
            pelmora::NotifyInformation(texts::Text(texts::kNoOutputFormat));
            return;
        }
        TConvertChoice choice;
        if (!AskInputFile(choice) || !AskReaderOptions(choice))
            return;
        CSurveyData data;
        if (ReadChosen(choice, data).Status != TConvertStatus::Done || !AskOutputFile(choice, offered))
            return;
        WriteChosen(choice, data);
    } catch (const std::exception& error) {
        pelmora::NotifyError(QString::fromLocal8Bit(error.what()));
    }
}

bool CMovrelView::AskInputFile(TConvertChoice& choice)
{
    if (!RunFileDialog(this, QFileDialog::AcceptOpen, texts::kConvertOpenCaption, InputTypeList(),
                       mDoc.Settings().DefaultFileTypeFrom, choice.InputPath, choice.InputType))
        return false;
    mDoc.Settings().DefaultFileTypeFrom = choice.InputType;
    SaveSettings();
    return true;
}

// The CSV reader needs its column layout, the DXF reader whether to exchange X and Y.
bool CMovrelView::AskReaderOptions(TConvertChoice& choice)
{
    const TInputFileType* type = FindInputFileType(choice.InputType);
    if (type && type->InputKind == kInputCsv) {
        CCsvImportDlg dialog(mDoc.Settings().CsvImport, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        choice.Csv = dialog.Options();
        mDoc.Settings().CsvImport = dialog.Stored();
        SaveSettings();
    } else if (type && type->InputKind == kInputDxf) {
        const auto answer = pelmora::ShowPlainMessageBox(QMessageBox::Question, texts::Text(texts::kBoxCaption),
                                                         texts::Text(texts::kDxfInvertQuestion),
                                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return false;
        choice.Dxf.InvertXY = answer == QMessageBox::Yes;
    }
    return true;
}

bool CMovrelView::AskOutputFile(TConvertChoice& choice, const std::vector<TFileType>& offered)
{
    if (!RunFileDialog(this, QFileDialog::AcceptSave, texts::kConvertSaveCaption, offered,
                       mDoc.Settings().DefaultFileTypeTo, choice.OutputPath, choice.OutputType))
        return false;
    mDoc.Settings().DefaultFileTypeTo = choice.OutputType;
    SaveSettings();
    return true;
}

TConvertResult CMovrelView::ConvertChosen(const TConvertChoice& choice)
{
    if (!mWriters->Has(choice.OutputType)) {
        TConvertResult result;
        result.Status = TConvertStatus::NoWriter;
        ShowOutcome(result);
        return result;
    }
    CSurveyData data;
    const TConvertResult read = ReadChosen(choice, data);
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
    TConvertOptions options{choice.Csv, choice.Dxf, mWriters, mProgress};
    std::optional<CConvertProgressDlg> dialog;
    if (!mProgress) {
        options.Progress = &dialog.emplace(choice.InputPath, this);
        dialog->SetOutputPath(choice.OutputPath);
    }
    const TConvertResult result = step(options);
    dialog.reset();
    ShowOutcome(result);
    return result;
}

void CMovrelView::ShowOutcome(const TConvertResult& result)
{
    if (result.Status == TConvertStatus::NoWriter)
        pelmora::NotifyInformation(texts::Text(texts::kNoOutputFormat));
    else if (!result.Message.isEmpty())
        pelmora::NotifyWarning(result.Message);
}

void CMovrelView::SaveSettings()
{
    QString error;
    if (!mDoc.SaveSettings(&error))
        pelmora::NotifyWarning(error);
}

}  // namespace movrel
