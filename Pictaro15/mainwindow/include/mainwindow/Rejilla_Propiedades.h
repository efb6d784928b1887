// The members of a property grid that the main window calls, and a stand-in
// that records them for as long as the window holds no grid control.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pic {

// A grid's in-place editor object; opaque to the main window.
class Editor_Rejilla;

// A grid's font.
struct Fuente_Rejilla {
  std::u16string Nombre;
  float Tamano = 8.25f;
  bool Negrita = false;
  bool operator==(const Fuente_Rejilla&) const = default;
};

class Rejilla_Propiedades {
 public:
  virtual ~Rejilla_Propiedades() = default;
  // Registers a host editor under a key; false when none was registered.
  virtual bool RegisterEditor(std::u16string_view clave, Editor_Rejilla* editor) = 0;
  virtual void UnRegisterEditor(std::u16string_view clave) = 0;
  // Properties.Clear: removes every row.
  virtual void Properties_Clear() = 0;
  virtual void Refresh() = 0;
  virtual void ColumnDividerPosition(float posicion) = 0;
  virtual float ColumnDividerPosition() const = 0;
  virtual void NameCaption(std::u16string_view texto) = 0;
  virtual std::u16string NameCaption() const = 0;
  virtual void ValueCaption(std::u16string_view texto) = 0;
  virtual std::u16string ValueCaption() const = 0;
  virtual void Font(const Fuente_Rejilla& fuente) = 0;
  virtual Fuente_Rejilla Font() const = 0;
};

// Keeps what it is given and records each call by name ("RegisterEditor
// ColorZerbo", "Properties.Clear", "Refresh", ...); shows nothing.
class Rejilla_Registro final : public Rejilla_Propiedades {
 public:
  std::vector<std::u16string> llamadas;
  std::vector<std::u16string> editores;  // keys registered now

  bool RegisterEditor(std::u16string_view clave, Editor_Rejilla* editor) override {
    llamadas.push_back(u"RegisterEditor " + std::u16string(clave));
    if (clave.empty() || !editor) return false;
    for (const auto& e : editores)
      if (e == clave) return true;
    editores.emplace_back(clave);
    return true;
  }
  void UnRegisterEditor(std::u16string_view clave) override {
    llamadas.push_back(u"UnRegisterEditor " + std::u16string(clave));
    std::erase(editores, std::u16string(clave));
  }
  void Properties_Clear() override { llamadas.push_back(u"Properties.Clear"); }
  void Refresh() override { llamadas.push_back(u"Refresh"); }
  void ColumnDividerPosition(float p) override {
    llamadas.push_back(u"ColumnDividerPosition");
    divisor_ = p;
  }
  float ColumnDividerPosition() const override { return divisor_; }
  void NameCaption(std::u16string_view t) override { nombre_ = t; }
  std::u16string NameCaption() const override { return nombre_; }
  void ValueCaption(std::u16string_view t) override { valor_ = t; }
  std::u16string ValueCaption() const override { return valor_; }
  void Font(const Fuente_Rejilla& f) override { fuente_ = f; }
  Fuente_Rejilla Font() const override { return fuente_; }

 private:
  float divisor_ = 0;
  std::u16string nombre_ = u"Property", valor_ = u"Value";
  Fuente_Rejilla fuente_;
};

}  // namespace pic
