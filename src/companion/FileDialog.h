#pragma once

// The file dialogs of Movrel's commands (Send, Receive and both ends of Convert). Each starts in the
// folder the user chose a file in last, else in the user's documents folder (never in whatever folder
// the program was started from), and remembers the folder of the file chosen.

#include "companion/FileTypes.h"

#include <QFileDialog>
#include <QString>

#include <vector>

namespace movrel {

// Where a file dialog opens: `lastFolder` while it is a folder, else the user's documents folder,
// else the home folder.
QString FileDialogStartFolder(const QString& lastFolder);

// Shows a file dialog on the types, starting in FileDialogStartFolder(lastFolder) on the type
// `initialType`. On OK gives the chosen path and the index of the chosen type and sets `lastFolder`
// to the path's folder; false (nothing changed) when the user cancels.
bool AskForFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                const std::vector<TFileType>& types, int initialType, QString& lastFolder, QString& path,
                int& chosenType);

}  // namespace movrel
