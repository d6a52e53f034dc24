#pragma once

#include "platform/EventPump.h"

namespace pelmora {

// The program's pump: the application's event loop handles what is pending (repaints, a Stop click).
class TApplicationEventPump final : public TEventPump
{
public:
    void ProcessEvents() override;
};

}  // namespace pelmora
