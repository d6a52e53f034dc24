#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QFile;

namespace pelmora {

// Status of TOvxFiles::Open.
inline constexpr std::int16_t kOvxFailed = 0;
inline constexpr std::int16_t kOvxReady = 2;

// Groups with a fixed meaning.
inline constexpr int kGroupDataFormats = 10;
inline constexpr int kGroupRecorders = 11;
inline constexpr int kGroupLanguage = 999;     // text 2: the language number
inline constexpr int kGroupOpenError = 2160;   // text 2: the text of the open-error message

// Why the last TOvxFiles::Open failed.
enum class TOvxOpenFailure {
    None,
    Missing,     // no such file
    Unreadable,  // the file exists but cannot be opened
    Damaged,     // cut short, or its index points outside the file: it stays so, trying again is of no use
    NotReady,    // the header's ready word is 0
};

// The reader of the message file: numbered groups of fixed-length text slots, read on demand.
// Every caption, message and list of the program, and the data-format and recorder tables, come from it.
class TOvxFiles
{
public:
    static constexpr int GroupBias = 200;
    static constexpr std::int32_t ReleaseStamp = 172116;
    static constexpr int FormatVersion = 7;

    TOvxFiles();
    ~TOvxFiles();
    TOvxFiles(const TOvxFiles&) = delete;
    TOvxFiles& operator=(const TOvxFiles&) = delete;

    // Returns kOvxReady or kOvxFailed. An old format or another release gives a warning and still opens.
    // The index is checked against the file when it is opened: a file cut short or with an index record
    // that points outside it is refused with an error, instead of giving empty texts later.
    std::int16_t Open(const QString& fileName);
    void Close();
    bool IsOpen() const;
    std::int16_t GroupCount() const { return mGroupCount; }

    // Why the last Open failed, for the line the program prints before it gives up.
    QString LastOpenFailure() const { return mLastOpenFailure; }
    TOvxOpenFailure LastOpenFailureKind() const { return mLastOpenFailureKind; }

    // Text `index` (1-based) of a group without its trailing blanks; empty when absent.
    std::string ReadText(int group, int index) const;
    void GetText(int group, int index, std::string& text) const { text = ReadText(group, index); }

    // Every text of a group: the list is cleared first; count is the number of texts added.
    void ReadGroup(int group, int& count, std::vector<std::string>& list) const;
    std::vector<std::string> ReadGroup(int group) const;

private:
    struct TGroupIndex
    {
        std::int64_t FirstSlot = 0;  // byte offset of slot 1
        int SlotCount = 0;
        int SlotLength = 0;
    };

    bool ReadGroupIndex(int group, TGroupIndex& index) const;
    bool ReadAt(std::int64_t offset, char* data, std::int64_t length) const;
    QString IndexDamage() const;
    void Fail(TOvxOpenFailure kind, const QString& reason);
    std::int16_t FailDamaged(const QString& fileName, const QString& reason);

    std::unique_ptr<QFile> mFile;
    std::int64_t mFileSize = 0;
    std::int16_t mGroupCount = 0;
    QString mLastOpenFailure;
    TOvxOpenFailure mLastOpenFailureKind = TOvxOpenFailure::None;
};


// The language of the message file in use (text 2 of group 999), 0 for Italian.
int GetLanguageNumber();
// The font character set of that language: 6 Greek (161), 7 Eastern Europe (238), 8 Turkish (162),
// 9 Russian (204), anything else 1. The program decodes the file's texts with the matching code page.
int GetLanguageCharset();
int CharsetForLanguage(int language);

// The locale of the message file's language, in which Qt's own dialogs and buttons speak and dates are
// written, whatever the system's locale: the language that text 1 of group 999 names ("Italiano", in
// its own words or in English), else the one of the language number (0 Italian, 6 Greek, 8 Turkish,
// 9 Russian), else the system's. Numbers keep the system's decimal separator.
QLocale GetLanguageLocale();
QLocale LocaleForLanguage(const QString& name, int language);

}  // namespace pelmora
