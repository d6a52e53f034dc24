/*
 * Runs the program's start-up in-process through RunMainBlock and checks what it leaves: the exit
 * code, whether the main window appeared, the settings file in the data folder, and the App()
 * globals, which are null again after each run. The executable path points into a program folder
 * where Pelmora.OVS may be copied, and PELMORA_DATA_DIR names a separate data folder. Start-up
 * notices go to a notifier the test passes in, and TCapturedStandardError collects what is
 * printed. A damaged message file stops before any window, while damaged data files only produce a
 * notice.
 */
#include "shell/MainBlock.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/OvxFiles.h"
#include "platform/Notifier.h"
#include "shell/DllManager.h"
#include "shell/Splash.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace pelmora {
namespace {

// The program is run in-process from a folder of its own, with its data folder in another.
class MainBlockTest : public ::testing::Test
{
protected:
    // Builds the options and starts the program. argv is static because Qt's application object
    // keeps using the argv it is given. The callback runs once the main window is shown; each test
    // checks the running program there and then ends it, by closing the window or by a signal.
    int Run(const std::function<void(QMainWindow&)>& onShown, TNotifier* notifier = nullptr)
    {
        static char name[] = "Pelmora";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        TMainBlockOptions options;
        // Only this path is used: the folder holds no executable, and the message file is looked
        // for beside it.
        options.ExecutableFile = mProgramFolder.FilePath(QStringLiteral("Pelmora"));
        options.OnMainWindowShown = onShown;
        options.Notifier = notifier;
        return RunMainBlock(argc, argv, options);
    }

    void InstallMessageFile()
    {
        // Without this copy the start ends with kExitNoMessageFile, as the first test shows.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS"),
                                mProgramFolder.FilePath(QStringLiteral("Pelmora.OVS"))));
    }

    QString CfgFile() const { return mDataFolder.FilePath(QStringLiteral("Pelmora.CFG")); }

    test::TTempFolder mProgramFolder;
    test::TTempFolder mDataFolder;
    // Declared after mDataFolder so its path exists when the variable is set for the fixture's
    // lifetime.
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mDataFolder.Path().toUtf8()};
};

TEST_F(MainBlockTest, EndsWithoutMessageFileAndWritesNoSettings)
{
    bool windowShown = false;
    EXPECT_EQ(Run([&](QMainWindow&) { windowShown = true; }), kExitNoMessageFile);
    // After the stop the global context holds no settings area, no message file and no library
    // manager.
    EXPECT_FALSE(windowShown);
    EXPECT_FALSE(QFile::exists(CfgFile()));
    EXPECT_EQ(App().CaddArea, nullptr);
    EXPECT_EQ(App().OvxFiles, nullptr);
    EXPECT_EQ(App().DllManager, nullptr);
}

TEST_F(MainBlockTest, StartsOnDefaultsAndWritesSettingsAtClose)
{
    InstallMessageFile();
    // Starts true, so a callback that never runs also fails the check after the run.
    bool settingsWrittenWhileRunning = true;
    const int result = Run([&](QMainWindow& window) {
        // Settings are written only at close, so the file must not exist yet while the window is
        // up.
        settingsWrittenWhileRunning = QFile::exists(CfgFile());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(App().CaddArea->RecorderArray[kActiveRecorder].RecorderId, 56);
        EXPECT_NE(App().Coord, nullptr);
        EXPECT_NE(App().FieldBook, nullptr);
        EXPECT_NE(App().Codes, nullptr);
        EXPECT_NE(App().ProgPref, nullptr);
        window.close();
    });
    EXPECT_EQ(result, kExitNormal);
    EXPECT_FALSE(settingsWrittenWhileRunning);
    ASSERT_TRUE(QFile::exists(CfgFile()));
    EXPECT_TRUE(QFile::exists(mDataFolder.FilePath(QStringLiteral("Codici.txt"))));
    EXPECT_TRUE(QFile::exists(mDataFolder.FilePath(QStringLiteral("settings.ini"))));
    // Closing tears down the global objects, so the next test starts from nothing.
    EXPECT_EQ(App().CaddArea, nullptr);
    EXPECT_EQ(App().Coord, nullptr);
    EXPECT_EQ(App().ProgPref, nullptr);

    // A fresh TCaddArea reads the file back to prove the default recorder values were written at
    // close.
    TCaddArea stored(mProgramFolder.FilePath(QStringLiteral("Pelmora")));
    EXPECT_EQ(stored.LoadCfg(), TCfgLoadResult::Loaded);
    EXPECT_EQ(stored.RecorderArray[kActiveRecorder].RecorderId, 56);
    EXPECT_EQ(stored.RecorderArray[kActiveRecorder].FormatId, 59);
    EXPECT_EQ(stored.RecorderArray[kActiveRecorder].Baud, 115200);
}

TEST_F(MainBlockTest, KeepsWhatTheSettingsFileHolds)
{
    InstallMessageFile();
    {
        TCaddArea settings(mProgramFolder.FilePath(QStringLiteral("Pelmora")));
        settings.SetLastFolderPath(QStringLiteral("/srv/rilievi/"));
        settings.RecorderArray[kActiveRecorder].RecorderId = 3;
        settings.RecorderArray[kActiveRecorder].FormatId = 5;
        // Saved before the run, so the start loads these values instead of the defaults.
        ASSERT_TRUE(settings.SaveCfg());
    }
    EXPECT_EQ(Run([](QMainWindow& window) {
                  EXPECT_EQ(App().CaddArea->LastFolderPath(), QStringLiteral("/srv/rilievi/"));
                  EXPECT_EQ(App().CaddArea->RecorderArray[kActiveRecorder].RecorderId, 3);
                  window.close();
              }),
              kExitNormal);
    TCaddArea stored(mProgramFolder.FilePath(QStringLiteral("Pelmora")));
    stored.LoadCfg();
    // FormatId was not touched during the run, so reading 5 back shows the closing save kept what
    // was loaded.
    EXPECT_EQ(stored.RecorderArray[kActiveRecorder].FormatId, 5);
}

// For an Italian user Qt's own dialogs and buttons speak Italian while the program runs.
TEST_F(MainBlockTest, QtsOwnTextsFollowTheUsersLanguage)
{
    InstallMessageFile();
    // The default locale is process-wide, so it is saved here and restored after the run for later
    // tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QString yes;
    EXPECT_EQ(Run([&](QMainWindow& window) {
                  // Read inside the callback, while the program's translations are installed.
                  yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
                  EXPECT_FALSE(window.windowIcon().isNull());
                  window.close();
              }),
              kExitNormal);
    QLocale::setDefault(before);
    EXPECT_EQ(yes, QStringLiteral("&Sì"));
}

// The machine's default locale C.UTF-8 has no language: Qt's own buttons and the dates on screen still
// speak the language of the message file, as every text of the program does.
TEST_F(MainBlockTest, UnderTheCLocaleQtsTextsAndDatesSpeakTheMessageFilesLanguage)
{
    InstallMessageFile();
    const QLocale before;
    QLocale::setDefault(QLocale::c());  // what LANG=C.UTF-8 gives
    QString yes;
    QString date;
    EXPECT_EQ(Run([&](QMainWindow& window) {
                  yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
                  if (const auto* label = window.findChild<QLabel*>(QStringLiteral("pnlDate")))
                      date = label->text();
                  window.close();
              }),
              kExitNormal);
    QLocale::setDefault(before);
    // Under the C locale Qt's texts follow the message file's language, which the expectations
    // show is Italian.
    EXPECT_EQ(yes.toStdString(), "&Sì");
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // The date label must match today's date built here in the Italian d MMMM yyyy form.
    EXPECT_EQ(date.toStdString(), italian.toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy")).toStdString());
    EXPECT_TRUE(date.contains(italian.monthName(QDate::currentDate().month()))) << date.toStdString();
}

// A logout or shutdown (SIGTERM) closes the main window like the user would: the settings are saved.
TEST_F(MainBlockTest, TerminationSignalClosesAndSavesSettings)
{
    InstallMessageFile();
    // The program must handle SIGTERM as a window close, so the run returns kExitNormal and the
    // close writes the settings.
    EXPECT_EQ(Run([](QMainWindow&) { std::raise(SIGTERM); }), kExitNormal);
    EXPECT_TRUE(QFile::exists(CfgFile()));
}

// The real program, copied to a folder without its message file, ends at once with a reason.
TEST_F(MainBlockTest, ProgramWithoutMessageFileExitsWithReason)
{
    const QString program = mProgramFolder.FilePath(QStringLiteral("Pelmora"));
    // The real executable is copied on its own, so the message file it looks for beside itself is
    // missing.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELMORA_EXECUTABLE), program));
    QProcess process;
    process.start(program, {});
    // Waits up to 30 seconds; a normal exit with this specific code shows the program stopped on
    // purpose rather than crashing.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), kExitNoMessageFile);
    EXPECT_TRUE(process.readAllStandardError().contains("Pelmora.OVS"));
    EXPECT_FALSE(QFile::exists(CfgFile()));
}

// What the program writes on standard error while the guard lives.
class TCapturedStandardError
{
public:
    // Flushes stderr first so text buffered earlier does not land in the capture, keeps a
    // duplicate of the real descriptor, then points descriptor 2 at a temporary file.
    TCapturedStandardError()
    {
        std::fflush(stderr);
        mSaved = dup(STDERR_FILENO);
        mFile = std::tmpfile();
        dup2(fileno(mFile), STDERR_FILENO);
    }
    // Restores the descriptor before closing the file, so nothing is written to a closed
    // descriptor.
    ~TCapturedStandardError()
    {
        Restore();
        std::fclose(mFile);
    }
    TCapturedStandardError(const TCapturedStandardError&) = delete;
    TCapturedStandardError& operator=(const TCapturedStandardError&) = delete;

    // Ends the capture before reading, so everything printed up to now, including stdio's buffered
    // text, is in the file; later output goes to the real stderr again.
    QByteArray Text()
    {
        Restore();
        std::rewind(mFile);
        QByteArray text;
        char buffer[4096];
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, mFile))
            text.append(buffer, static_cast<qsizetype>(read));
        return text;
    }

private:
    // Runs at most once: mSaved becomes -1 after the first call, so the destructor's call after
    // Text does nothing.
    void Restore()
    {
        if (mSaved < 0)
            return;
        // Flushed into the capture file before switching back, so buffered text is not sent to the
        // terminal.
        std::fflush(stderr);
        dup2(mSaved, STDERR_FILENO);
        close(mSaved);
        mSaved = -1;
    }

    int mSaved = -1;
    std::FILE* mFile = nullptr;
};

// A message file cut short or with a damaged index stops the start before any window, with the reason
// on standard error and in one box (the file is not tried again), as a missing file stops it.
TEST_F(MainBlockTest, DamagedMessageFileStopsWithAMessageOnStandardErrorAndInABox)
{
    QFile shipped(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray whole = shipped.readAll();
    struct TDamage
    {
        const char* Name;
        std::function<QByteArray(QByteArray)> Make;
    };
    // Three damages of the shipped file: 100 bytes cut from its end, everything cut after its
    // first 2000 bytes, and one index record overwritten.
    const TDamage damages[] = {
        {"cut in its last texts", [](QByteArray file) { return file.left(file.size() - 100); }},
        {"cut in its index", [](QByteArray file) { return file.left(2000); }},
        {"an index record beyond the end", [](QByteArray file) {
             const qsizetype record = 90 + (8508 + 200) * 24;  // the main window's texts
             // Writes a 32-bit little-endian value, the file's size plus 5000, at that offset, so
             // the record refers to data past the end of the file.
             qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(file.size()) + 5000, file.data() + record);
             return file;
         }},
    };
    for (const TDamage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        {
            QFile file(mProgramFolder.FilePath(QStringLiteral("Pelmora.OVS")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Written in an inner scope so the file is closed and flushed before the program opens
            // it.
            file.write(damage.Make(whole));
        }
        test::TRecordingNotifier boxes;
        // Created just before the run so only the run's output is captured; Text restores stderr
        // before any assertion prints.
        TCapturedStandardError standardError;
        bool windowShown = false;
        EXPECT_EQ(Run([&](QMainWindow& window) { windowShown = true; window.close(); }, &boxes), kExitNoMessageFile);
        const QByteArray printed = standardError.Text();
        EXPECT_FALSE(windowShown);
        EXPECT_FALSE(QFile::exists(CfgFile()));
        EXPECT_TRUE(printed.contains("Pelmora.OVS") && printed.contains("danneggiato")) << printed.toStdString();
        // ASSERT ends this damage's checks when the count is wrong, so front() below is never read
        // from an empty list.
        ASSERT_EQ(boxes.Notices().size(), 1u) << boxes.AllTexts();
        EXPECT_EQ(boxes.Notices().front().kind, TNoticeKind::Error);
        EXPECT_TRUE(boxes.AnyContains(QStringLiteral("Pelmora.OVS")) && boxes.AnyContains(QStringLiteral("danneggiato")))
            << boxes.AllTexts();
    }
}

// A notice the user reads slowly: the first one stays open, in a loop of its own as a message box
// does, until the splash's time is over.
class TSlowReader final : public TNotifier
{
public:
    // Only the first notice blocks. Its own event loop runs for half a second longer than the
    // splash's display time, so the splash's timer fires and closes it while the notice is still
    // open; later notices return at once.
    void Notify(TNoticeKind, const QString& text) override
    {
        Texts.push_back(text);
        if (Texts.size() > 1)
            return;
        QEventLoop notice;
        QTimer::singleShot(TfrmPresentation::DisplayMilliseconds + 500, &notice, &QEventLoop::quit);
        notice.exec();
    }

    std::vector<QString> Texts;
};

struct TStartTrouble
{
    const char* Name;
    const char* Shown;  // a part of the first notice
    // Called with the data folder's path before the run, to put one damaged file in place.
    std::function<void(const QString& dataFolder)> Make;
};

void MakeFolder(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path));
}

// resize sets the file's length without writing any content, so even very large files are made
// quickly.
void MakeLargeFile(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

// A notice while the main window is built stays open longer than the splash; the splash closes
// inside the notice's loop and the start goes on with the damaged file left as it is.
TEST_F(MainBlockTest, StartsWhenANoticeOutlastsTheSplash)
{
    InstallMessageFile();
    // The sizes as numbers: (1 << 20) + 1 is 1,048,577 bytes, one past 1 MB; (16 << 20) + 1 is
    // 16,777,217; qint64(300) << 20 is 314,572,800, shifted as a 64-bit value so it cannot
    // overflow. A folder with a file's name makes that file exist but unreadable.
    const TStartTrouble troubles[] = {
        {"settings.ini over 1 MB", "settings.ini",
         [](const QString& data) { MakeLargeFile(data + "settings.ini", (1 << 20) + 1); }},
        {"settings.ini unreadable", "settings.ini", [](const QString& data) { MakeFolder(data + "settings.ini"); }},
        {"Codici.txt unreadable", "Codici.txt", [](const QString& data) { MakeFolder(data + "Codici.txt"); }},
        {"Codici.txt oversized", "Codici.txt",
         [](const QString& data) { MakeLargeFile(data + "Codici.txt", (16 << 20) + 1); }},
        {"Pelmora.PGP oversized", "Pelmora.PGP",
         [](const QString& data) { MakeLargeFile(data + "Pelmora.PGP", qint64(300) << 20); }},
        {"Pelmora.TNC oversized", "Pelmora.TNC",
         [](const QString& data) { MakeLargeFile(data + "Pelmora.TNC", qint64(300) << 20); }},
    };
    for (const TStartTrouble& trouble : troubles) {
        SCOPED_TRACE(trouble.Name);
        test::TTempFolder data;
        // Each trouble gets a data folder of its own, overriding the fixture's variable for this
        // iteration only.
        test::TScopedEnv dataEnv("PELMORA_DATA_DIR", data.Path().toUtf8());
        trouble.Make(data.Path());
        TSlowReader reader;
        bool windowShown = false;
        EXPECT_EQ(Run([&](QMainWindow& window) { windowShown = true; window.close(); }, &reader), kExitNormal);
        EXPECT_TRUE(windowShown);
        ASSERT_FALSE(reader.Texts.empty());
        // Only the first notice must name the damaged file; further notices may follow from the
        // same trouble.
        EXPECT_TRUE(reader.Texts.front().contains(QLatin1String(trouble.Shown))) << reader.Texts.front().toStdString();
    }
}

TEST_F(MainBlockTest, StartsWhenTheDataFolderCannotBeMade)
{
    InstallMessageFile();
    const QString notAFolder = mDataFolder.Write(QStringLiteral("a file"), "in the way");
    // The data folder would sit under a plain file, so it cannot be created; the start must still
    // reach the window, and its first notice names Codici.txt.
    test::TScopedEnv dataEnv("PELMORA_DATA_DIR", (notAFolder + QStringLiteral("/Pelmora")).toUtf8());
    TSlowReader reader;
    bool windowShown = false;
    EXPECT_EQ(Run([&](QMainWindow& window) { windowShown = true; window.close(); }, &reader), kExitNormal);
    EXPECT_TRUE(windowShown);
    ASSERT_FALSE(reader.Texts.empty());
    EXPECT_TRUE(reader.Texts.front().contains(QLatin1String("Codici.txt"))) << reader.Texts.front().toStdString();
}

}  // namespace
}  // namespace pelmora
