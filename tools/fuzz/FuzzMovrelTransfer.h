#pragma once

// One transfer of Movrel's over a fake line with a virtual clock, as fuzz_movrel_link's input tells it
// (chunks as in FuzzPeer.h): the options, the data file sent, what the station sends unasked, then its
// answer to each write. Byte 0 of the options: bits 0-1 the link (0 ZEM, 1 JVQ, 2 JVQ without protocol,
// 3 ZEM again); bit 2 Movrel sends; bit 3 what the station sends unasked was already on the line when
// the port opened, so Movrel drops it as stale; bits 4-7, when not 0, the line breaks after
// 3 x (that number - 1) bytes read. The worker procedure of Movrel's transfer threads runs on this thread.

#include "FuzzInput.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelmora::fuzz {

enum TMovrelLinkKind { kMovrelZem = 0, kMovrelJvq = 1, kMovrelJvqRaw = 2 };

struct TMovrelLinkOptions
{
    int Link = kMovrelZem;
    bool Sending = false;
    bool StaleUnasked = false;
    int BreakAfterReads = -1;  // -1: the line does not break

    // Whether the station's lines carry check characters (a receive with protocol), and their base.
    bool LinesChecked() const { return !Sending && Link != kMovrelJvqRaw; }
    std::uint8_t CheckBase() const;
    // The first chunk of the input whose bytes reach Movrel from the station.
    std::size_t FirstStationChunk() const { return StaleUnasked ? 3 : 2; }
};

TMovrelLinkOptions MovrelLinkOptionsOf(TInput input);

struct TMovrelLinkRun
{
    TMovrelLinkOptions Options;
    std::vector<int> Statuses;    // as posted, in order
    std::size_t StationBytes = 0;  // sent by the station in all
    QString DataFile;             // the file sent or received
};

TMovrelLinkRun RunMovrelLink(TInput input);

}  // namespace pelmora::fuzz
