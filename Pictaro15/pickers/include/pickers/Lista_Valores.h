// The value list of a multi-state widget without its window: ten entries
// (numbers or image names), the count, the current entry, the scroll
// position of the three slots, the text of each slot's box and the list text.
// The editor dialog shows it and forwards the user's input to it.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pic {

class Lista_Valores {
 public:
  static constexpr int32_t kEntradas = 10;
  static constexpr int32_t kRanuras = 3;

  // One of the three slots as the window shows it.
  struct Ranura_Lista {
    bool visible = false;        // Label1, Label2, the box and the preview
    std::u16string etiqueta;     // Label1: "&" and the entry number
    std::u16string caja;         // the box's text
    uint32_t dibujos = 0;        // times its preview was drawn
  };

  // Loading: `Tipo_Grafico` 1 numbers, 2 image names; `valor` the row's value,
  // shown as it stands. Ten entries read afresh (a number entry by the grid's
  // number reader, rounded into 16 bits, 0 when it reads no such number), the
  // count, no current entry, scroll position 0, the boxes empty.
  void Carga(int16_t Tipo_Grafico, std::u16string_view valor);
  // The first slots filled, the slots refreshed, entry 0 current (none in an
  // empty list).
  void Mostrar_objetos();

  bool Numeros() const { return tipo_ != 2; }
  int32_t Cuenta() const { return cuenta_; }
  int32_t Actual() const { return actual_; }
  int32_t Posicion() const { return posicion_; }
  int32_t Maximo() const { return maximo_; }
  bool Barra_Habilitada() const { return barra_; }
  // The Valor label: the row's value until an entry is shown or edited, then the list text.
  const std::u16string& Valor() const { return valor_; }
  std::u16string Texto_Lista() const;
  int32_t Numero(int32_t k) const { return numeros_[static_cast<size_t>(k)]; }
  const std::u16string& Nombre(int32_t k) const { return nombres_[static_cast<size_t>(k)]; }
  std::u16string Texto_Entrada(int32_t k) const;
  const Ranura_Lista& Ranura(int32_t i) const { return ranuras_[static_cast<size_t>(i)]; }
  // The slot the frame surrounds, nothing when the current entry is out of view or absent.
  std::optional<int32_t> Marco() const;

  // The number a preview shows for a box's text: its leading number rounded
  // halves to even, -1 when that number is 0.
  static int32_t Numero_Vista(std::u16string_view caja);

  // Button states.
  struct Botones {
    bool Ordenar = false, Atras = false, Adelante = false, Insertar = true, Quitar = false;
  };
  const Botones& Estado_Botones() const { return botones_; }

  // The box of slot i took a new text (typed or written): the entry takes
  // its value, the list text is rebuilt and the preview redrawn.
  void Escribe_Caja(int32_t i, std::u16string_view texto);
  // A preview of slot i was clicked: its entry becomes current.
  void Elige_Ranura(int32_t i);
  // The scroll bar moved (clamped to 0..maximum).
  void Pon_Posicion(int32_t v);
  // A key in the slots' frame (virtual-key codes); true when it is a navigation key.
  bool Tecla(int16_t codigo);
  // Insertar with the picker's answer (empty: nothing).
  void Inserta(std::u16string_view elegido);
  // Quitar.
  void Quita();
  // Ordenar: `adelante` swaps the current entry with the next one, else with the previous one.
  void Mueve(bool adelante);

  // Characters that may be typed into a box.
  static bool Tecla_Admitida(char16_t c) {
    return (c >= 48 && c <= 57) || c == 8 || c == 32 || c == 46 || (c >= 61 && c <= 122);
  }
  // Typed length limit of a box: 3 digits or 16 characters.
  int32_t Largo_Caja() const { return Numeros() ? 3 : 16; }
  // Leaving the box of slot i with a null value (message 5).
  bool Caja_Nula(int32_t i) const;
  // The checks of Aceptar: 0 when the list passes, else the message code (2, 3, 4 or 13).
  int16_t Comprueba() const;

 private:
  void Actualiza_Entrada(int32_t i);
  void Actualiza_Ranuras();
  void Actualiza_Botones();
  void Desplaza();  // the scroll update
  void Pon_Valor_Barra(int32_t v);
  void Mantiene_Vista(bool refresca);
  bool Presente(int32_t k) const;
  void Vacia(int32_t k);
  void Intercambia(int32_t a, int32_t b);

  int16_t tipo_ = 1;
  std::array<int32_t, kEntradas> numeros_{};
  std::array<std::u16string, kEntradas> nombres_;
  int32_t cuenta_ = 0;
  int32_t actual_ = -1;
  int32_t posicion_ = 0;
  int32_t maximo_ = 0;
  bool barra_ = false;
  std::u16string valor_;
  std::array<Ranura_Lista, kRanuras> ranuras_;
  Botones botones_;
};

}  // namespace pic
