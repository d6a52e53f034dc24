#pragma once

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
    std::int16_t Open(const QString& fileName);
    void Close();
    bool IsOpen() const;
    std::int16_t GroupCount() const { return mGroupCount; }

    // Why the last Open failed, for the line the program prints before it gives up.
    QString LastOpenFailure() const { return mLastOpenFailure; }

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
    void Fail(const QString& reason);

    std::unique_ptr<QFile> mFile;
    std::int64_t mFileSize = 0;
    std::int16_t mGroupCount = 0;
    QString mLastOpenFailure;
};


// The language of the message file in use (text 2 of group 999), 0 for Italian.
int GetLanguageNumber();
// The font character set of that language: 6 Greek (161), 7 Eastern Europe (238), 8 Turkish (162),
// 9 Russian (204), anything else 1. The program decodes the file's texts with the matching code page.
int GetLanguageCharset();
int CharsetForLanguage(int language);

}  // namespace pelmora
