/*
 * Provides the file-name field of the export pages: a line edit, a "..." button that opens a save
 * dialog, and a label under them that shows the first problem ExportFileNameProblem finds. Each
 * text change updates the label and emits Changed. Complete uses the same check, so the label and
 * the Next button always agree.
 */
#include "exchange/wizards/ExportFileField.h"

#include "exchange/ExportFileTexts.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace pelmora {

// The checks run in order, and the first failure is returned: empty, not absolute, no base name or
// no extension, then a missing folder. The start folder, which ends in a separator, has no base
// name, so it shows a problem until a name is typed.
QString ExportFileNameProblem(const QString& fileName)
{
    const QString name = fileName.trimmed();
    const QFileInfo file(name);
    if (name.isEmpty())
        return ExportFileText(kTextFileNameMissing);
    if (!file.isAbsolute())
        return ExportFileText(kTextFileNameNotFull);
    if (file.completeBaseName().isEmpty() || file.suffix().isEmpty())
        return ExportFileText(kTextFileNameWithoutExtension);
    if (!file.absoluteDir().exists())
        return ExportFileText(kTextFileFolderMissing).arg(QDir::toNativeSeparators(file.absolutePath()));
    return {};
}

TExportFileField::TExportFileField(const char* editName, const char* buttonName, QString extension, QString filter,
                                   QWidget* parent)
    : QWidget(parent), mExtension(std::move(extension)), mFilter(std::move(filter))
{
    mEdit = new QLineEdit(this);
    mEdit->setObjectName(QLatin1String(editName));
    mButton = new QToolButton(this);
    mButton->setObjectName(QLatin1String(buttonName));
    mButton->setText(QStringLiteral("..."));
    // Focus given to the field goes straight to the edit.
    setFocusProxy(mEdit);
    mProblem = new QLabel(this);
    mProblem->setObjectName(QLatin1String(editName) + QStringLiteral("Problem"));
    mProblem->setWordWrap(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mEdit, 0, 0);
    layout->addWidget(mButton, 0, 1);
    layout->addWidget(mProblem, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    connect(mEdit, &QLineEdit::textChanged, this, &TExportFileField::ShowProblem);
    connect(mEdit, &QLineEdit::textChanged, this, &TExportFileField::Changed);
    connect(mButton, &QToolButton::clicked, this, &TExportFileField::ChooseFile);
    // Shows the problem for the starting empty text at once, before any edit.
    ShowProblem();
}

// The current name is not checked again here; the new extension only affects the next dialog.
void TExportFileField::SetFilter(QString extension, QString filter)
{
    mExtension = std::move(extension);
    mFilter = std::move(filter);
}

QString TExportFileField::FileName() const
{
    return mEdit->text().trimmed();
}

void TExportFileField::SetFileName(const QString& fileName)
{
    mEdit->setText(fileName);
}

bool TExportFileField::Complete() const
{
    return ExportFileNameProblem(FileName()).isEmpty();
}

void TExportFileField::ShowProblem()
{
    const QString problem = ExportFileNameProblem(FileName());
    mProblem->setText(problem);
    mProblem->setVisible(!problem.isEmpty());
}

QString TExportFileField::StartFolder()
{
    // The start folder comes from CaddArea when it is present, else from the home folder. A
    // trailing separator is added so the user can type the name straight after it.
    const QString folder = App().CaddArea ? App().CaddArea->StartFolderPath() : QDir::homePath();
    return QDir::toNativeSeparators(QDir(folder).absolutePath() + QLatin1Char('/'));
}

void TExportFileField::ChooseFile()
{
    // The dialog opens at the current name. Because the dialog itself asks nothing about
    // overwriting, the chosen file is only taken over into the edit, with native separators, and
    // only when the user accepts.
    QFileDialog dialog(this, window()->windowTitle(), FileName(), mFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(mExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        mEdit->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

}  // namespace pelmora
