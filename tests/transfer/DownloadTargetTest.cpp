/*
 * Checks the helpers that build a download's target: the serial parameter text of a recorder, a
 * free file name that counts up past files already there, the extension taken from a file mask,
 * the job base name cut from a list entry, a target renamed for a job inside its own folder, and
 * whether a target name can be written. Most tests are tables of cases run in a loop. Only the
 * last one touches the disk, through a temporary folder.
 */
#include "transfer/DownloadTarget.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace pelmora {
namespace {

TEST(DownloadTargetTest, SerialParameterText)
{
    TRecorderRec recorder;
    recorder.ComPort = 2;
    recorder.Baud = 9600;
    recorder.Parity = kParityOdd;
    recorder.DataBits = 8;
    recorder.StopBits = 1;
    // The text is COM, the port, a colon, then baud, parity letter, data bits and stop bits
    // separated by commas; odd parity gives O.
    EXPECT_EQ(SerialParameterText(recorder), QStringLiteral("COM2:9600,O,8,1"));
    recorder.ComPort = 1;
    recorder.Baud = 115200;
    recorder.Parity = kParityEven;
    recorder.DataBits = 7;
    EXPECT_EQ(SerialParameterText(recorder), QStringLiteral("COM1:115200,E,7,1"));
    recorder.Parity = kParityNone;
    // Only the parity differs from the case before, so only the letter changes, to N.
    EXPECT_EQ(SerialParameterText(recorder), QStringLiteral("COM1:115200,N,7,1"));
}

TEST(DownloadTargetTest, FreeTargetNameCountsUpPastExistingFiles)
{
    struct Case
    {
        std::set<QString> Existing;
        const char* Expected;
    };
    // The last case shows the bare name comes first: "DATI 1.gsi" existing alone still leaves
    // "DATI.gsi" free, and a number is added only while the names before it are taken.
    const Case cases[] = {
        {{}, "/lavori/DATI.gsi"},
        {{"/lavori/DATI.gsi"}, "/lavori/DATI 1.gsi"},
        {{"/lavori/DATI.gsi", "/lavori/DATI 1.gsi"}, "/lavori/DATI 2.gsi"},
        {{"/lavori/DATI 1.gsi"}, "/lavori/DATI.gsi"},
    };
    for (const Case& c : cases) {
        // The existence check is passed in, so each case decides from its own set which names are
        // taken, with no file on disk.
        const auto exists = [&](const QString& name) { return c.Existing.count(name) > 0; };
        EXPECT_EQ(FreeTargetName(QStringLiteral("/lavori/"), QStringLiteral("DATI"), QStringLiteral("gsi"), exists),
                  QString::fromLatin1(c.Expected));
    }
    EXPECT_EQ(MaskExtension(QStringLiteral("*.gsi")), QStringLiteral("gsi"));
    // A mask whose extension is a wildcard gives "*" as the extension.
    EXPECT_EQ(MaskExtension(QStringLiteral("*.*")), QStringLiteral("*"));
}

TEST(DownloadTargetTest, JobBaseName)
{
    // Blanks around a plain name are trimmed, text after the name is dropped, and a name with an
    // extension and nothing after it gives an empty base name.
    const std::pair<const char*, const char*> cases[] = {
        {"  CANTIERE1 ", "CANTIERE1"},
        {"LAV2.GSI ** 12/11/2026", "LAV2.GSI"},
        {"LAV2.GSI", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(JobBaseName(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
}

TEST(DownloadTargetTest, JobRenamesOnlyTheFileNameAndStaysInTheFolder)
{
    struct Case
    {
        const char* Target;
        const char* Job;
        const char* Expected;
    };
    // Only the base of the file name changes; the extension always comes from the third argument.
    // Slashes, backslashes and control characters become "_", a name of dots alone has its dots
    // replaced, a folder target gets the job's name, and an empty job keeps the target.
    const Case cases[] = {
        {"/lavori/Rilievo.gsi", "CANTIERE", "/lavori/CANTIERE.gsi"},
        {"/lavori/Rilievo.gsi", "LAV2.GSI", "/lavori/LAV2.gsi"},
        // The base name also in the folder: only the file name changes.
        {"/Rilievo/Rilievo.gsi", "NORD", "/Rilievo/NORD.gsi"},
        // A job name never leads out of the folder.
        {"/lavori/Rilievo.gsi", "../../etc/passwd", "/lavori/.._.._etc_passwd.gsi"},
        {"/lavori/Rilievo.gsi", "..", "/lavori/__.gsi"},
        {"/lavori/Rilievo.gsi", "A\\B\nC", "/lavori/A_B_C.gsi"},
        {"/lavori/", "CANTIERE", "/lavori/CANTIERE.gsi"},
        {"/lavori/Rilievo.gsi", "", "/lavori/Rilievo.gsi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetNameForJob(QString::fromLatin1(c.Target), QString::fromLatin1(c.Job), QStringLiteral("gsi")),
                  QString::fromLatin1(c.Expected))
            << c.Target << " + " << c.Job;
}

TEST(DownloadTargetTest, TargetNameUsableNeedsAFileNameInAnExistingFolder)
{
    // The temporary folder gives a directory that exists, to build the paths in.
    test::TTempFolder folder;
    const QString path = folder.Path() + QLatin1Char('/');
    EXPECT_TRUE(TargetNameUsable(path + QStringLiteral("DATI.gsi")));
    // A path ending in the separator has no file name, blanks alone are no name, and a file under
    // a subfolder that does not exist is refused.
    EXPECT_FALSE(TargetNameUsable(path));
    EXPECT_FALSE(TargetNameUsable(QStringLiteral("   ")));
    EXPECT_FALSE(TargetNameUsable(path + QStringLiteral("manca/DATI.gsi")));
}

}  // namespace
}  // namespace pelmora
