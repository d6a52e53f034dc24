#pragma once

// The code table (App().Codes) as its grid shows it: code and description.

#include "shell/TableGridOwner.h"

namespace pelmora {

inline constexpr int kCodesHeadingGroup = 8517;
inline constexpr int kCodesColumnCount = 3;  // the row bar included

class TCodesGridOwner : public TTableGridOwner<TCodeRec>
{
public:
    TCodesGridOwner();
};

}  // namespace pelmora
