/*
 * Sets up the shared stage for the transfer tests. TransferTestMessages builds the message
 * entries: data formats in group 10, recorder lines in group 11 and placeholder texts "T21-n" in
 * group 21. The fixture installs those entries, points the app context at a settings area in a
 * temporary program folder, and builds the engine on the fake line and virtual clock. A test
 * scripts the instrument with Converse, runs Download into Target(), and then checks the writes
 * against ExpectedWrites, the file against TargetBytes and the notices with Shown.
 */
#include "TransferFixture.h"

#include "model/AppContext.h"

#include <QFile>

namespace pelmora::test {
namespace {

// A recorder line with the fixed columns of group 11.
QString RecorderLine(int protocol, int subOption)
{
    // Each `arg` fills the lowest remaining marker in turn. The id is zero-padded to three digits,
    // the description is left-aligned in 35 columns (the negative width), and protocol and
    // sub-option take two digits each. For example, protocol 3 with sub-option 2 starts "117 Prova
    // protocollo 3/2".
    return QStringLiteral("%1 %2 %3 %4 1 0  9600 E 7 1 1100 017 019 *.dat")
        .arg(RecorderIdFor(protocol, subOption), 3, 10, QLatin1Char('0'))
        .arg(QStringLiteral("Prova protocollo %1/%2").arg(protocol).arg(subOption), -35)
        .arg(protocol, 2, 10, QLatin1Char('0'))
        .arg(subOption, 2, 10, QLatin1Char('0'));
}

// A data-format line with the fixed columns of group 10.
QString FormatLine(int id, int formatType)
{
    // Same layout as the recorder line: a three-digit id, a name left-aligned in 35 columns, and
    // the format type in two digits.
    return QStringLiteral("%1 %2 %3 00 1 0 *.txt")
        .arg(id, 3, 10, QLatin1Char('0'))
        .arg(QStringLiteral("Formato di prova %1").arg(formatType), -35)
        .arg(formatType, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::vector<ovs::TMessageEntry> TransferTestMessages()
{
    std::vector<ovs::TMessageEntry> entries{
        {10, kPlainFormat, FormatLine(kPlainFormat, 1), {}},
        {10, kEnqLineFormat, FormatLine(kEnqLineFormat, 45), {}},
        {10, kJobFileFormat, FormatLine(kJobFileFormat, 46), {}},
        {19, 6, QStringLiteral("Errore durante la lettura del file"), {}},
    };
    // Group 21 texts carry only their index, so a test can tell which text the engine showed by
    // number.
    for (const int text : {12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40})
        entries.push_back({21, text, QStringLiteral("T21-%1").arg(text), {}});
    // The engine fills "%1" with the object, leaving "T21-26 <object>", which Shown still matches
    // through the space.
    entries.push_back({21, 26, QStringLiteral("T21-26 %1"), {}});  // the deletion question, around its object
    // Entry indices run from 1 to 235 (47 protocols × 5 sub-options), protocol first. They are not
    // recorder ids: index 1 carries id 100.
    int index = 0;
    for (int protocol = 0; protocol <= 46; ++protocol)
        for (int subOption = 0; subOption <= 4; ++subOption)
            entries.push_back({11, ++index, RecorderLine(protocol, subOption), {}});
    return entries;
}

int RecorderIdFor(int protocol, int subOption)
{
    // Five ids per protocol starting at 100, unique while subOption stays within 0–4. For example,
    // protocol 2 with sub-option 3 gives 113.
    return 100 + protocol * 5 + subOption;
}

std::string Repeat(char c, int count)
{
    return std::string(static_cast<std::size_t>(count), c);
}

TransferFixture::TransferFixture()
{
    // The empty .OVS file is written before the area is built from the same folder's "Pelmora"
    // path.
    mProgram.Write(QStringLiteral("Pelmora.OVS"), {});
    mArea = std::make_unique<TCaddArea>(mProgram.FilePath(QStringLiteral("Pelmora")));
    App().CaddArea = mArea.get();
    mMessages = std::make_unique<TInstalledMessages>(TransferTestMessages());
    mReg = std::make_unique<TzrReg>(mLink, mClock);
}

TransferFixture::~TransferFixture()
{
    // The engine and messages are released, and the global pointer cleared, before the members
    // (mArea included) are destroyed, so App() never points at a freed area.
    mReg.reset();
    mMessages.reset();
    App().CaddArea = nullptr;
}

TRecorderRec TransferFixture::Recorder(int protocol, int subOption, int formatId) const
{
    TRecorderRec recorder;
    recorder.RecorderId = RecorderIdFor(protocol, subOption);
    recorder.FormatId = formatId;
    return recorder;
}

bool TransferFixture::Download(int protocol, int subOption, const TDownloadJob& job, int formatId)
{
    TDownloadJob target = job;
    // Any FileName the caller set is replaced, so TargetBytes always reads the download back.
    target.FileName = Target();
    return mReg->Download(Recorder(protocol, subOption, formatId), target);
}

void TransferFixture::Converse(std::vector<TPeerStep> steps)
{
    // Replaces any earlier script and handler, and restarts matching at the first step.
    mSteps = std::move(steps);
    mStep = 0;
    mLink.OnWritten([this](std::string_view written) {
        if (mStep >= mSteps.size()) {
            ADD_FAILURE() << "write after the last step: " << ::testing::PrintToString(std::string(written));
            return;
        }
        EXPECT_EQ(std::string(written), mSteps[mStep].Written) << "step " << mStep;
        // The reply goes out even after a mismatch, so the dialogue continues and later mismatches
        // are reported too. A write past the last step gets no reply.
        mLink.PeerSends(mSteps[mStep].Reply, std::chrono::milliseconds(10));
        ++mStep;
    });
}

std::string TransferFixture::ExpectedWrites() const
{
    std::string writes;
    for (const TPeerStep& step : mSteps)
        writes += step.Written;
    return writes;
}

std::string TransferFixture::TargetBytes() const
{
    QFile file(Target());
    // A sentinel that differs from the contents of an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return "<no file>";
    return file.readAll().toStdString();
}

bool TransferFixture::Shown(int text) const
{
    // Requiring an exact match or a following space or newline keeps "T21-1" from matching
    // "T21-19".
    const QString wanted = QStringLiteral("T21-%1").arg(text);
    for (const auto& notice : mNotices.Notices())
        if (notice.text == wanted || notice.text.startsWith(wanted + QLatin1Char(' ')) ||
            notice.text.startsWith(wanted + QLatin1Char('\n')))
            return true;
    return false;
}

}  // namespace pelmora::test
