#include "shell/PregeoLauncher.h"

#include "model/IniFile.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace pelmora {
namespace {

bool HasDriveLetter(const QString& path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

// A Windows path is not case sensitive: each part that does not exist as written is looked up in
// its folder whatever its letter case. Parts that are not found stay as written.
QString ResolveLetterCase(const QString& path)
{
    const bool endsWithSlash = path.endsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        QString next = resolved + part;
        if (!QFileInfo::exists(next)) {
            const QStringList matches = QDir(resolved.isEmpty() ? QStringLiteral(".") : resolved)
                                            .entryList({part}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
            if (!matches.isEmpty())
                next = resolved + matches.first();
        }
        resolved = next + QLatin1Char('/');
    }
    if (!endsWithSlash && resolved.size() > 1)
        resolved.chop(1);
    return resolved;
}

bool IsFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool IsWindowsProgram(const QString& file)
{
    return file.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

QStringList ExpandArguments(const QString& arguments, const QString& pregeoFile)
{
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
    if (ini.Load(iniFile) == TIniLoadResult::Loaded) {
        settings.Program = FromCodePage(ini.ReadString(kPregeoLauncherSection, "Program", ""));
        settings.Arguments = FromCodePage(ini.ReadString(kPregeoLauncherSection, "Arguments", ""));
    }
    settings.WinePrefix = QProcessEnvironment::systemEnvironment().value(QStringLiteral("WINEPREFIX"));
    return settings;
}

QString NativePregeoPath(const QString& pregeoPath, const QString& winePrefix)
{
    QString path = pregeoPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (HasDriveLetter(path)) {
        const QString prefix = winePrefix.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : winePrefix;
        const QString drive = path.left(2).toLower();
        QString rest = path.mid(2);
        if (!rest.startsWith(QLatin1Char('/')))
            rest.prepend(QLatin1Char('/'));
        path = prefix + QStringLiteral("/dosdevices/") + drive + rest;
    }
    return path.isEmpty() ? path : ResolveLetterCase(path);
}

QString FindPregeoProgram(const QString& pregeoPath, const QString& winePrefix)
{
    if (pregeoPath.trimmed().isEmpty())
        return {};
    // The program's name goes right after the preference's text, as the user wrote it.
    const QString inFolder = NativePregeoPath(pregeoPath + QLatin1String(kPregeoProgramName), winePrefix);
    if (IsFile(inFolder))
        return inFolder;
    QString itself = pregeoPath;
    while (itself.endsWith(QLatin1Char('\\')) || itself.endsWith(QLatin1Char('/')))
        itself.chop(1);
    const QString file = NativePregeoPath(itself, winePrefix);
    return IsFile(file) ? file : QString();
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
    if (!settings.Program.isEmpty()) {
        launch.Program = settings.Program;
    } else if (IsWindowsProgram(lookup.PregeoFile)) {
        launch.Program = QStandardPaths::findExecutable(QStringLiteral("wine"));
    } else if (QFileInfo(lookup.PregeoFile).isExecutable()) {
        launch.Program = lookup.PregeoFile;
    }
    if (launch.Program.isEmpty())
        return lookup;
    const bool runsItself = launch.Program == lookup.PregeoFile;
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
