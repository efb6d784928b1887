// Painting the grid's rows: a full repaint of a 400 x 600 pixel tree window
// showing a screen of a 1,000-row grid, and the repaint after a one-row scroll
// (the pixels move, only the uncovered band is painted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <memory>
#include <string>

#include "automation/Text.h"
#include "zkprop/ZkPropertyList.h"

namespace {

using namespace zkprop;

struct Grid {
  QWidget top;
  ZkPropertyList* grid;
  Grid() {
    grid = new ZkPropertyList(&top);
    grid->SetScrollBarExtent(17);
    PropertyGridCore& c = grid->core();
    c.LetShowTabs(false);
    c.LetShowDescription(false);
    c.LetHeaders(zkHeadersNone);
    c.LetGrid(zkGridDotted);
    c.LetTreeStyle(zkTreeLinesPlusMinusText);
    c.LetPropertyBackColor(0x80000005);
    c.LetForeColor(0x80000012);
    c.LetLineColor(0x80000010);
    c.LetHighlightBackColor(0x8000000D);
    c.LetHighlightForeColor(0x8000000E);
    for (int i = 0; i < 1000; ++i)
      c.Properties()->Add(px::automation::Widen("Property" + std::to_string(i)),
                          Variant(px::automation::Widen("Value " + std::to_string(i))),
                          px::automation::Widen("Category" + std::to_string(i / 50)));
    grid->resize(402, 602);  // a one-pixel border around a 400 x 600 tree window
    top.resize(420, 620);
    top.show();
    QApplication::processEvents();
  }
};

void BM_RepaintTree(benchmark::State& state) {
  Grid g;
  QWidget* tree = g.grid->TreeWindow();
  QImage target(tree->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    tree->render(&target);
    benchmark::DoNotOptimize(target.bits());
  }
  state.counters["rows"] = static_cast<double>(tree->height()) / g.grid->core().RowHeight();
}
BENCHMARK(BM_RepaintTree)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneRow(benchmark::State& state) {
  Grid g;
  QScrollBar* bar = g.grid->VScroll();
  int step = 1;
  for (auto _ : state) {
    // Down a row, then back up: each iteration is one scroll and its repaint.
    bar->setValue(bar->value() + step);
    step = -step;
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ScrollOneRow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
