#pragma once

// Starting Pregeo, the cadastral survey program. Pregeo is a Windows program: the preference
// `PregeoPath` names its folder (or the program file itself) as the user wrote it, perhaps with a
// drive letter, and the program that starts it is a setting of its own (by default Wine). Nothing
// here needs a display; the main form starts what ResolvePregeoLaunch returns.

#include "exchange/PregeoFolder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora {

// The section of "settings.ini" that says how Pregeo is started:
//   [PregeoLauncher]
//   Program=/usr/bin/wine
//   Arguments="{pregeo}"
// `Arguments` is split as a command line is (quotes group blanks); "{pregeo}" stands for the Pregeo
// program file found. A missing Program means Wine from the search path for a ".exe", or the file
// itself when it is a program of this system.
inline constexpr char kPregeoLauncherSection[] = "PregeoLauncher";
inline constexpr char kPregeoFilePlaceholder[] = "{pregeo}";
inline constexpr char kPregeoProgramName[] = "Pregeo.exe";

struct TPregeoLauncherSettings
{
    QString Program;         // empty: the default above
    QString Arguments;       // empty: "{pregeo}"
    QString WinePrefix;      // the Wine prefix whose drives a drive letter names; empty: ~/.wine
};

// Reads the section from an INI file; a missing file or section gives the defaults. The Wine prefix
// comes from $WINEPREFIX.
TPregeoLauncherSettings ReadPregeoLauncherSettings(const QString& iniFile);

// Where the Pregeo program file may be, in the order looked at, on this machine (NativePregeoPath):
// "Pregeo.exe" (in any letter case) right after the preference's text, then, when the preference does
// not end with a delimiter, the preference itself (it may name the program file). None for an empty
// preference.
QStringList PregeoProgramCandidates(const QString& pregeoPath, const QString& winePrefix);

// The first candidate that is a file; empty when none is.
QString FindPregeoProgram(const QString& pregeoPath, const QString& winePrefix);

struct TPregeoLaunch
{
    QString Program;          // the program run, never through a shell
    QStringList Arguments;
    QString WorkingFolder;    // the folder of the Pregeo program file
};

struct TPregeoLookup
{
    QString PregeoFile;                  // empty: Pregeo was not found, nothing is to be done
    std::optional<TPregeoLaunch> Launch; // none: Pregeo is there but nothing can start it
};

TPregeoLookup ResolvePregeoLaunch(const QString& pregeoPath, const TPregeoLauncherSettings& settings);

// Starts the program detached from this one; false when it could not be started.
bool StartPregeoDetached(const TPregeoLaunch& launch);

}  // namespace pelmora
