/*
 * Tests that SystemReasonText turns system error reasons, given as text or as an errno value, into
 * Italian. It covers a reason alone, a reason inside a longer message, text already in Italian,
 * and the text Qt gives for a write on a full disk.
 */
#include "platform/SystemReasonText.h"

#include "support/FullFileSystem.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

namespace pelmora {
namespace {

// The reasons as Qt and the C library word them, alone and inside our own words.
TEST(SystemReasonText, GivesTheCommonReasonsInItalian)
{
    struct TCase
    {
        const char* Reason;
        const char* Expected;
    };
    // A reason inside a message is replaced where it stands and the rest is kept. Longer reasons
    // such as No such device or address are translated whole, not by their shorter prefix. Text
    // matching no English reason, and the empty string, come back unchanged.
    const TCase cases[] = {
        {"No space left on device", "spazio esaurito sul dispositivo"},
        {"Permission denied", "permesso negato"},
        {"No such file or directory", "file o cartella inesistente"},
        {"Read-only file system", "file system in sola lettura"},
        {"Input/output error", "errore di input/output"},
        {"Device or resource busy", "dispositivo o risorsa occupati"},
        {"No such device", "dispositivo inesistente"},
        {"No such device or address", "dispositivo o indirizzo inesistente"},
        {"Operation not permitted", "operazione non permessa"},
        {"Is a directory", "è una cartella"},
        {"Not a directory", "non è una cartella"},
        {"Too many open files", "troppi file aperti"},
        {"Too many open files in system", "troppi file aperti nel sistema"},
        {"Unknown error", "errore sconosciuto"},
        {"scrittura sulla linea non riuscita (Input/output error)",
         "scrittura sulla linea non riuscita (errore di input/output)"},
        {"/dev/ttyUSB0: Permission denied", "/dev/ttyUSB0: permesso negato"},
        {"il dispositivo è stato scollegato", "il dispositivo è stato scollegato"},
        {"Spazio esaurito sul device", "Spazio esaurito sul device"},
        {"", ""},
    };
    for (const TCase& row : cases) {
        EXPECT_EQ(SystemReasonText(QString::fromUtf8(row.Reason)).toStdString(), row.Expected) << row.Reason;
    }
}

// ENOSPC and EACCES give the same words as their texts do above.
TEST(SystemReasonText, GivesAnErrorNumberInItalian)
{
    EXPECT_EQ(SystemReasonText(ENOSPC), QStringLiteral("spazio esaurito sul dispositivo"));
    EXPECT_EQ(SystemReasonText(EACCES), QStringLiteral("permesso negato"));
    EXPECT_FALSE(SystemReasonText(EPROTO).isEmpty()) << "an error without a wording of ours keeps the system's";
}

// What Qt says of a file on a full disk reaches the user in Italian.
TEST(SystemReasonText, TranslatesWhatQtSaysOfAFullDisk)
{
    test::TFullFileSystem full;
    PELMORA_SKIP_WITHOUT_MOUNT(full);
    full.Fill();
    QFile file(full.FilePath(QStringLiteral("pieno.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The 64 KiB block may stay in QFile's buffer, so flush makes the write reach the full disk
    // and set the error.
    const QByteArray block(1 << 16, 'x');
    file.write(block);
    file.flush();
    ASSERT_NE(file.error(), QFileDevice::NoError);
    EXPECT_EQ(SystemReasonText(file.errorString()), QStringLiteral("spazio esaurito sul dispositivo"))
        << file.errorString().toStdString();
}

}  // namespace
}  // namespace pelmora
