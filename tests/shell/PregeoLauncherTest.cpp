/*
 * Tests how the Pregeo program is found and started. FindPregeoProgram maps a preference to the
 * program file: a folder ending in a delimiter, the file itself, or a Windows drive path looked up
 * under a Wine prefix. ResolvePregeoLaunch turns a preference and the launcher settings into a
 * lookup that holds the found file and, when it can be started, a launch. StartPregeoDetached runs
 * that launch. Each test builds its files in a temporary folder.
 */
#include "shell/PregeoLauncher.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// The parent folders are made first so nested paths can be written. A failed ASSERT here returns
// only from Touch, not from the calling test. The owner execute bit lets the file run as a script
// or be found as wine on the search path.
void Touch(const QString& path, const QByteArray& contents = {}, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// Where the preference points and what is found there.
TEST(PregeoLauncherTest, FindsTheProgramAsThePreferenceNamesIt)
{
    test::TTempFolder root;
    Touch(root.FilePath(QStringLiteral("pregeo/Pregeo.exe")));
    // The folder and extension differ in case from the preference "C:\Pregeo10\", and the
    // drive-letter row still expects this file.
    Touch(root.FilePath(QStringLiteral("wine/dosdevices/c:/PREGEO10/pregeo.EXE")));
    const QString prefix = root.FilePath(QStringLiteral("wine"));
    struct Row
    {
        const char* Name;
        QString Preference;
        QString Expected;
    };
    // A folder named without a trailing delimiter is expected to find nothing, unlike the same
    // folder with "/".
    const Row rows[] = {
        {"folder with delimiter", root.FilePath(QStringLiteral("pregeo/")), root.FilePath(QStringLiteral("pregeo/Pregeo.exe"))},
        {"the program file itself", root.FilePath(QStringLiteral("pregeo/Pregeo.exe")), root.FilePath(QStringLiteral("pregeo/Pregeo.exe"))},
        {"folder without delimiter", root.FilePath(QStringLiteral("pregeo")), QString()},
        {"drive letter in the Wine prefix", QStringLiteral("C:\\Pregeo10\\"), root.FilePath(QStringLiteral("wine/dosdevices/c:/PREGEO10/pregeo.EXE"))},
        {"missing folder", root.FilePath(QStringLiteral("none/")), QString()},
        {"empty", QString(), QString()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FindPregeoProgram(row.Preference, prefix), row.Expected) << row.Name;
}

TEST(PregeoLauncherTest, LaunchUsesTheSettingOrWine)
{
    test::TTempFolder root;
    const QString exe = root.FilePath(QStringLiteral("Pregeo.exe"));
    Touch(exe);
    TPregeoLauncherSettings settings;
    settings.Program = QStringLiteral("/usr/local/bin/emu");
    // The quoted "a b" must stay one argument, and {pregeo} is replaced by the found program path,
    // as the expectation below checks.
    settings.Arguments = QStringLiteral("\"a b\" {pregeo}");
    TPregeoLookup lookup = ResolvePregeoLaunch(root.Path() + QStringLiteral("/"), settings);
    ASSERT_TRUE(lookup.Launch);
    EXPECT_EQ(lookup.Launch->Program, settings.Program);
    EXPECT_EQ(lookup.Launch->Arguments, (QStringList{QStringLiteral("a b"), exe}));
    // Comparing QDir values lets the working folder match with or without a trailing delimiter.
    EXPECT_EQ(QDir(lookup.Launch->WorkingFolder), QDir(root.Path()));

    // Without a setting a Windows program needs Wine from the search path.
    test::TScopedEnv noPath("PATH", root.Path().toUtf8());
    // With no setting and no wine on the restricted PATH, the lookup still reports the file but
    // has no launch.
    lookup = ResolvePregeoLaunch(root.Path() + QStringLiteral("/"), {});
    EXPECT_EQ(lookup.PregeoFile, exe);
    EXPECT_FALSE(lookup.Launch);
    // An executable "wine" in the only PATH folder becomes the program, with the Pregeo file as
    // its sole argument.
    Touch(root.FilePath(QStringLiteral("wine")), "#!/bin/sh\n", true);
    lookup = ResolvePregeoLaunch(root.Path() + QStringLiteral("/"), {});
    ASSERT_TRUE(lookup.Launch);
    EXPECT_EQ(lookup.Launch->Program, root.FilePath(QStringLiteral("wine")));
    EXPECT_EQ(lookup.Launch->Arguments, QStringList{exe});
}

// The real start: a script stands for the starter and writes down its arguments and folder.
TEST(PregeoLauncherTest, StartsDetachedWithArgumentsInThePregeoFolder)
{
    test::TTempFolder root;
    // The space in the folder name checks that the path reaches the starter as one argument.
    const QString exe = root.FilePath(QStringLiteral("pregeo dir/Pregeo.exe"));
    Touch(exe);
    const QString record = root.FilePath(QStringLiteral("record.txt"));
    const QString script = root.FilePath(QStringLiteral("starter.sh"));
    // The script writes to a ".part" file and renames it, so the polling loop never reads a
    // half-written record.
    Touch(script, QStringLiteral("#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"%1.part\" && mv \"%1.part\" \"%1\"\n")
                      .arg(record).toUtf8(), true);
    TPregeoLauncherSettings settings;
    settings.Program = script;
    // "$HOME;x" is expected to arrive literally, with no shell expansion or splitting at the
    // semicolon.
    settings.Arguments = QStringLiteral("{pregeo} \"$HOME;x\"");
    // A backslash after the folder is accepted as a delimiter here, just as "/" is.
    const TPregeoLookup lookup = ResolvePregeoLaunch(QFileInfo(exe).absolutePath() + QStringLiteral("\\"), settings);
    ASSERT_TRUE(lookup.Launch);
    ASSERT_TRUE(StartPregeoDetached(*lookup.Launch));
    QElapsedTimer waited;
    waited.start();
    // The detached start returns before the script runs, so the test polls every 20 ms for up to
    // 10 s.
    while (!QFile::exists(record) && waited.elapsed() < 10000)
        QThread::msleep(20);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first recorded line is pwd, so the working folder must be the program's folder.
    EXPECT_EQ(lines, (QStringList{QFileInfo(exe).absolutePath(), exe, QStringLiteral("$HOME;x")}));

    // A starter that does not exist makes StartPregeoDetached report failure.
    settings.Program = root.FilePath(QStringLiteral("missing-starter"));
    EXPECT_FALSE(StartPregeoDetached(*ResolvePregeoLaunch(QFileInfo(exe).absolutePath() + QStringLiteral("/"), settings).Launch));
}

}  // namespace
}  // namespace pelmora
