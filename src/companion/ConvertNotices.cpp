/*
 * Builds the English notices a conversion adds for values it changed, each telling a count and the
 * first such value. Commas are blanked in field texts and counted, and TCutTexts cuts texts to a
 * column width. It also counts the distinct texts whose cut form matches one already written.
 * CConvertNotices gathers the non-empty notices in order.
 */
#include "companion/ConvertNotices.h"

#include "platform/CodePage.h"

#include <algorithm>

namespace movrel {

QString CountOf(std::int64_t count, const char* singular, const char* plural)
{
    // Only a count of exactly 1 takes the singular; 0 reads "0 points".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? singular : plural));
}

QString CountedSentence(std::int64_t count, const char* one, const char* several, const QString& first)
{
    if (count == 0)
        return {};
    if (count == 1)
        return QString::fromLatin1(one).arg(first);
    // In the several sentence %1 is the count and %2 the first.
    return QString::fromLatin1(several).arg(count).arg(first);
}

QString Shown(std::string_view text)
{
    return pelmora::FromCodePage(text);
}

std::string WithoutCommas(std::string text, TCounted& withCommas)
{
    // A text with no comma is returned unchanged and not counted.
    if (text.find(',') == std::string::npos)
        return text;
    withCommas.Add(text);
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

QString CommasNotice(const TCounted& withCommas, const char* singular, const char* plural, const char* where)
{
    // The %1 and %2 are kept in the text so that CountedSentence fills them.
    const std::string one = std::string("1 ") + singular + " held a comma, which separates " + where +
                            "; it was written with a blank in its place: \"%1\".";
    const std::string several = std::string("%1 ") + plural + " held a comma, which separates " + where +
                                "; they were written with a blank in its place; the first: \"%2\".";
    return CountedSentence(withCommas.Count(), one.c_str(), several.c_str(), Shown(withCommas.First()));
}

std::string TCutTexts::Cut(std::string_view text)
{
    // substr stops at the end, so a text no longer than the width is written whole and not counted
    // as cut.
    std::string written(text.substr(0, mWidth));
    if (written.size() < text.size()) {
        if (mCuts.Count() == 0)
            mFirstCut = written;
        mCuts.Add(text);
    }
    // A text met before was counted then; a new text written as an earlier one became one with it.
    if (!mSeen.emplace(text).second)
        return written;
    // The map keeps the first text written in each form. Width 3: "ABCD" maps "ABC"; a later
    // "ABCE" or "ABC" finds it taken, counts a merge, and the first merge stores {"ABCD", "ABCE"}.
    const auto [source, inserted] = mSourceOf.try_emplace(written, text);
    if (!inserted && mMerges++ == 0)
        mFirstMerged = {source->second, std::string(text)};
    return written;
}

QString TCutTexts::Notice(const char* singular, const char* plural) const
{
    if (mCuts.Count() == 0)
        return {};
    // The one-cut sentence takes the singular as %1, the other takes CountOf's "2 names". The
    // remaining %2 to %4 are then filled with the width, the first cut text and its written form.
    QString text = mCuts.Count() == 1
                       ? QStringLiteral("1 %1 was longer than %2 characters and was cut: \"%3\" (written \"%4\").")
                             .arg(QString::fromLatin1(singular))
                       : QStringLiteral("%1 were longer than %2 characters and were cut; the first: \"%3\" (written \"%4\").")
                             .arg(CountOf(mCuts.Count(), singular, plural));
    text = text.arg(mWidth).arg(Shown(mCuts.First()), Shown(mFirstCut));
    // The merge sentence is added only when some text merged.
    if (mMerges == 1)
        text += QStringLiteral(" Different %1 became one once: \"%2\" and \"%3\".")
                    .arg(QString::fromLatin1(plural), Shown(mFirstMerged.first), Shown(mFirstMerged.second));
    else if (mMerges > 1)
        text += QStringLiteral(" Different %1 became one %2 times; the first: \"%3\" and \"%4\".")
                    .arg(QString::fromLatin1(plural))
                    .arg(mMerges)
                    .arg(Shown(mFirstMerged.first), Shown(mFirstMerged.second));
    return text;
}

void CConvertNotices::Add(const QString& text)
{
    // Skipping empty texts lets callers add a CountedSentence or Notice result even when it told
    // of nothing.
    if (!text.isEmpty())
        mNotices.append(text);
}

}  // namespace movrel
