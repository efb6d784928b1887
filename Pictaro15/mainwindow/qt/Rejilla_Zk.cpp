/*
 * Adapts the zkprop grid control to the window's grid interface, with getters reading back from
 * the grid core. RegisterEditor, UnRegisterEditor, Properties_Clear, Refresh and the divider
 * setter first append their call name to llamadas, while the caption and font setters do not.
 * Sitio_Rejilla gives the grid the window's font as its ambient font and passes grid diagnostics
 * on as Qt warnings. Carga_Ajustes_Rejilla writes a fixed set of settings into a memory property
 * bag, and the grid core reads them and lays itself out.
 */
#include "Rejilla_Zk.h"

#include <QtGlobal>

#include <exception>

#include "QtAutomation.h"
#include "automation/PropertyBag.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {

using px::automation::StdFont;

px::automation::StdFontRef Sitio_Rejilla::AmbientFont() const {
  const QFont f = ventana_.font();
  // A font with no positive point size, which Qt reports when the size was set in pixels, falls
  // back to 8.25 points.
  auto fuente = StdFont::Create(px::ui::ToU16(f.family()), f.pointSizeF() > 0 ? f.pointSizeF() : 8.25);
  fuente->SetBold(f.bold());
  fuente->SetItalic(f.italic());
  return fuente;
}

void Sitio_Rejilla::DebugLog(std::u16string_view linea) {
  qWarning("%s", qUtf8Printable(px::ui::ToQString(linea)));
}

bool Rejilla_Zk::RegisterEditor(std::u16string_view clave, Editor_Rejilla* editor) {
  // The call is logged before the null check, so a rejected null editor still shows up in
  // llamadas.
  llamadas.push_back(u"RegisterEditor " + std::u16string(clave));
  if (!editor) return false;
  try {
    return rejilla_.core().RegisterEditor(clave, editor->Editor());
  } catch (const std::exception&) {
    // An empty key, or a key that already has its editor: the first stays.
    return false;
  }
}

void Rejilla_Zk::UnRegisterEditor(std::u16string_view clave) {
  llamadas.push_back(u"UnRegisterEditor " + std::u16string(clave));
  try {
    rejilla_.core().UnRegisterEditor(clave);
  } catch (const std::exception&) {
    // The active editor's value could not be stored: the editor goes all the same.
  }
}

void Rejilla_Zk::Properties_Clear() {
  llamadas.push_back(u"Properties.Clear");
  rejilla_.core().Properties()->Clear();
}

void Rejilla_Zk::Refresh() {
  llamadas.push_back(u"Refresh");
  // The core rebuilds its tree before the widget repaints, so the repaint shows the rebuilt rows.
  rejilla_.core().RefreshTree();
  rejilla_.Refresh();
}

void Rejilla_Zk::ColumnDividerPosition(float posicion) {
  llamadas.push_back(u"ColumnDividerPosition");
  rejilla_.core().SetColumnDivider(posicion);
}

float Rejilla_Zk::ColumnDividerPosition() const {
  return rejilla_.core().HeaderSplitter().SplitterLocation();
}

void Rejilla_Zk::NameCaption(std::u16string_view texto) {
  rejilla_.core().settings().NameCaption = std::u16string(texto);
  // The widget repaints so the header shows the new caption at once; unlike the divider setter,
  // this call is not logged.
  rejilla_.Refresh();
}

std::u16string Rejilla_Zk::NameCaption() const { return rejilla_.core().settings().NameCaption; }

void Rejilla_Zk::ValueCaption(std::u16string_view texto) {
  rejilla_.core().settings().ValueCaption = std::u16string(texto);
  rejilla_.Refresh();
}

std::u16string Rejilla_Zk::ValueCaption() const { return rejilla_.core().settings().ValueCaption; }

void Rejilla_Zk::Font(const Fuente_Rejilla& fuente) {
  // Only the name, size and bold flag are taken from Fuente_Rejilla.
  auto f = StdFont::Create(fuente.Nombre, fuente.Tamano);
  f->SetBold(fuente.Negrita);
  rejilla_.SetFont(*f);
}

Fuente_Rejilla Rejilla_Zk::Font() const {
  const auto& f = rejilla_.core().Font();
  // A grid that has no font yet yields a default-constructed Fuente_Rejilla.
  if (!f) return {};
  return {f->Name(), static_cast<float>(f->Size()), f->Bold()};
}

void Carga_Ajustes_Rejilla(zkprop::ZkPropertyList& rejilla, bool widgets) {
  px::automation::MemoryPropertyBag bolsa;
  auto pon = [&](std::u16string_view clave, const zkprop::Variant& valor) {
    bolsa.WriteProperty(clave, valor, zkprop::Variant::Missing());
  };
  pon(u"Font", zkprop::Variant(StdFont::Create(u"MS Sans Serif", 8.25)));
  pon(u"Indentation", zkprop::Variant(20.0f));
  pon(u"NameCaption", zkprop::Variant(u"Propiedad"));
  pon(u"ShowTabs", zkprop::Variant(false));
  pon(u"Sorted", zkprop::Variant(true));
  pon(u"ValueCaption", zkprop::Variant(u"Valor"));
  pon(u"ReadOnlyPropertyColor", zkprop::Variant(int32_t{16776960}));
  // Only the widget grid gets the tab captions and an empty default category; the page grid gets
  // SortOnHeaderClick turned off instead.
  if (widgets) {
    pon(u"AlphabeticTabCaption", zkprop::Variant(u"Alfab\u00e9tica"));
    pon(u"CategorizedTabCaption", zkprop::Variant(u"Por categor\u00edas"));
    pon(u"DefaultCategory", zkprop::Variant(u""));
  } else {
    pon(u"SortOnHeaderClick", zkprop::Variant(false));
  }
  rejilla.AmbientChanged(u"ScaleUnits");
  // The core reads the bag before LayoutControl, so the layout uses the loaded font, indentation
  // and captions.
  rejilla.core().ReadProperties(bolsa);
  rejilla.core().LayoutControl();
}

}  // namespace pic
