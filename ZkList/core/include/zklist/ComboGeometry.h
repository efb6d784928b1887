// Where the list box puts its combo box inside its client area.
//
// The combo box's frame adds `allowance` pixels of height around its
// selection field. With the 3D look and a single border the combo box shows
// its own sunken edge and exactly covers the client area; otherwise it grows
// by adj pixels (allowance - 1, or allowance when that is 0 or 1) and moves up
// and left by half of that, so its edge lies outside the client area and is
// clipped away.
#pragma once
#include <cstdint>

namespace zk {

enum zkAppearance : int32_t { zkFlat = 0, zk3d = 1 };
enum zkBorderStyle : int32_t { zkNone = 0, zkFixedSingle = 1 };

struct ComboGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int selectionHeight = 0;  // height of the selection field
  bool operator==(const ComboGeometry&) const = default;
};

// The combo box for a client area of width x height pixels. x = y =
// round(-adj / 2) with halves to even (adj 5 and 3 give -2, adj 1 gives 0).
ComboGeometry comboGeometry(int width, int height, int allowance, zkAppearance appearance,
                            zkBorderStyle borderStyle);

// Whether the control draws its own one-pixel border (flat look, single border).
inline bool hasOwnBorder(zkAppearance appearance, zkBorderStyle borderStyle) {
  return appearance == zkFlat && borderStyle == zkFixedSingle;
}

}  // namespace zk
