/*
 * Finds the Pregeo program file from the preference and works out the command that starts it.
 * ReadPregeoLauncherSettings supplies the INI overrides and the Wine prefix. ResolvePregeoLaunch
 * first asks FindPregeoProgram, which tries PregeoProgramCandidates in order and keeps the first
 * existing file; it then picks the program to run and expands the arguments. StartPregeoDetached
 * runs the result. A lookup with a file but no launch lets the caller tell "not found" apart from
 * "nothing can start it".
 */
#include "shell/PregeoLauncher.h"

#include "model/IniFile.h"
#include "platform/CodePage.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace pelmora {
namespace {

bool IsFile(const QString& path)
{
    const QFileInfo info(path);
    // A folder with the candidate's name is refused, so a preference naming a folder without a
    // trailing delimiter never matches as its own second candidate.
    return info.exists() && info.isFile();
}

bool IsWindowsProgram(const QString& file)
{
    return file.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

QStringList ExpandArguments(const QString& arguments, const QString& pregeoFile)
{
    // Splitting comes before the placeholder is replaced, so a Pregeo path with blanks stays one
    // argument: `"{pregeo}" /x` with "/home/u/Pregeo 10/Pregeo.exe" gives two arguments.
    QStringList list = QProcess::splitCommand(arguments);
    for (QString& argument : list)
        argument.replace(QLatin1String(kPregeoFilePlaceholder), pregeoFile);
    return list;
}

}  // namespace

TPregeoLauncherSettings ReadPregeoLauncherSettings(const QString& iniFile)
{
    TPregeoLauncherSettings settings;
    TIniFile ini;
    // Any other load result leaves Program and Arguments empty, which means the defaults.
    if (ini.Load(iniFile) == TIniLoadResult::Loaded) {
        settings.Program = FromCodePage(ini.ReadString(kPregeoLauncherSection, "Program", ""));
        settings.Arguments = FromCodePage(ini.ReadString(kPregeoLauncherSection, "Arguments", ""));
    }
    settings.WinePrefix = EnvironmentWinePrefix();
    return settings;
}

QStringList PregeoProgramCandidates(const QString& pregeoPath, const QString& winePrefix)
{
    // A blank preference gives no candidates, so ResolvePregeoLaunch reports Pregeo as not found.
    if (pregeoPath.trimmed().isEmpty())
        return {};
    // The program's name goes right after the preference's text, as the user wrote it; a preference
    // that ends with a delimiter names a folder, never the program itself.
    QStringList candidates{NativePregeoPath(pregeoPath + QLatin1String(kPregeoProgramName), winePrefix)};
    // Example: "C:\Pregeo\" gives one candidate, while "C:\Pregeo\Pregeo.exe" gives
    // "C:\Pregeo\Pregeo.exePregeo.exe" and then the preference itself.
    if (!pregeoPath.endsWith(QLatin1Char('\\')) && !pregeoPath.endsWith(QLatin1Char('/')))
        candidates << NativePregeoPath(pregeoPath, winePrefix);
    return candidates;
}

QString FindPregeoProgram(const QString& pregeoPath, const QString& winePrefix)
{
    for (const QString& candidate : PregeoProgramCandidates(pregeoPath, winePrefix))
        if (IsFile(candidate))
            return candidate;
    return {};
}

TPregeoLookup ResolvePregeoLaunch(const QString& pregeoPath, const TPregeoLauncherSettings& settings)
{
    TPregeoLookup lookup;
    lookup.PregeoFile = FindPregeoProgram(pregeoPath, settings.WinePrefix);
    if (lookup.PregeoFile.isEmpty())
        return lookup;

    const QString placeholder = QLatin1String(kPregeoFilePlaceholder);
    TPregeoLaunch launch;
    launch.WorkingFolder = QFileInfo(lookup.PregeoFile).absolutePath();
    // A Program from the INI wins even for a ".exe". Otherwise a ".exe" goes to wine found on the
    // search path, and any other file runs itself only if it is executable.
    if (!settings.Program.isEmpty()) {
        launch.Program = settings.Program;
    } else if (IsWindowsProgram(lookup.PregeoFile)) {
        launch.Program = QStandardPaths::findExecutable(QStringLiteral("wine"));
    } else if (QFileInfo(lookup.PregeoFile).isExecutable()) {
        launch.Program = lookup.PregeoFile;
    }
    // Wine missing from the search path, or a file that is not executable, leaves PregeoFile set
    // but Launch empty.
    if (launch.Program.isEmpty())
        return lookup;
    const bool runsItself = launch.Program == lookup.PregeoFile;
    // With empty Arguments, a file that runs itself gets no arguments, while wine gets the file:
    // the arguments become ["/path/Pregeo.exe"].
    const QString arguments = settings.Arguments.isEmpty() && !runsItself ? placeholder : settings.Arguments;
    launch.Arguments = ExpandArguments(arguments, lookup.PregeoFile);
    lookup.Launch = launch;
    return lookup;
}

bool StartPregeoDetached(const TPregeoLaunch& launch)
{
    return QProcess::startDetached(launch.Program, launch.Arguments, launch.WorkingFolder);
}

}  // namespace pelmora
