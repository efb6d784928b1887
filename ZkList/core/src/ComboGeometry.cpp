#include "zklist/ComboGeometry.h"

namespace zk {
namespace {

// -n / 2 to the nearest integer, halves to the even neighbour.
int halfNegatedToEven(int n) {
  const int q = -n / 2;  // truncated toward zero
  if (n % 2 == 0) return q;
  // -n / 2 lies halfway between q and q - 1 (n > 0) or q and q + 1 (n < 0).
  const int other = n > 0 ? q - 1 : q + 1;
  return q % 2 == 0 ? q : other;
}

}  // namespace

ComboGeometry comboGeometry(int width, int height, int allowance, zkAppearance appearance,
                            zkBorderStyle borderStyle) {
  int adj = 0;
  if (!(appearance == zk3d && borderStyle == zkFixedSingle)) adj = allowance > 1 ? allowance - 1 : allowance;
  ComboGeometry g;
  g.x = g.y = halfNegatedToEven(adj);
  g.width = width + adj;
  g.height = height + adj;
  g.selectionHeight = height - allowance + adj;
  return g;
}

}  // namespace zk
