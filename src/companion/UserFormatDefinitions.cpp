/*
 * Checks what the definition pages let a user type for a field, maps a line definition to its
 * places, tests a line's numbering, builds the example line the pages show and expands the escapes
 * of pre and end strings. PlacesOf is the shared step: the writer and ExampleText both walk its
 * result in order and skip the -1 places, so the file and the example put the fields in the same
 * sequence.
 */
#include "companion/UserFormatDefinitions.h"

#include "companion/SurveyFields.h"

#include <QRegularExpression>

namespace movrel {
namespace {

// Replaces every two-character sequence backslash-`letter`, scanning from the left.
std::string ReplaceEscape(std::string_view text, char letter, char replacement)
{
    std::string result;
    result.reserve(text.size());
    // A doubled backslash does not protect the letter: in backslash, backslash, n the first
    // backslash is copied as it stands and the second one with the n becomes the replacement.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == letter) {
            result += replacement;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

bool IsTypedPositionUsable(const QString& text)
{
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int position = text.toInt(&ok);
    // The round trip through QString::number rejects texts that toInt accepts but that are not
    // written plainly: "07", "+7" and " 7" all convert to 7 but differ from "7", so they are
    // refused.
    return ok && IsUsedPosition(position) && text == QString::number(position);
}

bool IsTypedFormattingUsable(const QString& text)
{
    // The whole text must match: flags, then width digits, then an optional point with precision
    // digits; "." alone matches with both captures empty.
    static const QRegularExpression kLayout(QStringLiteral("^[-+ 0#]*([0-9]*)(?:\\.([0-9]*))?$"));
    if (text.isEmpty())
        return true;
    const QRegularExpressionMatch match = kLayout.match(text);
    if (!match.hasMatch())
        return false;
    // Digits after the flags: a leading 0 of the width is the zero flag, already passed over.
    const auto within = [](const QString& digits, int largest) {
        // The length test stops a long run of digits before toInt, which would fail on overflow
        // and give 0, a value that would pass; the width can have no leading zero here, so four
        // digits already exceed kMaxUserWidth unless they are at most 400.
        return digits.isEmpty() || (digits.size() <= 4 && digits.toInt() <= largest);
    };
    return within(match.captured(1), kMaxUserWidth) && within(match.captured(2), kMaxUserPrecision);
}

bool IsUsedPosition(int position)
{
    return position >= 1 && position <= kLastUserPosition;
}

TLinePlaces PlacesOf(const TLineDefinition& line)
{
    TLinePlaces places;
    // A place no field takes keeps -1.
    places.fill(-1);
    for (std::size_t i = 0; i < kUserFieldCount; ++i)
        if (const int position = line.Fields[i].Pos; IsUsedPosition(position))
            places[std::size_t(position - 1)] = int(i);
    return places;
}

bool IsNumberingConsistent(const TLineDefinition& line)
{
    std::array<int, kUserFieldCount> uses{};
    for (const TFieldPlacement& field : line.Fields)
        if (IsUsedPosition(field.Pos))
            ++uses[std::size_t(field.Pos - 1)];
    bool freeSeen = false;
    // Example: positions 1, 2 and 4 give uses 1, 1, 0, 1; at the fourth place a use follows a free
    // place, so the result is false; two fields at position 1 give a count of 2 and fail at once.
    for (const int count : uses) {
        if (count > 1 || (count == 1 && freeSeen))
            return false;
        freeSeen = freeSeen || count == 0;
    }
    return true;
}

QString UserFieldId(std::size_t index)
{
    const auto fields = SurveyFields();
    if (index >= fields.size())
        return {};
    // An index past the field list gives an empty string.
    return QString::fromLatin1(fields[index].Id.data(), qsizetype(fields[index].Id.size()));
}

QString FieldDisplayName(const std::array<QString, kUserFieldCount>& names, std::size_t index)
{
    if (index < names.size() && !names[index].isEmpty())
        return names[index];
    return UserFieldId(index);
}

QString ExampleText(const TLineDefinition& line, const std::array<QString, kUserFieldCount>& names)
{
    QString text;
    for (const int field : PlacesOf(line))
        if (field >= 0)
            text += line.Fields[std::size_t(field)].PreStr + FieldDisplayName(names, std::size_t(field));
    return text + line.EndString;
}

std::string ExpandEscapes(std::string_view text)
{
    return ReplaceEscape(ReplaceEscape(text, 't', '\t'), 'n', '\n');
}

}  // namespace movrel
