#pragma once

// Transfers of whole files against a scripted total station, one table for both the in-memory line
// (virtual clock) and the pseudo-terminal line (real time): the station's script asserts every byte
// Movrel writes, the row the statuses posted and the file left behind.

#include "companion/InstrumentLink.h"
#include "companion/TransferThreads.h"
#include "transfer/PtyInstrument.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace movrel::test {

using pelmora::test::TInstrumentStep;

enum class TLinkKind { Zem, Jvq, JvqRaw };
enum class TDirection { Sending, Receiving };

struct TLinkScenario
{
    std::string Name;
    TLinkKind Kind = TLinkKind::Jvq;
    TDirection Direction = TDirection::Sending;
    std::string File;                    // Send: the file sent; Receive: what the file holds afterwards
    std::vector<TInstrumentStep> Script;  // the station
    std::vector<int> Statuses;           // the status codes posted, in order
};

// The row by its name, in test listings and failure messages.
void PrintTo(const TLinkScenario& scenario, std::ostream* out);

// Short limits, so silences cost little in real time; the order of their ends stays the real one.
// `pace` widens every limit alike, and with them the station's pause before it speaks first (see
// LinkScenarios): over a pseudo-terminal pair the station shares a busy machine with Movrel, and its
// bytes may come later than the shortest limits allow. Slices stay as they are.
TLinkTimings ShortTimings(int pace = 1);

// The name the ZEM link sends for the data file of the scenarios.
inline constexpr char kDataFileName[] = "data.txt";

// The station waits 150 ms times `pace` before it speaks first, once Movrel's end is surely open
// (opening discards what came before).
std::vector<TLinkScenario> LinkScenarios(int pace = 1);
std::chrono::milliseconds SettlingPause(int pace);

// The text followed by its check character and CR LF, as each link writes it.
std::string ZemLine(const std::string& text);
std::string JvqLine(const std::string& text);

std::unique_ptr<CInstrumentLink> MakeLink(TLinkKind kind, const QString& path, const QString& port, int pace = 1);

// Runs the scenario's worker procedure on this thread and returns the statuses it posted. The request
// or handshake is repeated for five request waits of the link; the go-ahead is awaited as long.
std::vector<int> RunProc(TDirection direction, CInstrumentLink& link, pelmora::TClock& clock,
                         std::stop_token abort = {});

}  // namespace movrel::test
