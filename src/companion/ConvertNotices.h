#pragma once

// What a reading or a writing tells beside its result: the records and values it left out, cut or
// replaced, each counted with the first of them, so that a conversion never hides a loss.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace movrel {

// "1 point" or "3 points": the count with the word that fits it.
QString CountOf(std::int64_t count, const char* singular, const char* plural);

// The sentence that tells of one thing, whose %1 is the first, or of several, whose %1 is their count and %2
// the first; empty for none.
QString CountedSentence(std::int64_t count, const char* one, const char* several, const QString& first);

// A text of the record shown in a message (8-bit code page, as the records hold texts).
QString Shown(std::string_view text);

// Things that met one trouble: how many, and the first of them as a message names it.
class TCounted
{
public:
    void Add(std::string_view first)
    {
        if (mCount++ == 0)
            mFirst.assign(first);
    }
    std::int64_t Count() const { return mCount; }
    const std::string& First() const { return mFirst; }

private:
    std::int64_t mCount = 0;
    std::string mFirst;
};

// A name or code written into a field of a comma-separated line: a comma would start the next field, so
// each becomes a blank; a text that held one is counted, as given, in `withCommas`.
std::string WithoutCommas(std::string text, TCounted& withCommas);

// "1 name held a comma, which separates <where>; it was written with a blank in its place: "..."." (or
// the plural with the first); empty when none did.
QString CommasNotice(const TCounted& withCommas, const char* singular, const char* plural, const char* where);

// Texts cut to the width of a column: how many were cut, the first, and the different texts that
// became one (a cut text that equals another text written there).
class TCutTexts
{
public:
    explicit TCutTexts(std::size_t width) : mWidth(width) {}

    // The text as the column holds it: its first `width` characters.
    std::string Cut(std::string_view text);

    const TCounted& Cuts() const { return mCuts; }
    // Each text that became one with another counts once; the first merge names both texts.
    std::int64_t Merges() const { return mMerges; }
    const std::string& FirstMergedText() const { return mFirstMerged.first; }
    const std::string& FirstMergedWith() const { return mFirstMerged.second; }

    // "2 names were longer than 15 characters and were cut; the first: "..." (written "..."). 1 pair of
    // different names became one: "..." and "..."." Empty when nothing was cut.
    QString Notice(const char* singular, const char* plural) const;

private:
    std::size_t mWidth;
    TCounted mCuts;
    std::string mFirstCut;  // as written
    std::int64_t mMerges = 0;
    std::pair<std::string, std::string> mFirstMerged;
    std::unordered_map<std::string, std::string> mSourceOf;  // written text -> the first text written so
    std::unordered_set<std::string> mSeen;                    // every text met
};

// The notices of one reading or writing, in the order they were added.
class CConvertNotices
{
public:
    // Adds a notice; an empty text adds nothing.
    void Add(const QString& text);
    bool IsEmpty() const { return mNotices.isEmpty(); }
    // Every notice, one a line.
    QString Text() const { return mNotices.join(QLatin1Char('\n')); }

private:
    QStringList mNotices;
};

}  // namespace movrel
