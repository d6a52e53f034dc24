#pragma once

#include "platform/SerialLink.h"
#include "platform/VirtualClock.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace pelmora {

// A serial line for tests, with a scripted instrument on the far end and a virtual clock:
// waiting for a byte moves the clock to the byte's arrival, or by the whole time-out when none
// arrives in it, so a silence of 30 seconds costs nothing. The script and the log of what was
// written survive Close and Open.
class TFakeSerialLink final : public TSerialLink
{
public:
    using TResponder = std::function<void(std::string_view written)>;

    explicit TFakeSerialLink(TVirtualClock& clock) : mClock(clock) {}

    // The peer sends `bytes` `after` the later of now and the arrival of its previous bytes, so a
    // row of calls is a timed script and a reply queued by the responder follows what is pending.
    void PeerSends(std::string_view bytes, std::chrono::milliseconds after = {});
    // Called with the bytes of every Write; may queue the peer's reply with PeerSends.
    void OnWritten(TResponder responder) { mResponder = std::move(responder); }
    // After `reads` more bytes read, the line breaks: waits, reads and writes fail with `error`.
    void FailAfter(int reads, const QString& error = QStringLiteral("Input/output error"));
    // Open fails with `error` (an empty text opens again).
    void RefuseOpen(const QString& error) { mRefusal = error; }

    const std::string& Written() const { return mWritten; }
    const TSerialSettings& Settings() const { return mSettings; }  // as given to the last Open
    int OpenCount() const { return mOpenCount; }
    // Bytes the peer has sent (or will send) that the engine has not read.
    std::size_t Unread() const { return mPending.size(); }

    bool Open(const TSerialSettings& settings) override;
    void Close() override { mOpen = false; }
    bool IsOpen() const override { return mOpen; }

    TLinkWait WaitForByte(std::chrono::milliseconds timeout) override;
    bool ByteReady() override;
    bool ReadByte(std::uint8_t& byte) override;

    bool Write(std::string_view bytes, std::chrono::milliseconds timeout) override;

    QString ErrorString() const override { return mError; }

private:
    struct TArrival
    {
        TClock::TimePoint At;
        std::uint8_t Byte;
    };

    bool Usable();

    TVirtualClock& mClock;
    std::deque<TArrival> mPending;
    std::string mWritten;
    TResponder mResponder;
    std::optional<int> mReadsBeforeFailure;
    QString mFailure;
    QString mRefusal;
    QString mError;
    TSerialSettings mSettings;
    int mOpenCount = 0;
    bool mOpen = false;
};

}  // namespace pelmora
