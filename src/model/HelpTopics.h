#pragma once

// The program's help: HTML pages in the folder "help" of the program folder, opened by topic.

#include <QString>

class QUrl;
class QWidget;

namespace pelmora {

struct THelpOpenFailure;

inline constexpr char kHelpFolderName[] = "help";
inline constexpr int kHelpDisplayTopic = 0;  // the one command of CallHtmlHelp: show a topic

// The application's help folder, set by the program at start; empty (the default) means no help.
void SetHelpFolder(const QString& folder);
QString HelpFolder();

// The page that a topic names inside a help folder, as a local file URL. A topic is a relative path
// such as "Reg/Configurazione_del_registratore.htm", optionally followed by "#place"; "\" counts as "/".
// A topic that could leave the folder is refused with an empty URL: an empty or absolute path, a drive
// or scheme (":"), a ".." part, or control characters anywhere.
QUrl HelpTopicUrl(const QString& helpFolder, const QString& topic);

// Shows topic `data` of the help in `helpFolder` with the installed help viewer. Returns whether a viewer
// showed it: false without a viewer, for another command, for a refused topic and for a missing page,
// in which cases nothing is opened.
bool CallHtmlHelp(QWidget* window, const QString& helpFolder, int command, const QString& data);

// Opens a topic of the application's help. A page that is missing or that no program of the system
// can show is reported through the notifier; without a viewer or a help folder nothing happens.
void ShowHelpTopic(QWidget* window, const QString& topic);

// Tells the user, through the notifier, why the desktop could not show a help page and what to
// install; the program hands it to its desktop help viewer.
void ReportHelpOpenFailure(const THelpOpenFailure& failure);

}  // namespace pelmora
