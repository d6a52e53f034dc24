#pragma once

// The GPS point list (format type 51): comma-separated lines ("#" stands for a blank inside a field) of
// name, latitude, longitude (degrees, minutes and seconds), height and description, each handed to
// StoreStation. The tables keep no geodetic positions: the read counts the points and tells the user
// that nothing was added.

#include "recorder/FormatRegistry.h"

namespace pelmora {

void ImportGPSPointList(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts,
                        const std::function<void()>& afterLine);

}  // namespace pelmora
