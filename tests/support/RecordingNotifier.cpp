/*
 * Keeps every notice in order of arrival while installed as the current notifier. The constructor
 * saves the notifier in force and the destructor puts it back, so nested recorders must end in
 * reverse order of creation.
 */
#include "support/RecordingNotifier.h"

#include <algorithm>

namespace pelmora::test {

TRecordingNotifier::TRecordingNotifier()
    : mPrevious(&CurrentNotifier())
{
    SetCurrentNotifier(this);
}

TRecordingNotifier::~TRecordingNotifier()
{
    SetCurrentNotifier(mPrevious);
}

void TRecordingNotifier::Notify(TNoticeKind kind, const QString& text)
{
    mNotices.push_back({kind, text});
}

int TRecordingNotifier::Count(TNoticeKind kind) const
{
    return static_cast<int>(std::count_if(mNotices.begin(), mNotices.end(),
                                          [kind](const Notice& n) { return n.kind == kind; }));
}

bool TRecordingNotifier::AnyContains(const QString& part) const
{
    return std::any_of(mNotices.begin(), mNotices.end(), [&](const Notice& n) { return n.text.contains(part); });
}

std::string TRecordingNotifier::AllTexts() const
{
    // Each text ends with a newline; with no notices the result is empty.
    std::string texts;
    for (const Notice& notice : mNotices)
        texts += notice.text.toStdString() + '\n';
    return texts;
}

}  // namespace pelmora::test
