/*
 * Compiles the line-based report source into a report definition. Each non-comment line is a
 * keyword followed by key=value fields: SplitFields breaks the fields into a map, and a
 * TFieldReader hands them out by name and type. A "band" line opens a band that collects the
 * "text" and "line" items after it, until the next band or the end of the text. A "defaults" line
 * changes the font used by later text items. Each reader call removes its key, so Finish can
 * report what is left as unknown keys, and each line's problem becomes a "name:line: problem"
 * entry in errors.
 */
#include "ovpcompile/ReportSource.h"

#include "platform/CodePage.h"

#include <QLocale>
#include <QMap>

#include <optional>

namespace pelmora::ovp {
namespace {

using report::TBand;
using report::TLineItem;
using report::TTextAlignment;
using report::TTextItem;
using report::TTextKind;

using TFields = QMap<QString, QString>;

// A row that maps a source word to the number stored for it; Named searches these tables by exact,
// case-sensitive match.
struct TNamedValue
{
    const char* Name;
    int Value;
};

constexpr TNamedValue kAlignments[] = {{"centre", 0}, {"left", 1}, {"right", 2}, {"split", 3}};
constexpr TNamedValue kKinds[] = {{"plain", 0}, {"page", 1},    {"date", 2},      {"time", 3},
                                  {"bitmap", 4}, {"project", 5}, {"subproject", 6}};
// Style letters for the "style" field; StyleOf ORs the flags of every letter, so "bu" gives bold
// together with underline.
constexpr TNamedValue kStyleLetters[] = {{"b", report::kStyleBold}, {"i", report::kStyleItalic},
                                         {"u", report::kStyleUnderline}, {"s", report::kStyleStrikeOut}};

// Splits "key=value key="quoted value"" into fields; false on an unclosed quote or a token without "=".
bool SplitFields(const QString& text, TFields& fields, QString& problem)
{
    int i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        // The key runs to the next '='. A space before that '=' means a bare word, as in "x" or "a
        // b=1", and the line is refused.
        const int equals = text.indexOf(QLatin1Char('='), i);
        const int blank = text.indexOf(QLatin1Char(' '), i);
        if (equals < 0 || (blank >= 0 && blank < equals)) {
            problem = QStringLiteral("expected key=value at \"%1\"").arg(text.mid(i));
            return false;
        }
        const QString key = text.mid(i, equals - i);
        i = equals + 1;
        QString value;
        // A quoted value runs to the next quote, has no escapes and may hold spaces: text="Page 1"
        // x=2 gives text as Page 1 and x as 2. Scanning resumes right after the closing quote.
        if (i < text.size() && text[i] == QLatin1Char('"')) {
            const int close = text.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) {
                problem = QStringLiteral("unclosed quote");
                return false;
            }
            value = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            int end = i;
            while (end < text.size() && !text[end].isSpace())
                ++end;
            value = text.mid(i, end - i);
            i = end;
        }
        // insert replaces an earlier value, so a repeated key keeps its last value.
        fields.insert(key, value);
    }
    return true;
}

// Hands out the fields of one line by key and type and removes each key it reads; its own
// conversion problems go to the caller's problem string, and only the first one is kept.
class TFieldReader
{
public:
    TFieldReader(TFields fields, QString& problem) : mFields(std::move(fields)), mProblem(problem) {}

    double Real(const char* key, double fallback)
    {
        // take removes the key and returns a null string when the key is absent, which tells a
        // missing key apart and selects the fallback.
        const QString text = mFields.take(QString::fromLatin1(key));
        if (text.isNull())
            return fallback;
        bool ok = false;
        const double value = QLocale::c().toDouble(text, &ok);
        if (!ok)
            Fail(QStringLiteral("%1 is not a number: %2").arg(QLatin1String(key), text));
        return value;
    }
    int Int(const char* key, int fallback)
    {
        const QString text = mFields.take(QString::fromLatin1(key));
        if (text.isNull())
            return fallback;
        bool ok = false;
        const int value = QLocale::c().toInt(text, &ok);
        if (!ok)
            Fail(QStringLiteral("%1 is not a whole number: %2").arg(QLatin1String(key), text));
        return value;
    }
    QString Text(const char* key, const QString& fallback)
    {
        const QString text = mFields.take(QString::fromLatin1(key));
        return text.isNull() ? fallback : text;
    }
    template <std::size_t N>
    int Named(const char* key, const TNamedValue (&table)[N], int fallback)
    {
        const QString text = mFields.take(QString::fromLatin1(key));
        if (text.isNull())
            return fallback;
        for (const TNamedValue& row : table)
            if (text == QLatin1String(row.Name))
                return row.Value;
        // An unknown word is reported and the fallback is returned, so the rest of the line can
        // still be read.
        Fail(QStringLiteral("unknown %1: %2").arg(QLatin1String(key), text));
        return fallback;
    }
    // Reports keys that no one asked for.
    void Finish()
    {
        // Only keys that no getter took remain, so this must run after every field of the line has
        // been read; just the first leftover key, in key order, is named.
        if (!mFields.isEmpty())
            Fail(QStringLiteral("unknown key: %1").arg(mFields.firstKey()));
    }

private:
    void Fail(const QString& problem)
    {
        // Keeps the first problem, so a later failure does not hide an earlier one.
        if (mProblem.isEmpty())
            mProblem = problem;
    }

    TFields mFields;
    QString& mProblem;
};

// Converts to Windows-1252, which has one byte per character, so the byte count is the character
// count checked against capacity. The bytes are returned even when a problem is set.
std::string Encoded(const QString& text, int capacity, const char* what, QString& problem)
{
    bool lossless = true;
    std::string bytes = EncodeText(text, TCodePage::Windows1252, &lossless);
    if (!lossless)
        problem = QStringLiteral("%1 has characters outside Windows-1252").arg(QLatin1String(what));
    else if (bytes.size() > static_cast<std::size_t>(capacity))
        problem = QStringLiteral("%1 is longer than %2 characters").arg(QLatin1String(what)).arg(capacity);
    return bytes;
}

// An empty or missing style gives 0. An unknown letter is reported, but the known letters still
// count.
std::uint8_t StyleOf(const QString& letters, QString& problem)
{
    std::uint8_t style = 0;
    for (QChar letter : letters) {
        bool known = false;
        for (const TNamedValue& row : kStyleLetters)
            if (letter == QLatin1Char(row.Name[0])) {
                style |= static_cast<std::uint8_t>(row.Value);
                known = true;
            }
        if (!known)
            problem = QStringLiteral("unknown style letter: %1").arg(letter);
    }
    return style;
}

// The font of later text items, set by "defaults".
struct TTextDefaults
{
    // Used by each text item that gives no font or size of its own; a "defaults" line changes them
    // only for the text items after it.
    QString Font = QStringLiteral("Liberation Sans");
    int Size = 8;
};

// Missing keys give 0; the caller refuses a step of 0 or less.
TBand ParseBand(TFieldReader& f)
{
    TBand band;
    band.OffsetX = f.Real("x", 0);
    band.OffsetY = f.Real("y", 0);
    band.Width = f.Real("width", 0);
    band.LineStep = f.Real("step", 0);
    return band;
}

// A key absent from the line takes the fallback shown; align 1 is "left" and kind 0 is "plain" in
// their tables.
TTextItem ParseText(TFieldReader& f, const TTextDefaults& defaults, QString& problem)
{
    TTextItem item;
    item.Slot = f.Int("slot", 0);
    item.X = f.Real("x", 0);
    item.Y = f.Real("y", 0);
    item.Width = f.Real("w", 0);
    item.Height = f.Real("h", 0);
    item.FontName = Encoded(f.Text("font", defaults.Font), report::kMaxFontNameLength, "font", problem);
    item.FontSize = f.Int("size", defaults.Size);
    item.Style = StyleOf(f.Text("style", QString()), problem);
    // colour is read as a signed whole number and its bits are kept as unsigned.
    item.Colour = static_cast<std::uint32_t>(f.Int("colour", 0));
    item.Alignment = static_cast<TTextAlignment>(f.Named("align", kAlignments, 1));
    item.Kind = static_cast<TTextKind>(f.Named("kind", kKinds, 0));
    item.Text = Encoded(f.Text("text", QString()), report::kMaxTextLength, "text", problem);
    return item;
}

TLineItem ParseLine(TFieldReader& f)
{
    TLineItem item;
    item.X = f.Real("x", 0);
    item.Y = f.Real("y", 0);
    item.DX = f.Real("dx", 0);
    item.DY = f.Real("dy", 0);
    item.Thickness = static_cast<std::uint8_t>(f.Int("thick", 0));
    return item;
}

}  // namespace

void ParseReportSource(const QString& sourceText, const QString& sourceName, report::TReportDefinition& definition,
                       QStringList& errors)
{
    TTextDefaults defaults;
    std::optional<TBand> band;
    int bandNumber = 0;
    // Stores the open band, if there is one, and leaves no band open; it runs when a new band
    // begins and after the last line.
    const auto closeBand = [&] {
        if (band)
            definition.SetBand(bandNumber, std::move(band));
        band.reset();
    };
    // Splitting on LF and then trimming each line also strips a CR, so CR LF sources parse the
    // same.
    const QStringList lines = sourceText.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // "band 3 x=1 step=4" gives the keyword band and the rest "3 x=1 step=4"; the band branch
        // then takes the number off the front of rest.
        const QString keyword = line.section(QLatin1Char(' '), 0, 0);
        QString rest = line.section(QLatin1Char(' '), 1);
        QString problem;
        if (keyword == QLatin1String("band")) {
            // The previous band is stored first, so the duplicate check below also catches a
            // number repeated by the band just before. After a refused band line no band is open,
            // and the items that follow are reported as outside a band.
            closeBand();
            bool ok = false;
            bandNumber = rest.section(QLatin1Char(' '), 0, 0).toInt(&ok);
            rest = rest.section(QLatin1Char(' '), 1);
            if (!ok || bandNumber < 1 || bandNumber > report::kBandCount)
                problem = QStringLiteral("band number must be 1 to %1").arg(report::kBandCount);
            else if (definition.Band(bandNumber))
                problem = QStringLiteral("band %1 is given twice").arg(bandNumber);
        }
        TFields fields;
        if (problem.isEmpty() && SplitFields(rest, fields, problem)) {
            TFieldReader reader(fields, problem);
            if (keyword == QLatin1String("band")) {
                band = ParseBand(reader);
                // The band stays open even with this problem, so its items still parse and their
                // own errors are shown.
                if (band->LineStep <= 0 && problem.isEmpty())
                    problem = QStringLiteral("a band needs a step above 0");
            } else if (keyword == QLatin1String("defaults")) {
                defaults.Font = reader.Text("font", defaults.Font);
                defaults.Size = reader.Int("size", defaults.Size);
            } else if (!band) {
                problem = QStringLiteral("\"%1\" outside a band").arg(keyword);
            } else if (keyword == QLatin1String("text")) {
                band->Items.emplace_back(ParseText(reader, defaults, problem));
            } else if (keyword == QLatin1String("line")) {
                band->Items.emplace_back(ParseLine(reader));
            } else {
                problem = QStringLiteral("unknown keyword \"%1\"").arg(keyword);
            }
            // Finish runs only on a line with no problem yet, so leftover keys are reported only
            // when nothing else went wrong.
            if (problem.isEmpty())
                reader.Finish();
        }
        // Lines are numbered from 1, so the fifth line is reported as name:5.
        if (!problem.isEmpty())
            errors << QStringLiteral("%1:%2: %3").arg(sourceName).arg(index + 1).arg(problem);
    }
    // Stores the band still open at the end of the text.
    closeBand();
}

}  // namespace pelmora::ovp
