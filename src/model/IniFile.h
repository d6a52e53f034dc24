#pragma once

// A small INI file of the Windows kind: "[Section]" headings and "Key=Value" lines. Section and key
// names match whatever their case. Texts are 8-bit bytes in the code page of the program's files; the
// reader keeps every line it does not understand (comments, stray text, lines before the first
// section) and the order of sections and keys, so a load and a save change only the keys written.
// Values are taken as they stand between the blanks around them: no quotes or escapes, so backslashes
// in folder names stay as they are. Numbers are written and read locale-free.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

enum class TIniLoadResult { Loaded, NoFile, Unreadable };

class TIniFile
{
public:
    // Files larger than this are taken as damaged and not read.
    static constexpr std::int64_t kMaxFileSize = 1 << 20;

    // Replaces the contents with the file's. A missing, unreadable or too large file leaves the
    // contents empty and says so.
    TIniLoadResult Load(const QString& fileName);

    // Writes the contents through an atomic save, every line ending in CR LF. A failure is reported
    // through the notifier and returns false.
    bool Save(const QString& fileName) const;

    // The contents as text, and as they are saved.
    void SetText(std::string_view text);
    std::string Text() const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // A missing key gives the default; so does a value that is not a number, for the number readers.
    // A Boolean is an integer, non-zero being true.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    double ReadFloat(std::string_view section, std::string_view key, double defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Replaces the value of an existing key in place; a new key goes after the last line of its section,
    // a new section at the end of the file. Line breaks in the texts become blanks, and blanks around
    // a value are not kept.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteFloat(std::string_view section, std::string_view key, double value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    struct TLine
    {
        std::string Text;   // the line as it stands, without its line end
        std::string Key;    // the key of a "Key=Value" line, empty for any other line
        std::string Value;  // its value, without the blanks around it
    };
    struct TSection
    {
        std::string Name;
        bool HasHeading = false;   // false for the lines before the first heading
        std::vector<TLine> Lines;  // the heading first, when there is one
    };

    const TSection* FindSection(std::string_view section) const;
    TSection* FindSection(std::string_view section);
    const TLine* FindKey(std::string_view section, std::string_view key) const;
    void ParseLine(std::string_view line);

    std::string mBom;  // a UTF-8 byte-order mark found at the start, written back as it was
    std::vector<TSection> mSections{TSection{}};
};

}  // namespace pelmora
