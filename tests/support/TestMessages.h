#pragma once

#include "model/OvxFiles.h"
#include "ovscompile/MessageSource.h"
#include "support/TempFolder.h"

#include <vector>

namespace pelmora::test {

// A message file compiled from the given entries into a private folder, open and installed as the
// program's message file (App().OvxFiles) while the object lives.
class TInstalledMessages
{
public:
    explicit TInstalledMessages(const std::vector<ovs::TMessageEntry>& entries);
    ~TInstalledMessages();
    TInstalledMessages(const TInstalledMessages&) = delete;
    TInstalledMessages& operator=(const TInstalledMessages&) = delete;

    TOvxFiles& Reader() { return mReader; }

private:
    TTempFolder mFolder;
    TOvxFiles mReader;
};

// The application object the widget tests need, made once per test program.
void EnsureTestApplication();

}  // namespace pelmora::test
