#include "exchange/wizards/ExportFileField.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace pelmora {

TExportFileField::TExportFileField(const char* editName, const char* buttonName, QString extension, QString filter,
                                   bool dialogAsks, QWidget* parent)
    : QWidget(parent), mExtension(std::move(extension)), mFilter(std::move(filter)), mDialogAsks(dialogAsks)
{
    mEdit = new QLineEdit(this);
    mEdit->setObjectName(QLatin1String(editName));
    mButton = new QToolButton(this);
    mButton->setObjectName(QLatin1String(buttonName));
    mButton->setText(QStringLiteral("..."));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mEdit, 1);
    layout->addWidget(mButton);
    connect(mEdit, &QLineEdit::textChanged, this, &TExportFileField::Changed);
    connect(mButton, &QToolButton::clicked, this, &TExportFileField::ChooseFile);
}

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
    const QString name = FileName();
    const QFileInfo file(name);
    return !name.isEmpty() && file.isAbsolute() && !file.completeBaseName().isEmpty() && !file.suffix().isEmpty()
           && file.absoluteDir().exists();
}

QString TExportFileField::StartFolder()
{
    const QString folder = App().CaddArea ? App().CaddArea->StartFolderPath() : QDir::homePath();
    return QDir::toNativeSeparators(QDir(folder).absolutePath() + QLatin1Char('/'));
}

void TExportFileField::ChooseFile()
{
    QFileDialog dialog(this, window()->windowTitle(), FileName(), mFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(mExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !mDialogAsks);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        mEdit->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

}  // namespace pelmora
