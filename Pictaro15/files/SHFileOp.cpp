#include "files/SHFileOp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <set>
#include <system_error>

#include "AtomicFile.h"
#include "Cp1252.h"
#include "MsgFile.h"
#include "TextosRecurso.h"
#include "automation/AutomationError.h"

namespace fs = std::filesystem;

namespace pic {

namespace {

// Texts of the windows.
constexpr int32_t kTituloReemplazo = 3620;
constexpr int32_t kYaExisteArchivo = 3621;
constexpr int32_t kDeseaReemplazar = 3622;
constexpr int32_t kTituloCarpeta = 3623;
constexpr int32_t kNoExisteCarpeta = 3624;
constexpr int32_t kDeseaCrear = 3625;
constexpr int32_t kSiATodo = 3626;
constexpr int32_t kTituloCopiando = 3627;
constexpr int32_t kTituloMoviendo = 3628;
constexpr int32_t kTituloBorrando = 3629;
constexpr int32_t kTituloRenombrando = 3630;
constexpr int32_t kSi = 2500;
constexpr int32_t kNo = 2501;
constexpr int32_t kCancelar = 1303;

int32_t Titulo_Operacion(int32_t operacion) {
  switch (operacion) {
    case CSHFileOp::kMover: return kTituloMoviendo;
    case CSHFileOp::kBorrar: return kTituloBorrando;
    case CSHFileOp::kRenombrar: return kTituloRenombrando;
    default: return kTituloCopiando;
  }
}

std::u16string Texto_Ruta(const fs::path& p) { return px::utf8_to_utf16(p.string()); }

bool Existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool Es_Carpeta(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec));
}

// `interior` is `carpeta` itself or lies inside it.
bool Dentro_De(const fs::path& interior, const fs::path& carpeta) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(fs::absolute(interior, ec), ec);
  const fs::path b = fs::weakly_canonical(fs::absolute(carpeta, ec), ec);
  auto i = a.begin();
  for (auto j = b.begin(); j != b.end(); ++j, ++i) {
    if (j->empty() && std::next(j) == b.end()) break;  // trailing separator
    if (i == a.end() || *i != *j) return false;
  }
  return true;
}

fs::path Con_Numero(const fs::path& ruta, int k) {
  const std::string nombre = ruta.stem().string() + " (" + std::to_string(k) + ")" + ruta.extension().string();
  return ruta.parent_path() / nombre;
}

// RFC 2396 escaping of a path, as trash info files keep it.
std::string Ruta_Escapada(const std::string& ruta) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : ruta) {
    const bool libre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       std::string_view("-_.!~*'()/").find(static_cast<char>(c)) != std::string_view::npos;
    if (libre) {
      r.push_back(static_cast<char>(c));
    } else {
      r.push_back('%');
      r.push_back(kHex[c >> 4]);
      r.push_back(kHex[c & 0xF]);
    }
  }
  return r;
}

bool Escribe_Todo(int fd, std::string_view s) {
  while (!s.empty()) {
    const ssize_t n = ::write(fd, s.data(), s.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    s.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Moves `origen` into the user's trash: the item under files/, and under
// info/ a .trashinfo naming its old path and the time. The info file is
// created first (exclusively) so two deletions never take the same name.
bool A_Papelera(const fs::path& origen) {
  const auto papelera = Carpeta_Papelera();
  if (!papelera) return false;
  std::error_code ec;
  const fs::path archivos = *papelera / "files", info = *papelera / "info";
  fs::create_directories(archivos, ec);
  fs::create_directories(info, ec);
  const fs::path absoluta = fs::absolute(origen, ec).lexically_normal();
  if (ec) return false;

  const std::time_t ahora = std::time(nullptr);
  std::tm local{};
  localtime_r(&ahora, &local);
  char fecha[32];
  std::strftime(fecha, sizeof fecha, "%Y-%m-%dT%H:%M:%S", &local);
  const std::string contenido =
      "[Trash Info]\nPath=" + Ruta_Escapada(absoluta.string()) + "\nDeletionDate=" + fecha + "\n";

  for (int k = 1; k < 100000; ++k) {
    const fs::path nombre = k == 1 ? absoluta.filename() : Con_Numero(absoluta.filename(), k);
    const fs::path destino = archivos / nombre;
    const fs::path ficha = info / (nombre.string() + ".trashinfo");
    const int fd = ::open(ficha.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    bool ok = Escribe_Todo(fd, contenido);
    if (::close(fd) != 0) ok = false;
    if (ok && Existe(destino)) {  // an item without its info file: take another name
      ::unlink(ficha.c_str());
      continue;
    }
    // Another file system (EXDEV) is refused: the item stays where it is.
    if (ok) ok = ::rename(absoluta.c_str(), destino.c_str()) == 0;
    if (!ok) ::unlink(ficha.c_str());
    return ok;
  }
  return false;
}

// One run of an operation over its pairs.
class Trabajo {
 public:
  Trabajo(const CSHFileOp& op, ServiciosOperacion s, int32_t operacion)
      : op_(op), s_(s), operacion_(operacion), titulo_(op.CustomText), nombres_(op.CustomText.empty()) {
    if (titulo_.empty()) titulo_ = Texto_Recurso(Titulo_Operacion(operacion), s.Base_Idioma);
  }

  // Pairs: for a deletion the destination is empty.
  bool corre(const std::vector<std::pair<fs::path, fs::path>>& pares) {
    const bool progreso = !op_.SilentMode;
    if (progreso) {
      px::ProgressRequest p;
      p.title = titulo_;
      p.cancel_caption = Texto_Recurso(kCancelar, s_.Base_Idioma);
      p.total = static_cast<int32_t>(pares.size());
      p.file_names = nombres_;
      p.owner = op_.ParentWnd;
      s_.progreso.start(p);
    }
    int32_t hechos = 0;
    for (const auto& [origen, destino] : pares) {
      if (parado()) break;
      if (progreso && nombres_) s_.progreso.file(Texto_Ruta(origen));
      if (operacion_ == CSHFileOp::kBorrar) {
        borra(origen);
      } else if (carpeta_para(destino.parent_path())) {
        if (Es_Carpeta(origen)) {
          arbol(origen, destino, true);
        } else {
          archivo(origen, destino);
        }
      }
      if (progreso) s_.progreso.step(++hechos);
    }
    if (progreso) s_.progreso.finish();
    return !fallo_ && saltos_ == 0 && !parar_;
  }

 private:
  // Between two files: a Cancel of the progress window stops the run.
  bool parado() {
    if (!parar_ && !op_.SilentMode && s_.progreso.cancelled()) parar_ = true;
    return parar_;
  }

  px::ConfirmAnswer pregunta(int32_t titulo, int32_t texto, int32_t pregunta, const fs::path& ruta) {
    px::ConfirmRequest r;
    const int16_t b = s_.Base_Idioma;
    r.title = Texto_Recurso(titulo, b);
    r.prompt = Texto_Recurso(texto, b) + u" " + Texto_Ruta(ruta) + u"\r\n" + Texto_Recurso(pregunta, b);
    r.captions = {Texto_Recurso(kSi, b), Texto_Recurso(kSiATodo, b), Texto_Recurso(kNo, b), Texto_Recurso(kCancelar, b)};
    r.owner = op_.ParentWnd;
    return s_.confirmacion.ask(r);
  }

  // Answers Yes, No (skip) or stops; true: go on with the item.
  bool acepta(px::ConfirmAnswer a, bool& a_todo) {
    switch (a) {
      case px::ConfirmAnswer::YesToAll: a_todo = true; return true;
      case px::ConfirmAnswer::Yes: return true;
      case px::ConfirmAnswer::No: ++saltos_; return false;
      case px::ConfirmAnswer::Cancel: break;
    }
    parar_ = true;
    return false;
  }

  // The destination folder exists or is created (asking first when it must).
  bool carpeta_para(const fs::path& carpeta) {
    if (carpeta.empty() || Es_Carpeta(carpeta)) return true;
    if (Existe(carpeta)) {  // a file stands where the folder should be
      falla();
      return false;
    }
    if (rechazadas_.count(carpeta)) {
      ++saltos_;
      return false;
    }
    if (op_.ConfirmMakeDir && !carpetas_a_todo_ &&
        !acepta(pregunta(kTituloCarpeta, kNoExisteCarpeta, kDeseaCrear, carpeta), carpetas_a_todo_)) {
      if (!parar_) rechazadas_.insert(carpeta);
      return false;
    }
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec || !Es_Carpeta(carpeta)) {
      falla();
      return false;
    }
    return true;
  }

  // Where a file or folder goes when its destination is taken: another free
  // name, or the same place after a Yes; nothing when it is skipped.
  std::optional<fs::path> sitio(const fs::path& origen, const fs::path& destino) {
    if (!Existe(destino)) return destino;
    std::error_code ec;
    if (fs::equivalent(origen, destino, ec)) {
      if (op_.RenameOnCollision && operacion_ == CSHFileOp::kCopiar) return Nombre_Libre(destino);
      return destino;  // onto itself: nothing to replace
    }
    if (op_.RenameOnCollision) return Nombre_Libre(destino);
    if (Es_Carpeta(destino) != Es_Carpeta(origen)) {  // a file never replaces a folder, nor a folder a file
      falla();
      return std::nullopt;
    }
    if (Es_Carpeta(destino)) return destino;  // folders merge; their files are asked for one by one
    if (op_.ConfirmOperation && !reemplazar_a_todo_ &&
        !acepta(pregunta(kTituloReemplazo, kYaExisteArchivo, kDeseaReemplazar, destino), reemplazar_a_todo_))
      return std::nullopt;
    return destino;
  }

  void falla() { fallo_ = parar_ = true; }

  void archivo(const fs::path& origen, const fs::path& destino_pedido) {
    const auto destino = sitio(origen, destino_pedido);
    if (!destino) return;
    std::error_code ec;
    if (operacion_ == CSHFileOp::kCopiar) {
      if (!px::copy_file_atomic(origen.string(), destino->string())) falla();
      return;
    }
    if (fs::equivalent(origen, *destino, ec)) return;
    if (::rename(origen.c_str(), destino->c_str()) == 0) return;
    // Another file system: the copy is complete before the source goes.
    if (errno != EXDEV || !px::copy_file_atomic(origen.string(), destino->string())) return falla();
    if (!fs::remove(origen, ec)) falla();
  }

  // Copies (or moves) a folder whole. A moved folder is removed only when
  // every item inside it arrived.
  void arbol(const fs::path& origen, const fs::path& destino_pedido, bool raiz) {
    if (raiz && Dentro_De(destino_pedido, origen)) return falla();  // into itself: it would never end
    const auto destino = sitio(origen, destino_pedido);
    if (!destino) return;
    std::error_code ec;
    if (operacion_ != CSHFileOp::kCopiar && !Existe(*destino)) {
      if (::rename(origen.c_str(), destino->c_str()) == 0) return;
      if (errno != EXDEV) return falla();
    }
    fs::create_directory(*destino, ec);
    if (ec || !Es_Carpeta(*destino)) return falla();
    std::vector<fs::path> hijos;
    fs::directory_iterator it(origen, ec), fin;
    for (; !ec && it != fin; it.increment(ec)) hijos.push_back(it->path());
    if (ec) return falla();
    const int32_t saltos_antes = saltos_;
    for (const fs::path& h : hijos) {
      if (parado()) return;
      const fs::path d = *destino / h.filename();
      if (fs::is_symlink(fs::symlink_status(h, ec))) {
        if (const auto sd = sitio(h, d)) {
          fs::remove(*sd, ec);
          fs::copy_symlink(h, *sd, ec);
          if (ec) falla();
        }
      } else if (Es_Carpeta(h)) {
        arbol(h, d, false);
      } else if (const auto sd = sitio(h, d)) {
        if (!px::copy_file_atomic(h.string(), sd->string())) falla();
      }
      if (fallo_ || parar_) return;
    }
    if (saltos_ == saltos_antes && operacion_ != CSHFileOp::kCopiar) {
      fs::remove_all(origen, ec);
      if (ec) falla();
    }
  }

  void borra(const fs::path& origen) {
    if (op_.AllowUndo) {
      if (!A_Papelera(origen)) falla();
      return;
    }
    std::error_code ec;
    if (Es_Carpeta(origen)) {
      fs::remove_all(origen, ec);
    } else {
      fs::remove(origen, ec);
    }
    if (ec) falla();
  }

  const CSHFileOp& op_;
  ServiciosOperacion s_;
  int32_t operacion_;
  std::u16string titulo_;
  bool nombres_;
  bool fallo_ = false;
  int32_t saltos_ = 0;  // items skipped after a No
  bool parar_ = false;
  bool reemplazar_a_todo_ = false;
  bool carpetas_a_todo_ = false;
  std::set<fs::path> rechazadas_;
};

}  // namespace

void CSHFileOp::AddSourceFile(const fs::path& ruta) {
  if (!origenes_) origenes_.emplace();
  origenes_->push_back(ruta);
}

void CSHFileOp::AddDestFile(const fs::path& ruta) {
  if (!destinos_) destinos_.emplace();
  destinos_->push_back(ruta);
}

uint16_t CSHFileOp::Flags() const {
  uint16_t f = AllowUndo ? FOF_ALLOWUNDO : 0;
  if (SilentMode) f |= FOF_SILENT;
  if (RenameOnCollision) f |= FOF_RENAMEONCOLLISION;
  if (!ConfirmOperation) f |= FOF_NOCONFIRMATION;
  if (!ConfirmMakeDir) f |= FOF_NOCONFIRMMKDIR;
  if (!IncludeDirectories) f |= FOF_FILESONLY;
  if (!CustomText.empty()) f |= FOF_SIMPLEPROGRESS;
  if (destinos_ && destinos_->size() > 1) f |= FOF_MULTIDESTFILES;
  return f;
}

bool CSHFileOp::PerformOperation(int32_t operacion) {
  if (!origenes_ || origenes_->empty())
    throw px::automation::AutomationError(kErrorSinOrigenes, u"CSHFileOp", kTextoSinOrigenes);
  const std::vector<fs::path>& origenes = *origenes_;
  static const std::vector<fs::path> kNinguno;
  const std::vector<fs::path>& destinos = destinos_ ? *destinos_ : kNinguno;

  // Every source must be there before anything is touched.
  for (const fs::path& o : origenes)
    if (!Existe(o)) return false;

  std::vector<std::pair<fs::path, fs::path>> pares;
  if (operacion == kBorrar) {
    for (const fs::path& o : origenes) pares.emplace_back(o, fs::path());
  } else if (destinos.empty()) {
    return false;
  } else if (destinos.size() > 1) {
    if (destinos.size() != origenes.size()) return false;
    for (std::size_t i = 0; i < origenes.size(); ++i) pares.emplace_back(origenes[i], destinos[i]);
  } else if (Es_Carpeta(destinos[0]) || origenes.size() > 1) {
    for (const fs::path& o : origenes) pares.emplace_back(o, destinos[0] / o.filename());
  } else {
    pares.emplace_back(origenes[0], destinos[0]);
  }
  // Folders among the sources are left alone when only files are wanted.
  if (!IncludeDirectories) std::erase_if(pares, [](const auto& p) { return Es_Carpeta(p.first); });

  return Trabajo(*this, servicios_, operacion).corre(pares);
}

fs::path Nombre_Libre(const fs::path& ruta) {
  for (int k = 2;; ++k) {
    fs::path candidato = Con_Numero(ruta, k);
    if (!Existe(candidato)) return candidato;
  }
}

std::optional<fs::path> Carpeta_Papelera() {
  const auto datos = Carpeta_Datos_Usuario();
  if (!datos) return std::nullopt;
  return *datos / "Trash";
}

}  // namespace pic
