#include "platform/SettingsIni.h"

#include "platform/AtomicSave.h"

#include <QSettings>

#include <algorithm>

namespace pelmora {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
const QString kGeneralSection = QStringLiteral("General");

bool IsPlainKeyCharacter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

bool IsHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void AppendHex(QByteArray& out, unsigned value, int digits)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHexDigits[(value >> shift) & 0xF];
}

// A section or key name: "/" becomes "\", other characters outside letters, digits and "_-." are
// written as %XX (or %UXXXX).
QByteArray EscapedKey(const QString& key)
{
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if (IsPlainKeyCharacter(c)) {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            AppendHex(out, c, 2);
        } else {
            out += "%U";
            AppendHex(out, c, 4);
        }
    }
    return out;
}

// A section named like the file's general one is escaped, as QSettings does, so it stays a section.
QByteArray EscapedSection(const QString& section)
{
    if (section.compare(kGeneralSection, Qt::CaseInsensitive) == 0)
        return "%" + EscapedKey(section);
    return EscapedKey(section);
}

// One text: backslash escapes for quotes, backslashes and control characters, UTF-8 otherwise, and
// quotes around it when it holds a separator or blanks at its ends. A text that starts with "@" has
// it doubled, so it is not taken for a typed value.
QByteArray EscapedText(QString text)
{
    if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));
    QByteArray out;
    bool needsQuotes = false;
    bool escapeNextHexDigit = false;  // a digit after \x.. would be read as part of its number
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar qc = text[at];
        const char16_t c = qc.unicode();
        if (qc.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            // A character beyond the first 65536 is two halves, written together as its UTF-8.
            out += QStringView(text).mid(at, 2).toUtf8();
            escapeNextHexDigit = false;
            ++at;
            continue;
        }
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        if (escapeNextHexDigit && IsHexDigit(c)) {
            out += "\\x";
            AppendHex(out, c, 2);
            continue;
        }
        escapeNextHexDigit = false;
        switch (c) {
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            if (c < 0x20 || qc.isSurrogate()) {
                // A lone half of a pair (only an escape in a damaged file makes one) has no UTF-8.
                out += "\\x";
                AppendHex(out, c, c < 0x20 ? 2 : 4);
                escapeNextHexDigit = true;
            } else {
                out += QString(qc).toUtf8();
            }
        }
    }
    if (needsQuotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
        return '"' + out + '"';
    return out;
}

QByteArray EscapedValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QStringList)
        return EscapedText(value.toString());
    const QStringList list = value.toStringList();
    if (list.isEmpty())
        return "@Invalid()";
    QByteArray out;
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (index > 0)  // also after an empty item, or the item would be lost
            out += ", ";
        out += EscapedText(list[index]);
    }
    return out;
}

}  // namespace

void SetSettingsValue(TSettingsValues& values, const QString& key, const QVariant& value)
{
    const auto found = std::find_if(values.begin(), values.end(), [&key](const auto& entry) { return entry.first == key; });
    if (found != values.end())
        found->second = value;
    else
        values.emplace_back(key, value);
}

QByteArray SettingsIniText(const TSettingsValues& values)
{
    std::vector<QString> sections;
    for (const auto& [key, value] : values) {
        const QString section = key.contains(QLatin1Char('/')) ? key.section(QLatin1Char('/'), 0, 0) : QString();
        if (std::find(sections.begin(), sections.end(), section) == sections.end())
            sections.push_back(section);
    }
    QByteArray text;
    for (const QString& section : sections) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + (section.isEmpty() ? kGeneralSection.toUtf8() : EscapedSection(section)) + "]\n";
        for (const auto& [key, value] : values) {
            const qsizetype slash = key.indexOf(QLatin1Char('/'));
            const QString keySection = slash < 0 ? QString() : key.left(slash);
            if (keySection == section)
                text += EscapedKey(key.mid(slash + 1)) + '=' + EscapedValue(value) + '\n';
        }
    }
    return text;
}

bool SaveSettingsIni(const QString& fileName, const TSettingsValues& values, QString* error)
{
    return SaveFileAtomically(fileName, SettingsIniText(values), error);
}

TSettingsValues ReadSettingsIni(const QString& fileName)
{
    TSettingsValues values;
    const QSettings file(fileName, QSettings::IniFormat);
    for (const QString& key : file.allKeys()) {
        const QVariant value = file.value(key);
        values.emplace_back(key, value.typeId() == QMetaType::QStringList ? value : QVariant(value.toString()));
    }
    return values;
}

}  // namespace pelmora
