#pragma once

// The progress of a print job: "Stampa pagina N di <title> su <printer> in corso." with an Abort
// button. Shown without being modal while the job runs; the report component asks IsAbort between
// pages. Abort (or Escape) only marks the job: the dialog stays until the component closes it.

#include "model/FormTranslation.h"
#include "report/ReportHooks.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace pelmora::report {

class TfrmReportAbort final : public QDialog, public TReportProgress
{
    Q_OBJECT

public:
    static constexpr int Tag = 1197;

    explicit TfrmReportAbort(TTranslateFormProc translate, QWidget* parent = nullptr);

    // ---- TReportProgress ----
    void Show(const QString& fileName, const QString& printerName, const QString& title) override;
    void SetNumberPage(int page) override;
    bool IsAbort() const override { return mAborted; }

    void SetFileName(const QString& fileName);
    QString Text() const;  // the labels' texts joined by blanks, as the user reads them
    QPushButton* AbortButton() const { return btnAbort; }

public slots:
    void reject() override;  // Escape: the same as Abort

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ComposeLabels(const QString& printerName, const QString& title);

    bool mAborted = false;
    QString mFileName;
    bool mHasFileName = false;
    QString mOfCaption;       // lbl2's translated caption
    QString mRunningCaption;  // lbl3's translated caption
    QLabel* lbl1 = nullptr;
    QLabel* lblPageNumber = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lbl3 = nullptr;
    QPushButton* btnAbort = nullptr;
};

}  // namespace pelmora::report
