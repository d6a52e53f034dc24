/*
 * Keeps an INI file as a list of sections, each holding its original lines with the key and value
 * parsed out, so Text rebuilds the file unchanged except that every line ends in CR LF. Load hands
 * the bytes to SetText, which splits them into lines for ParseLine. All lookups go through
 * FindSection and FindKey, which compare names without regard to ASCII case. Every writer ends in
 * WriteString, which puts names and values on one line and edits or inserts a line. mSections
 * always holds at least its first entry, the section without a heading for lines before any
 * heading.
 */
#include "model/IniFile.h"

#include "model/ZRUtils.h"
#include "platform/AtomicSave.h"
#include "platform/Notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace pelmora {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// Only space and tab are blanks; any other character counts as content.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char AsciiUpper(char c)
{
    // ASCII only: bytes above 127 of the code page must match exactly, so accented letters in
    // another case are different names.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    // The four-iterator form also compares lengths, so "key" never matches "keys".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// A text written into the file stays on one line, without blanks around it.
std::string OneLine(std::string_view text)
{
    // Trimmed again after the replacement: "a\n" becomes "a " and then "a".
    std::string line(Trimmed(text));
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return std::string(Trimmed(line));
}

// Locale-free: a point for decimals, no group separators; a real is the shortest text that reads back
// as the same number.
template <typename T>
std::string NumberText(T value)
{
    // Large enough for any int32 and for the shortest round-trip text of any double.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// ---- Reading and writing the file ----

TIniLoadResult TIniFile::Load(const QString& fileName)
{
    // Cleared first, so every failure below leaves the contents empty.
    SetText({});
    const QFileInfo info(fileName);
    if (!info.exists())
        return TIniLoadResult::NoFile;
    QFile file(fileName);
    if (!info.isFile() || info.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly))
        return TIniLoadResult::Unreadable;
    // One byte more than the limit is read, so a file that grew after the size check is still
    // caught.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize || file.error() != QFileDevice::NoError)
        return TIniLoadResult::Unreadable;
    SetText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return TIniLoadResult::Loaded;
}

bool TIniFile::Save(const QString& fileName) const
{
    const std::string text = Text();
    QString error;
    if (!SaveFileAtomically(fileName, QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error)) {
        NotifyError(QStringLiteral("Impossibile salvare il file \"%1\": %2").arg(QDir::toNativeSeparators(fileName), error));
        return false;
    }
    return true;
}

// Lines end in CR LF, LF or CR; a last line without an end counts.
void TIniFile::SetText(std::string_view text)
{
    // Restores the section without a heading, so lines before the first heading have a place and
    // mSections.back() is always valid.
    mSections.assign(1, TSection{});
    mBom.clear();
    if (text.starts_with(kUtf8Bom)) {
        mBom = kUtf8Bom;
        text.remove_prefix(kUtf8Bom.size());
    }
    while (!text.empty()) {
        // "a\r\nb" gives "a" and "b", "a\r\rb" gives "a", "" and "b"; "a\n" gives only "a",
        // because the loop ends once the text is empty.
        const std::size_t end = text.find_first_of("\r\n");
        ParseLine(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
}

std::string TIniFile::Text() const
{
    // The headingless section comes first since it is always mSections[0]; the last line gets CR
    // LF too.
    std::string text = mBom;
    for (const TSection& section : mSections)
        for (const TLine& line : section.Lines)
            text.append(line.Text).append(kLineEnd);
    return text;
}

// A heading "[Name]" starts a section; "Key=Value" is a key unless the line is a ";" or "#" comment.
// Anything else stays as it is, in the section where it stands.
void TIniFile::ParseLine(std::string_view line)
{
    const std::string_view content = Trimmed(line);
    // The heading is recognized on the trimmed text: "[ Name ]" names "Name", and "[]" names the
    // empty name.
    if (content.starts_with('[') && content.ends_with(']')) {
        const std::string_view name = Trimmed(content.substr(1, content.size() - 2));
        // The heading is stored as the section's first line, as written; a repeated heading starts
        // another section, but FindSection only ever finds the first.
        mSections.push_back({std::string(name), true, {{std::string(line), {}, {}}}});
        return;
    }
    TLine parsed{std::string(line), {}, {}};
    const std::size_t equals = content.find('=');
    // The comment check comes first, so ";a=b" stays a plain line.
    const bool comment = content.starts_with(';') || content.starts_with('#');
    if (!comment && equals != std::string_view::npos) {
        // "Key = Value" gives key "Key" and value "Value"; "=x" gives an empty key, which lookups
        // skip like any other line.
        parsed.Key = Trimmed(content.substr(0, equals));
        parsed.Value = Trimmed(content.substr(equals + 1));
    }
    mSections.back().Lines.push_back(std::move(parsed));
}

// ---- Finding sections and keys ----

const TIniFile::TSection* TIniFile::FindSection(std::string_view section) const
{
    const auto found = std::find_if(mSections.begin(), mSections.end(), [&](const TSection& s) {
        // HasHeading keeps section 0 from matching, even for an empty name.
        return s.HasHeading && SameName(s.Name, section);
    });
    return found == mSections.end() ? nullptr : &*found;
}

TIniFile::TSection* TIniFile::FindSection(std::string_view section)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(section));
}

const TIniFile::TLine* TIniFile::FindKey(std::string_view section, std::string_view key) const
{
    const TSection* found = FindSection(section);
    // The key is trimmed before matching; a blank key finds nothing. When a key appears twice, the
    // first one wins.
    if (!found || Trimmed(key).empty())
        return nullptr;
    const auto line = std::find_if(found->Lines.begin(), found->Lines.end(),
                                   [&](const TLine& l) { return !l.Key.empty() && SameName(l.Key, Trimmed(key)); });
    return line == found->Lines.end() ? nullptr : &*line;
}

bool TIniFile::SectionExists(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return FindKey(section, key) != nullptr;
}

// ---- Reading values ----

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const TLine* line = FindKey(section, key);
    return line ? line->Value : std::string(defaultValue);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    const TLine* line = FindKey(section, key);
    if (!line)
        return defaultValue;
    int error = 0;
    // A non-zero error from StrToIntSafe gives the default rather than a partial value.
    const std::int32_t value = StrToIntSafe(line->Value, error);
    return error == 0 ? value : defaultValue;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const
{
    const TLine* line = FindKey(section, key);
    if (!line)
        return defaultValue;
    int error = 0;
    const double value = StrToFloatSafe(line->Value, error);
    return error == 0 ? value : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // Any non-zero number is true ("2" too); a value that is not a number gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// ---- Writing values ----

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // An empty section name is not refused: it finds or adds a "[]" section.
    const std::string sectionName = OneLine(section);
    const std::string keyName = OneLine(key);
    if (keyName.empty())
        return;
    // The new line is written plainly as "key=value", with no blanks around '='.
    TLine written{keyName + '=' + OneLine(value), keyName, OneLine(value)};

    TSection* target = FindSection(sectionName);
    if (!target) {
        mSections.push_back({sectionName, true, {{'[' + sectionName + ']', {}, {}}}});
        target = &mSections.back();
    }
    const auto existing = std::find_if(target->Lines.begin(), target->Lines.end(),
                                       [&](const TLine& l) { return !l.Key.empty() && SameName(l.Key, keyName); });
    if (existing != target->Lines.end()) {
        // An existing key keeps its spelling and place; the line is rebuilt, so "Key = old"
        // becomes "Key=new".
        existing->Text = existing->Key + '=' + written.Value;
        existing->Value = written.Value;
        return;
    }
    // After the last line that is not blank, so the blank lines before the next heading stay there.
    auto after = target->Lines.end();
    // Never goes above Lines[0], the heading (every target section has one); for heading, "a=1",
    // "", "" the new key goes after "a=1".
    while (after != target->Lines.begin() + 1 && Trimmed(std::prev(after)->Text).empty())
        --after;
    target->Lines.insert(after, std::move(written));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, NumberText(value));
}

void TIniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    // The shortest text that reads back exactly: 0.1 gives "0.1", 1e21 gives "1e+21".
    WriteString(section, key, NumberText(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace pelmora
