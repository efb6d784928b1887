// Reads arbitrary bytes as an old user-text file and as an old help-text
// file. Whatever block a reading accepts is composed into MsgFile.txt and read
// back: the tables must hold exactly the accepted lines' texts (number in
// range, blanks trimmed, the last line of a number winning, the text U+0000
// standing for none) in the chosen column, and no other cell.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "MsgFile.h"
#include "files/ConvierteTextos.h"

namespace {

// The number of an accepted line: blanks and tabs, a sign, digits.
int64_t Numero(std::u16string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool negativo = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negativo = s[i++] == u'-';
  int64_t v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) v = std::min<int64_t>(v * 10 + (s[i] - u'0'), 1000000);
  return negativo ? -v : v;
}

// What the block's lines leave in a table of numbers primero..ultimo.
std::map<int32_t, std::u16string> Esperado(std::u16string_view bloque, int32_t primero, int32_t ultimo) {
  std::map<int32_t, std::u16string> r;
  while (!bloque.empty()) {
    const std::size_t fin = bloque.find(u"\r\n");
    const std::u16string_view l = bloque.substr(0, fin);
    bloque = fin == std::u16string_view::npos ? std::u16string_view() : bloque.substr(fin + 2);
    if (l.empty() || l[0] != u';') std::abort();  // only lines the reader takes as text lines
    const std::size_t dolar = l.find(u'$');
    if (dolar == std::u16string_view::npos) std::abort();
    const int64_t n = Numero(l.substr(1, dolar - 1));
    if (n > 256) std::abort();  // a number above 256 ends the reading
    if (n < primero || n > ultimo) continue;
    std::u16string_view t = l.substr(dolar + 1);
    while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
    if (t == std::u16string_view(u"\0", 1)) {
      r.erase(static_cast<int32_t>(n));
    } else {
      r[static_cast<int32_t>(n)] = std::u16string(t);
    }
  }
  return r;
}

void Comprueba(const pic::TablaTextosCNC& tabla, int32_t columna, const std::map<int32_t, std::u16string>& esperado) {
  for (int32_t idioma = 0; idioma < pic::kIdiomasMsgFile; ++idioma) {
    for (int32_t n = tabla.primero(); n <= tabla.ultimo(); ++n) {
      const auto texto = tabla.texto(idioma, n);
      const auto it = idioma == columna ? esperado.find(n) : esperado.end();
      if (it == esperado.end()) {
        if (texto) std::abort();
      } else if (!texto || *texto != it->second) {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pic::TextosCNC tablas;  // large: built once, reset by every read
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int32_t columna = static_cast<int32_t>(size % pic::kIdiomasMsgFile);
  for (const auto tipo : {pic::TipoTextosAntiguos::Usuario, pic::TipoTextosAntiguos::Ayuda}) {
    std::u16string bloque;
    if (pic::Lee_Textos_Antiguos_Datos(bytes, tipo, bloque) != pic::LecturaTextos::Correcta) {
      if (!bloque.empty()) std::abort();
      continue;
    }
    const bool usuario = tipo == pic::TipoTextosAntiguos::Usuario;
    const std::u16string archivo = pic::Compone_MsgFile(usuario ? bloque : u"", usuario ? u"" : bloque, columna);
    pic::Lee_MsgFile_Datos(tablas, pic::Codifica_MsgFile(archivo));
    const pic::TablaTextosCNC& leida = usuario ? tablas.Textos_Usuario : tablas.Textos_Ayuda;
    const pic::TablaTextosCNC& vacia = usuario ? tablas.Textos_Ayuda : tablas.Textos_Usuario;
    Comprueba(leida, columna, Esperado(bloque, leida.primero(), leida.ultimo()));
    Comprueba(vacia, columna, {});
    Comprueba(tablas.Mensajes_OEM, columna, {});
  }
  return 0;
}
