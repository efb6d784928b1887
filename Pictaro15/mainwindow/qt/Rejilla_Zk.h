// The main window's property grids: the grid control behind the members the
// window calls, the window as the grids' site, and the settings each grid
// starts with.
#pragma once
#include <QWidget>

#include <string>
#include <vector>

#include "GridEvents.h"
#include "automation/ControlSite.h"
#include "mainwindow/Rejilla_Propiedades.h"

namespace zkprop {
class ZkPropertyList;
}

namespace pic {

// A grid editor of the window (the object Rejilla_Propiedades hands around
// opaquely): the editor object the grids register.
class Editor_Rejilla {
 public:
  virtual ~Editor_Rejilla() = default;
  virtual zkprop::CEditorRef Editor() = 0;
};

// The window as the grids' host: its font as the ambient font, twips, and the
// grids' diagnostic lines as Qt warnings.
class Sitio_Rejilla final : public px::automation::ControlSite {
 public:
  explicit Sitio_Rejilla(const QWidget& ventana) : ventana_(ventana) {}
  px::automation::StdFontRef AmbientFont() const override;
  void PropertyChanged(std::u16string_view) override {}
  void DebugLog(std::u16string_view linea) override;

 private:
  const QWidget& ventana_;
};

class Rejilla_Zk final : public Rejilla_Propiedades {
 public:
  explicit Rejilla_Zk(zkprop::ZkPropertyList& rejilla) : rejilla_(rejilla) {}
  zkprop::ZkPropertyList& Control() { return rejilla_; }
  // The window's calls by name, as the window's earlier stand-in recorded them
  // ("RegisterEditor key", "Properties.Clear", "Refresh", ...).
  std::vector<std::u16string> llamadas;

  bool RegisterEditor(std::u16string_view clave, Editor_Rejilla* editor) override;
  void UnRegisterEditor(std::u16string_view clave) override;
  void Properties_Clear() override;
  void Refresh() override;
  void ColumnDividerPosition(float posicion) override;
  float ColumnDividerPosition() const override;
  void NameCaption(std::u16string_view texto) override;
  std::u16string NameCaption() const override;
  void ValueCaption(std::u16string_view texto) override;
  std::u16string ValueCaption() const override;
  void Font(const Fuente_Rejilla& fuente) override;
  Fuente_Rejilla Font() const override;

 private:
  zkprop::ZkPropertyList& rejilla_;
};

// The saved settings the page grid (widgets false) or the widget grid
// (widgets true) are loaded with, over the settings of a new grid.
void Carga_Ajustes_Rejilla(zkprop::ZkPropertyList& rejilla, bool widgets);

}  // namespace pic
