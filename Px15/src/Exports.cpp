// The two entry points of libpx15.so. Each call runs on a call object of its
// own and on the library's state; nothing is thrown out of them.
#include <new>

#include "px15/Codec.h"
#include "px15/Px15.h"

namespace {

px15::Estado_Px15& estado() {
  static px15::Estado_Px15 e;
  return e;
}

class Pantalla {
 public:
  virtual ~Pantalla() = default;
  int32_t Decodifica(const char* path, const char* kind, Registro_Entidad* records, int16_t* count,
                     Registro_Pagina_PAN* page, int16_t mode, int16_t* model) {
    return px15::Decodifica_Entidades(estado(), path, kind, records, count, page, mode, model);
  }
  int32_t Codifica(const char* path, const char* kind, Registro_Entidad* records, int16_t* count,
                   Registro_Pagina_PAN* page, int16_t flag, int16_t* model) {
    return px15::Codifica_Entidades(estado(), path, kind, records, count, page, flag, model);
  }
};

}  // namespace

extern "C" PX15_API int32_t Decodifica_Pantalla(const char* path, const char* kind, Registro_Entidad* records,
                                                int16_t* count, Registro_Pagina_PAN* page, int16_t mode,
                                                int16_t* model) {
  try {
    Pantalla p;
    return p.Decodifica(path, kind, records, count, page, mode, model);
  } catch (...) {
    // Out of memory: the file is reported as unreadable.
    return px15::Res_Corrupto;
  }
}

extern "C" PX15_API int32_t Codifica_Pantalla(const char* path, const char* kind, Registro_Entidad* records,
                                              int16_t* count, Registro_Pagina_PAN* page, int16_t flag,
                                              int16_t* model) {
  try {
    Pantalla p;
    return p.Codifica(path, kind, records, count, page, flag, model);
  } catch (...) {
    return px15::Res_Error_Escritura;
  }
}
