/*
 * Tests writing settings as an INI file and reading them back. Values are checked by opening the
 * saved file with QSettings in INI format, and the text layout is checked through SettingsIniText.
 * ReadSettingsIni is tried on a saved file and on a missing one, and saving is tried on a full
 * disk through a test file system.
 */
#include "platform/SettingsIni.h"

#include "support/FullFileSystem.h"
#include "support/TempFolder.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// What QSettings reads from the file, key by key.
QVariant ReadBack(const QString& fileName, const QString& key)
{
    // A new QSettings object on each call reads the file as saved.
    return QSettings(fileName, QSettings::IniFormat).value(key);
}

// Values with every character the INI form gives a meaning to: QSettings reads each back unchanged.
TEST(SettingsIni, QSettingsReadsBackEveryValue)
{
    // Among them are the separators ;, = and quotes, a backslash, blanks at both ends, a leading @
    // that QSettings uses for typed values, control characters, characters beyond the first plane,
    // a lone surrogate, keys with a space or parentheses, a key without a section, and lists with
    // empty entries.
    const TSettingsValues values = {
        {"PORTS/COM1", "/dev/ttyUSB0"},
        {"PORTS/COM2", ""},
        {"HANDHELD/Folder", "/media/geometra/Palmare; copia, del 3=4"},
        {"Quotes/Text", "il \"punto\" 12\\bis"},
        {"Blanks/Text", "  blanks around  "},
        {"At/Text", "@Rect(1 2 3 4)"},
        {"Control/Text", QString::fromUtf8("tab\there\nnew line\x01" "1F and \x1b" "E")},
        {"Accents/Text", QString::fromUtf8("Località Pietà, €")},
        {"BeyondTheFirstPlane/Text", QString::fromUtf8("/media/rilievo \xF0\x9D\x84\x9E \xF2\x9C\x9C\x9C")},
        {"LoneHalfOfAPair/Text", QStringLiteral("a5") + QChar(0xDB6D) + QStringLiteral("5b")},
        {"General/DefaultFileTypeSend", "3"},
        {"TopLevel", "no section"},
        {"Keys/sizeof(DCB)", "28"},
        {"Keys/with space", "x"},
        {"Lists/Two", QStringList{"a,b", "c"}},
        {"Lists/EmptyFirst", QStringList{"", "taab", "0c"}},
        {"Lists/EmptyLast", QStringList{"a", ""}},
        {"Lists/AllEmpty", QStringList{"", "", ""}},
    };
    test::TTempFolder folder;
    const QString fileName = folder.FilePath(QStringLiteral("settings.ini"));
    QString error;
    ASSERT_TRUE(SaveSettingsIni(fileName, values, &error)) << error.toStdString();
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key.toStdString());
        const QVariant read = ReadBack(fileName, key);
        if (value.typeId() == QMetaType::QStringList)
            EXPECT_EQ(read.toStringList(), value.toStringList());
        else
            EXPECT_EQ(read.toString().toStdU16String(), value.toString().toStdU16String());  // every UTF-16 unit
    }
    // The same key count shows that no key was split, merged or added.
    EXPECT_EQ(QSettings(fileName, QSettings::IniFormat).allKeys().size(), static_cast<int>(values.size()));
}

TEST(SettingsIni, WritesSectionsInTheOrderOfTheirFirstKey)
{
    const QByteArray text = SettingsIniText({{"B/one", "1"}, {"A/two", "2"}, {"B/three", "3"}, {"loose", "4"}});
    // B comes first, as its first key does, and three joins one in B. The key without a section
    // goes to General at the end, and sections are parted by a blank line.
    EXPECT_EQ(text.toStdString(), "[B]\none=1\nthree=3\n\n[A]\ntwo=2\n\n[General]\nloose=4\n");
}

TEST(SettingsIni, ReadsWhatAFileHolds)
{
    test::TTempFolder folder;
    const QString fileName = folder.FilePath(QStringLiteral("ports.ini"));
    ASSERT_TRUE(SaveSettingsIni(fileName, {{"PORTS/COM1", "/dev/ttyS0"}, {"Mine/List", QStringList{"x", "y"}}}));
    TSettingsValues read = ReadSettingsIni(fileName);
    // The order ReadSettingsIni returns is not relied on, so the pairs are sorted by key.
    std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].first, QStringLiteral("Mine/List"));
    EXPECT_EQ(read[0].second.toStringList(), (QStringList{"x", "y"}));
    EXPECT_EQ(read[1].second.toString(), QStringLiteral("/dev/ttyS0"));
    // A missing file reads as no values.
    EXPECT_TRUE(ReadSettingsIni(folder.FilePath(QStringLiteral("missing.ini"))).empty());
}

TEST(SettingsIni, AFullDiskKeepsTheOldFile)
{
    test::TFullFileSystem disk;
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    const QString fileName = disk.FilePath(QStringLiteral("serialports.ini"));
    ASSERT_TRUE(SaveSettingsIni(fileName, {{"PORTS/COM1", "/dev/ttyUSB0"}}));
    disk.Fill();
    QString error;
    // Saving on the full disk fails with the system's reason, and the earlier content can still be
    // read back.
    EXPECT_FALSE(SaveSettingsIni(fileName, {{"PORTS/COM1", "/dev/ttyS1"}}, &error));
    EXPECT_EQ(error.toStdString(), "No space left on device");
    EXPECT_EQ(ReadBack(fileName, QStringLiteral("PORTS/COM1")).toString(), QStringLiteral("/dev/ttyUSB0"));
}

}  // namespace
}  // namespace pelmora
