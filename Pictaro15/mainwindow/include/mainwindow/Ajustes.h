// The stored settings: the store of the settings file with its six value
// names, and how the numeric ones are read into their bounds.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SettingsStore.h"

namespace pic {

// Bounds and defaults of the stored settings.
inline constexpr int16_t kRejillaDefecto = 16, kRejillaMin = 2, kRejillaMax = 300;
inline constexpr float kEscalaDefecto = 2.0f, kEscalaMin = 1.0f, kEscalaMax = 1000.0f;
inline constexpr int16_t kSensibilidadDefecto = 1, kSensibilidadMax = 2;
inline constexpr int16_t kModoColoresDefecto = 0, kModoColoresMax = 1;

// An empty store of the section "Pictaro15" with the values "Path", "Lang",
// "Scale", "Reg", "HelpDraw" and "NCol", in the order they are written.
px::SettingsStore Almacen_Ajustes();

// The stored text of a name, cut at its first NUL; nothing when not stored.
std::optional<std::u16string> Lee_Valor(const px::SettingsStore& almacen, std::string_view nombre);

struct Ajustes_Numericos {
  float Factor_Escala = kEscalaDefecto;
  int16_t Tamano_Rejilla = kRejillaDefecto;
  int16_t Sensibilidad_Ayudas = kSensibilidadDefecto;
  int16_t Modo_Colores = kModoColoresDefecto;
};

// "Scale", "Reg", "HelpDraw" and "NCol" as read with the locale's decimal
// separator; a value missing, not numeric or out of bounds gives the default.
Ajustes_Numericos Lee_Ajustes_Numericos(const px::SettingsStore& almacen, char16_t separador);

// Appends "/" to a path unless its right-trimmed form ends in "/" or "\"; the
// appended path is the right-trimmed one.
void Anade_Barra_Final(std::string& ruta);
// The part of a text before its first NUL character.
std::u16string Hasta_Nulo(std::u16string_view texto);

}  // namespace pic
