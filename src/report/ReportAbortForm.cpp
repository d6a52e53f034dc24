/*
 * A stay-on-top progress dialog for a print job that shows the page being printed and the title
 * with the printer, or else the target file. Annulla, Escape and the close box only set the abort
 * flag and never close the dialog, so the job has to close it itself. Build it first, since
 * translation runs in the constructor. Then call Show, which composes the labels, and call
 * SetNumberPage for each page.
 */
#include "report/ReportAbortForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::report {
namespace {

constexpr int kMinimumWidth = 320;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TfrmReportAbort::TfrmReportAbort(TTranslateFormProc translate, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmReportAbort"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0001-Stampa in corso"));
    setMinimumWidth(kMinimumWidth);
    auto* layout = new QVBoxLayout(this);
    lbl1 = MakeLabel(this, "lbl1", QStringLiteral("#0002-Stampa pagina"));
    lblPageNumber = MakeLabel(this, "lblPageNumber", QString());
    lbl2 = MakeLabel(this, "lbl2", QStringLiteral("#0003-di"));
    lbl3 = MakeLabel(this, "lbl3", QStringLiteral("#0004-in corso."));
    btnAbort = new QPushButton(QStringLiteral("#0005-Annulla"), this);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    for (QLabel* label : {lbl1, lblPageNumber, lbl2, lbl3})
        layout->addWidget(label);
    layout->addWidget(btnAbort, 0, Qt::AlignHCenter);
    connect(btnAbort, &QPushButton::clicked, this, [this] { mAborted = true; });
    QWidget* form = this;
    if (translate)
        translate(form);
    // The translated texts of lbl2 and lbl3 are saved before ComposeLabels overwrites those
    // labels, so each compose starts from the pieces and not from its own output.
    mOfCaption = lbl2->text();
    mRunningCaption = lbl3->text();
}

void TfrmReportAbort::SetFileName(const QString& fileName)
{
    mFileName = fileName;
    mHasFileName = true;
}

void TfrmReportAbort::SetNumberPage(int page)
{
    lblPageNumber->setText(QString::number(page));
}

void TfrmReportAbort::Show(const QString& fileName, const QString& printerName, const QString& title)
{
    // An empty name keeps any file set earlier, because nothing ever clears mHasFileName.
    if (!fileName.isEmpty())
        SetFileName(fileName);
    ComposeLabels(printerName, title);
    show();
}

// "Stampa pagina N / di <title> / su <printer> in corso.", or "... / su <file> in corso." for a file.
void TfrmReportAbort::ComposeLabels(const QString& printerName, const QString& title)
{
    const QString on = QStringLiteral("su ");
    // With a file, the file name takes the printer's place and the "of title" label is hidden.
    if (mHasFileName) {
        lbl3->setText(on + mFileName + QLatin1Char(' ') + mRunningCaption);
        lbl2->hide();
        return;
    }
    lbl2->setText(mOfCaption + QLatin1Char(' ') + title);
    lbl3->setText(on + printerName + QLatin1Char(' ') + mRunningCaption);
}

QString TfrmReportAbort::Text() const
{
    QStringList parts;
    // Hidden and empty labels are skipped, so the text of a file job has no title part.
    for (const QLabel* label : {lbl1, lblPageNumber, lbl2, lbl3})
        if (!label->isHidden() && !label->text().isEmpty())
            parts << label->text();
    return parts.join(QLatin1Char(' '));
}

// Escape reaches reject, which here only marks the abort and leaves the dialog open.
void TfrmReportAbort::reject()
{
    mAborted = true;
}

// The job closes the dialog; the user's close box only aborts.
void TfrmReportAbort::closeEvent(QCloseEvent* event)
{
    mAborted = true;
    event->ignore();
}

}  // namespace pelmora::report
