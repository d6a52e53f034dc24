/*
 * Hands out the one program-wide context, built on first call.
 */
#include "model/AppContext.h"

namespace pelmora {

TAppContext& App()
{
    // Every call returns this same object, which lives until exit.
    static TAppContext context;
    return context;
}

}  // namespace pelmora
