#pragma once

#include "platform/Notifier.h"

#include <QString>

#include <string>
#include <vector>

namespace pelmora::test {

// Records every notice instead of showing it, and installs itself while it lives.
class TRecordingNotifier final : public TNotifier
{
public:
    struct Notice
    {
        TNoticeKind kind;
        QString text;
    };

    TRecordingNotifier();
    ~TRecordingNotifier() override;

    void Notify(TNoticeKind kind, const QString& text) override;

    const std::vector<Notice>& Notices() const { return mNotices; }
    int Count(TNoticeKind kind) const;
    bool AnyContains(const QString& part) const;
    // Every notice's text, one a line, for the message of a failed expectation.
    std::string AllTexts() const;
    void Clear() { mNotices.clear(); }

private:
    TNotifier* mPrevious;
    std::vector<Notice> mNotices;
};

}  // namespace pelmora::test
