/*
 * Adapts the zkprop property grid to the interfaces the property code uses. Sitio_Rejilla gives
 * the grid an ambient font from the host window and a debug log. Rejilla_Zk forwards captions, the
 * column divider, the font and refresh calls to the grid's core. Carga_Ajustes_Rejilla sets a
 * grid's starting state: first the defaults of a new grid, then the saved values of the page or
 * widget grid, and lays it out last.
 */
#include "Rejilla_Zk.h"

#include <QtGlobal>

#include "QtAutomation.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {

using px::automation::StdFont;

px::automation::StdFontRef Sitio_Rejilla::AmbientFont() const {
  const QFont f = ventana_.font();
  // Qt reports a point size of -1 for a font set in pixels; 8.25 points is used then.
  auto fuente = StdFont::Create(px::ui::ToU16(f.family()), f.pointSizeF() > 0 ? f.pointSizeF() : 8.25);
  fuente->SetBold(f.bold());
  fuente->SetItalic(f.italic());
  return fuente;
}

void Sitio_Rejilla::DebugLog(std::u16string_view linea) {
  qWarning("%s", qUtf8Printable(px::ui::ToQString(linea)));
}

// Always refuses, and UnRegisterEditor has nothing to remove.
bool Rejilla_Zk::RegisterEditor(std::u16string_view, Editor_Rejilla*) {
  // The grid takes host editors once its editors exist.
  return false;
}

void Rejilla_Zk::UnRegisterEditor(std::u16string_view) {}

void Rejilla_Zk::Properties_Clear() { rejilla_.core().Properties()->Clear(); }

void Rejilla_Zk::Refresh() {
  // The tree is rebuilt before the control repaints, so the repaint shows the current properties.
  rejilla_.core().RefreshTree();
  rejilla_.Refresh();
}

void Rejilla_Zk::ColumnDividerPosition(float posicion) { rejilla_.core().SetColumnDivider(posicion); }

float Rejilla_Zk::ColumnDividerPosition() const {
  return rejilla_.core().HeaderSplitter().SplitterLocation();
}

void Rejilla_Zk::NameCaption(std::u16string_view texto) {
  // Each caption setter repaints at once.
  rejilla_.core().settings().NameCaption = std::u16string(texto);
  rejilla_.Refresh();
}

std::u16string Rejilla_Zk::NameCaption() const { return rejilla_.core().settings().NameCaption; }

void Rejilla_Zk::ValueCaption(std::u16string_view texto) {
  rejilla_.core().settings().ValueCaption = std::u16string(texto);
  rejilla_.Refresh();
}

std::u16string Rejilla_Zk::ValueCaption() const { return rejilla_.core().settings().ValueCaption; }

void Rejilla_Zk::Font(const Fuente_Rejilla& fuente) {
  // Only name, size and bold are passed on; italic is not set.
  auto f = StdFont::Create(fuente.Nombre, fuente.Tamano);
  f->SetBold(fuente.Negrita);
  rejilla_.SetFont(*f);
}

Fuente_Rejilla Rejilla_Zk::Font() const {
  const auto& f = rejilla_.core().Font();
  // A grid with no font gives a default Fuente_Rejilla.
  if (!f) return {};
  return {f->Name(), static_cast<float>(f->Size()), f->Bold()};
}

void Carga_Ajustes_Rejilla(zkprop::ZkPropertyList& rejilla, bool widgets) {
  zkprop::PropertyGridCore& core = rejilla.core();
  zkprop::GridSettings& s = core.settings();
  // A new grid's settings.
  s.ActiveView = zkprop::zkAlphabetic;
  s.AlphabeticTabCaption = u"Alphabetic";
  s.BackColor = 0x8000000F;
  s.CategorizedTabCaption = u"Categorized";
  s.CategoryAppearance = 1;
  s.CategoryBackColor = 0x8000000F;
  s.CategoryBold = true;
  s.CategoryForeColor = 0x80000012;
  s.CategorySeparator = u"|";
  s.CustomSort = false;
  s.DefaultCategory = u"Misc";
  s.ForeColor = 0x80000012;
  s.Grid = 2;
  s.Headers = zkprop::zkHeaders3d;
  s.HighlightBackColor = 0x8000000D;
  s.HighlightForeColor = 0x8000000E;
  s.LineColor = 0x80000010;
  s.NameCaption = u"Property";
  s.PropertyBackColor = 0x80000005;
  s.PropertyForeColor = 0x80000012;
  s.ReadOnlyPropertyColor = 0x80000011;
  s.PictureLayout = 0;
  s.ReadOnly = false;
  s.TreeStyle = 1;
  s.ShowDescription = true;
  s.ShowTabs = true;
  s.ShowToolTip = true;
  s.Sorted = false;
  s.SortOnHeaderClick = true;
  s.ValueCaption = u"Value";
  s.RecordsetToolbar = 0;
  s.InspectionDepth = 1;
  // The saved settings of each grid.
  s.ShowTabs = false;
  s.Sorted = true;
  s.NameCaption = u"Propiedad";
  s.ValueCaption = u"Valor";
  s.ReadOnlyPropertyColor = 16776960;
  // Widget grids get translated tab captions and no default category; page grids do not sort on
  // header clicks.
  if (widgets) {
    s.AlphabeticTabCaption = u"Alfab\u00e9tica";
    s.CategorizedTabCaption = u"Por categor\u00edas";
    s.DefaultCategory = u"";
  } else {
    s.SortOnHeaderClick = false;
  }
  // Indentation is saved in twips and kept in pixels.
  core.m_fIndentation = static_cast<float>(core.ScaleXToPixels(20));
  // The font is set after the settings, and LayoutControl runs last so the layout uses the final
  // font and indentation.
  auto fuente = StdFont::Create(u"MS Sans Serif", 8.25);
  rejilla.SetFont(*fuente);
  rejilla.AmbientChanged(u"ScaleUnits");
  core.LayoutControl();
}

}  // namespace pic
