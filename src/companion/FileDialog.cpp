/*
 * Builds and runs the file dialogs of the companion's commands. Each type's label becomes a name
 * filter, and the dialog opens in the folder FileDialogStartFolder picks. When the user accepts,
 * the chosen filter is mapped back to its type by its position in the filter list, since the
 * filters are built in the same order as the types.
 */
#include "companion/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace movrel {
namespace {

// The dialog's entry of a type: its label, with the pattern added when the label does not show one.
QString FilterText(const TFileType& type)
{
    const QString label = QString::fromLatin1(type.Label);
    // A label like "Topcon GTS700//FC-6" has no parenthesis, so it becomes "Topcon GTS700//FC-6
    // (*.*)"; a label like "DXF files (*.DXF)" is used as it stands.
    return label.contains(QLatin1Char('(')) ? label
                                            : label + QStringLiteral(" (%1)").arg(QLatin1String(type.Pattern));
}

}  // namespace

QString FileDialogStartFolder(const QString& lastFolder)
{
    // A remembered folder that has since been removed or is now a file falls through to the
    // documents folder.
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return QFileInfo(lastFolder).absoluteFilePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool AskForFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                const std::vector<TFileType>& types, int initialType, QString& lastFolder, QString& path,
                int& chosenType)
{
    QStringList filters;
    QString initialFilter;
    for (const TFileType& type : types) {
        filters.append(FilterText(type));
        if (type.Index == initialType)
            initialFilter = filters.back();
    }
    QFileDialog dialog(parent, caption, FileDialogStartFolder(lastFolder));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (!initialFilter.isEmpty())
        dialog.selectNameFilter(initialFilter);
    // Returning here leaves path, lastFolder and chosenType untouched, because they are only
    // assigned below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front();
    lastFolder = QFileInfo(path).absolutePath();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (!types.empty())
        chosenType = types[std::size_t(std::max<qsizetype>(0, chosen))].Index;
    return true;
}

}  // namespace movrel
