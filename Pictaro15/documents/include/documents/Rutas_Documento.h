// What the open and save commands share: paths between the editor's UTF-16
// texts and the file system, the case-blind test of a name's ending, and the
// numbers of the messages both show.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "Cp1252.h"
#include "files/Reemplazo_Empaquetado.h"

namespace pic {

inline std::filesystem::path Ruta_Fs(std::u16string_view ruta) {
  return std::filesystem::path(px::utf16_to_utf8(ruta));
}
inline std::u16string Ruta_U16(const std::filesystem::path& p) { return px::utf8_to_utf16(p.string()); }

// Whether `s` ends in `fin`, ASCII letters compared without case.
inline bool Termina_En(std::u16string_view s, std::u16string_view fin) {
  return s.size() >= fin.size() && Mayusculas_ASCII(s.substr(s.size() - fin.size())) == Mayusculas_ASCII(fin);
}

inline constexpr int16_t kMsgCambios = 21;   // the document changed: save it first?
inline constexpr int16_t kMsgVacio = 22;     // nothing to insert
inline constexpr int16_t kMsgYaExiste = 28;  // the file exists: replace it?
inline constexpr int16_t kMsgAnidado = 30;   // a symbol inside itself

// The most entities and widgets a page holds.
inline constexpr int32_t kMaxEntidades = 800;
inline constexpr int32_t kMaxWidgets = 800;

}  // namespace pic
