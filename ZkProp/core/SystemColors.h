// The system colours the grid and its colour controls name: OLE colours with
// the high bit set, turned into RGB when drawn (TranslateColor).
#pragma once
#include "automation/OleColor.h"

namespace zkprop {

inline constexpr px::automation::OLE_COLOR kWindow = 0x80000005u;
inline constexpr px::automation::OLE_COLOR kHighlight = 0x8000000Du;
inline constexpr px::automation::OLE_COLOR kHighlightText = 0x8000000Eu;
inline constexpr px::automation::OLE_COLOR kButtonFace = 0x8000000Fu;
inline constexpr px::automation::OLE_COLOR kButtonShadow = 0x80000010u;
inline constexpr px::automation::OLE_COLOR kGrayText = 0x80000011u;
inline constexpr px::automation::OLE_COLOR kButtonText = 0x80000012u;
inline constexpr px::automation::OLE_COLOR k3DHighlight = 0x80000014u;
inline constexpr px::automation::OLE_COLOR k3DDarkShadow = 0x80000015u;
inline constexpr px::automation::OLE_COLOR kInfoBackground = 0x80000018u;  // tool tips

}  // namespace zkprop
