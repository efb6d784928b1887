#include "files/ConvierteTextos.h"
#include "documents/Documentos.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "AtomicFile.h"
#include "Cp1252.h"
#include "FileLimits.h"
#include "RegularFile.h"
#include "Mensajes.h"
#include "MsgFile.h"
#include "TextosRecurso.h"
#include "files/Dxf.h"
#include "mainwindow/Leyendas_Principal.h"
#include "documents/Rutas_Documento.h"
#include "page/Operaciones.h"
#include "px15/Px15.h"
#include "px15/Resultados.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Texto_CNC.h"
#include "render/Vista.h"
#include "sysstr.h"
#include "Simbolo_Vacio.h"
#include "wgd15/Wgd15.h"
#include "widgets/Comprobacion_WGD.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {
namespace fs = std::filesystem;

namespace {

constexpr int16_t kMsgSimboloCorrupto = 24;
constexpr int16_t kMsgSimboloNoEncontrado = 25;
constexpr int16_t kMsgPaginaInvalida = 27;
constexpr int16_t kMsgDxfSinDibujo = 47;
constexpr int16_t kMsgDxfError = 48;
constexpr int16_t kMsgPlantilla = 50;
constexpr int16_t kMsgSinTextos = 51;
constexpr int16_t kMsgNombre = 60;
constexpr int16_t kMsgColoresCarga = 64;
constexpr int16_t kMsgIlegible = 67;
constexpr int16_t kMsgIncompleto = 68;
constexpr int16_t kMsgInformeDxf = 72;
constexpr int16_t kMsgNoBorrado = 73;
constexpr int32_t kTextoMas800 = 3611;
constexpr int32_t kTextoMas501 = 3612;
constexpr int32_t kTextoRegistro = 3613;
constexpr int16_t kResultadoColores = 17;

bool Texto_Nulo(uint32_t h) { return h == 0 || sysstr_length(h) == 0; }

// The decimal page number of a stem made of digits only, or -1.
int32_t Numero_De_Nombre(std::u16string_view stem) {
  if (stem.empty() || stem.size() > 6) return -1;
  int32_t n = 0;
  for (char16_t c : stem) {
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c - u'0');
  }
  return n;
}

}  // namespace

// ---- Helpers ----------------------------------------------------------------

std::u16string Parte_Ruta(std::u16string_view ruta, bool carpeta) {
  const size_t i = ruta.find_last_of(u"/\\");
  if (carpeta) return i == std::u16string_view::npos ? std::u16string() : std::u16string(ruta.substr(0, i + 1));
  return std::u16string(i == std::u16string_view::npos ? ruta : ruta.substr(i + 1));
}

bool Texto_Vacio(std::u16string_view texto) {
  size_t inicio = 0;
  while (true) {
    const size_t fin = texto.find(u"\r\n", inicio);
    const std::u16string_view linea = texto.substr(inicio, fin == std::u16string_view::npos ? std::u16string_view::npos : fin - inicio);
    if (linea.find_first_not_of(u' ') != std::u16string_view::npos) return false;
    if (fin == std::u16string_view::npos) return true;
    inicio = fin + 2;
  }
}

bool Valida_Nombre_Archivo(std::u16string_view nombre) {
  return nombre.find_first_of(u"\\/:*? \"<>|") == std::u16string_view::npos;
}

std::vector<Filtro_Archivo> Parte_Filtro(std::u16string_view filtro) {
  std::vector<Filtro_Archivo> r;
  std::vector<std::u16string> partes;
  size_t inicio = 0;
  while (inicio <= filtro.size()) {
    const size_t fin = filtro.find(u'|', inicio);
    partes.emplace_back(filtro.substr(inicio, fin == std::u16string_view::npos ? std::u16string_view::npos : fin - inicio));
    if (fin == std::u16string_view::npos) break;
    inicio = fin + 1;
  }
  for (size_t i = 0; i + 1 < partes.size(); i += 2) r.push_back({partes[i], partes[i + 1]});
  return r;
}

Config_Dialogo Configura_Dialogo_Archivo(int16_t caso, std::u16string_view ruta_documento, bool modo_int,
                                         int16_t base) {
  Config_Dialogo c;
  const std::u16string tipo = Ultimas_Tres(ruta_documento);
  int32_t titulo = 0, filtro = 0;
  switch (caso) {
    case 1:
      titulo = 1050;
      if (tipo == u"SIM") filtro = modo_int ? 1060 : 1051;
      else if (tipo == u"PAN") filtro = modo_int ? 1061 : 1052;
      else if (tipo == u"DXF") filtro = modo_int ? 1066 : 1065;
      else if (tipo == u"WGD") filtro = 2025;
      else filtro = 2026;
      break;
    case 2:
      titulo = 1053;
      filtro = modo_int ? 1057 : 1054;
      c.indice = tipo == u"SIM" ? 2 : (tipo == u"WGD" || tipo == u"DEF") ? 3 : 1;
      break;
    case 4: titulo = 1058; filtro = 1059; break;
    case 5: titulo = 1062; filtro = 1059; break;
    case 6: titulo = 1063; filtro = 1059; break;
    case 7: titulo = 1064; filtro = 1059; break;
    default: return c;
  }
  c.titulo = Texto_Recurso(titulo, base);
  c.filtros = Parte_Filtro(Texto_Recurso(filtro, base));
  return c;
}

// ---- Platform services ------------------------------------------------------

int16_t Servicios_Apertura::Importa_DXF(Aplicacion& app, const fs::path& ruta, std::u16string& informe) {
  Informe_DXF inf;
  Importacion_DXF estado;
  const int16_t r = pic::Importa_DXF(app.ctx(), ruta, inf, &estado);
  // Result 2 tells why the drawing cannot be used; the others, what was left out.
  informe = r == Resultado_DXF::Sin_Dibujo ? Texto_Causa_DXF(estado.Causa, app.Base_Idioma)
                                           : Texto_Informe_DXF(inf, app.Base_Idioma);
  return r;
}

bool Servicios_Apertura::Borra_Archivo(const fs::path& ruta) {
  std::error_code ec;
  return fs::remove(ruta, ec) && !ec;
}

const Codecs_Lectura& Codecs_Reales() {
  static const Codecs_Lectura c{&::Decodifica_Pantalla, &::Decodifica_WGD};
  return c;
}

// ---- Documents ----------------------------------------------------------------

Documentos::Documentos(Aplicacion& app, Vida_Principal& vida, Ventana_Vida& ventana, Servicios_Apertura& s)
    : app_(app), vida_(vida), v_(ventana), s_(s) {
  app_.Pon_Documentos(this);
  app_.Comandos.Registra("mnuPagina", [this] { Nuevo(u"PAN"); });
  app_.Comandos.Registra("mnuSimbolo", [this] { Nuevo(u"SIM"); });
  app_.Comandos.Registra("mnuWGD", [this] { Nuevo(u"WGD"); });
  app_.Comandos.Registra("mnuAbrir", [this] { mnuAbrir(); });
  app_.Comandos.Registra("mnuAbrirDxf", [this] { mnuAbrirDxf(); });
}

Documentos::~Documentos() {
  for (const char* n : {"mnuPagina", "mnuSimbolo", "mnuWGD", "mnuAbrir", "mnuAbrirDxf"}) app_.Comandos.Retira(n);
  app_.Pon_Documentos(nullptr);
}

int32_t Documentos::Mensaje(int16_t codigo, std::u16string_view a1, std::u16string_view a2, std::u16string_view a3) {
  return Muestra_Mensaje(app_.Mensajes(), codigo, a1, a2, a3);
}

bool Documentos::Confirma_Cambio_Documento() {
  Lienzo& activo = app_.Lienzo_Activo();
  const Punto16 p = app_.edicion.Posicion_Cursor[activo.clase == Clase_Lienzo::PicDWG ? 1 : 0];
  if (app_.Edicion_Lienzo().Dibujo_Pendiente(activo.clase)) app_.Edicion_Lienzo().MouseUp(activo, 2, 0, p.X, p.Y);
  if (!app_.vista.Cruz_Borrada) Dibuja_Cursor(app_.ctx(), p.X, p.Y, activo);
  app_.vista.Cruz_Borrada = true;
  if (app_.Documento_Guardado()) return true;
  const int32_t r = Mensaje(kMsgCambios);
  if (r == px::kResultYes) {
    app_.Comandos.Ejecuta("mnuGuardar");
    // A save that did not write keeps the document: replacing it would drop
    // the changes the user asked to keep.
    return app_.Documento_Guardado();
  }
  return r == px::kResultNo;
}

void Documentos::Nuevo(std::u16string_view clase) {
  if (!Confirma_Cambio_Documento()) return;
  Contexto_Dibujo& ctx = app_.ctx();
  if (clase == u"PAN" || clase == u"SIM") {
    vida_.Cambia_interfaz(u"PAN");
    app_.Ruta_Documento = std::u16string(clase);
    Nueva_Pantalla(ctx, app_.PicPAN);
    Dibuja_Pantalla(ctx, app_.PicPAN, false);
    int16_t tipo = -1;
    app_.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  } else {
    vida_.Cambia_interfaz(u"WGD");
    app_.Ruta_Documento = app_.Modo_INT() ? u"DEF" : u"WGD";
    vida_.Prepara_Lienzo_WGD();
    app_.Modelo_Widgets().Dibuja_WGD(0);
    app_.Edicion_Widgets().Gestiona_Propiedades_WGT();
  }
  app_.Controles().Actualiza_Menus(app_.Lienzo_Activo());
  app_.Guarda_Deshacer(true, false);
  app_.Modo_Colores_Archivo = app_.Modo_Colores;
}

// ---- Reading ------------------------------------------------------------------

void Documentos::Modo_Colores_Final(int16_t modo) {
  app_.Modo_Colores = modo == 0 || modo == 1 ? modo : 0;
}

bool Documentos::Comprueba_Nombre(std::u16string& ruta, int32_t numero) {
  if (app_.Modo_Miniatura) return true;
  const std::u16string nombre = Parte_Ruta(ruta, false);
  const std::u16string stem = nombre.size() >= 4 ? nombre.substr(0, nombre.size() - 4) : std::u16string();
  const int32_t n = Numero_De_Nombre(stem);
  if (n >= 0 && n <= 255) return true;
  // A number no page can have: the file opens untitled, its records kept.
  if (numero < 0 || numero > 255) {
    app_.Error_Carga = true;
    return true;
  }
  std::u16string nuevo = px::utf8_to_utf16(std::to_string(1000 + numero).substr(1));
  nuevo += ruta.size() >= 4 ? ruta.substr(ruta.size() - 4) : ruta;
  if (Mensaje(kMsgNombre, nombre, nuevo, Termina_En(ruta, u"SIM") ? u"1" : u"2") != px::kResultYes) {
    app_.Error_Carga = true;
    return false;
  }
  std::u16string nueva = Parte_Ruta(ruta, true) + nuevo;
  app_.Renombrado_Carga = true;
  if (const auto existente = Busca_Archivo(Ruta_Fs(nueva))) {
    if (Mensaje(kMsgYaExiste, nuevo) != px::kResultYes) {
      app_.Renombrado_Carga = false;
      app_.Error_Carga = true;
      return false;
    }
    // The file of that number as it is spelled: the save replaces it.
    nueva = Ruta_U16(*existente);
  }
  ruta = nueva;
  return true;
}

void Documentos::Decodifica_Archivo(std::u16string& ruta, int16_t flag, bool sin_efectos) {
  const std::u16string tipo = Ultimas_Tres(ruta);
  try {
    if (tipo == u"PAN" || tipo == u"SIM") Lee_Pagina(ruta, tipo, flag, sin_efectos);
    else if (tipo == u"WGD" || tipo == u"DEF") Lee_Widgets(ruta, tipo, sin_efectos);
  } catch (...) {
    app_.Error_Carga = true;
  }
}

void Documentos::Lee_Pagina(std::u16string& ruta, const std::u16string& tipo, int16_t flag, bool sin_efectos) {
  enum { Ilegible = -1, En_Blanco = -2 };
  const bool avisa = !app_.Modo_Miniatura;
  const bool nuevos = avisa && !sin_efectos && (flag == kLecturaDocumento || flag == kLecturaSimboloDocumento);
  const bool documento = flag == kLecturaSimboloDocumento || tipo == u"PAN";
  const std::u16string nombre = Parte_Ruta(ruta, false);

  px::List1<Entidad> buf;
  buf.resize(kMaxEntidades);
  Pagina pagina;
  int16_t cuenta = 0;
  int16_t modo = 0;
  int32_t r;
  // The blank test reads up to the first byte that is not blank (a page's
  // first piece); a file that is not a regular one or is above the bound of
  // pages is not read at all.
  const std::optional<bool> blanco = Archivo_En_Blanco_Por_Partes(Ruta_Fs(ruta), px::limits::kPageFile);
  if (!blanco) {
    r = Ilegible;
  } else if (*blanco) {
    r = En_Blanco;
  } else {
    const std::string ruta8 = px::utf16_to_utf8(ruta);
    const std::string tipo8 = px::utf16_to_utf8(tipo);
    r = static_cast<int16_t>(codecs.Decodifica_Pantalla(ruta8.c_str(), tipo8.c_str(), buf.first(), &cuenta, &pagina,
                                                        flag, &modo));
    cuenta = std::clamp<int16_t>(cuenta, 0, kMaxEntidades);
    // The codec answers 0 with page number -1 for a file it could not open
    // (gone or replaced since the test above): nothing was read.
    if (r == px15::Res_Leido && pagina.Numero == -1) r = Ilegible;
  }
  const bool cabecera = r == px15::Res_Leido || r == px15::Res_Simbolo_No_Cargado ||
                        r == px15::Res_Simbolo_Corrupto || r == px15::Res_Demasiados_Registros;
  leido_ = cabecera;

  // Colours of a symbol to place or preview.
  const bool choque = cabecera && modo != app_.Modo_Colores && Choque_Colores(flag, r);

  switch (r) {
    case px15::Res_Leido:
      if (documento && !choque && !sin_efectos) app_.Modo_Colores_Archivo = modo;
      if (!sin_efectos && !Comprueba_Nombre(ruta, pagina.Numero)) return;
      break;
    case px15::Res_Simbolo_No_Cargado:
      if (avisa) Mensaje(kMsgSimboloNoEncontrado, tipo);
      app_.Error_Carga = true;
      break;
    case px15::Res_Simbolo_Corrupto:
      if (avisa) Mensaje(kMsgSimboloCorrupto);
      app_.Error_Carga = true;
      break;
    case kResultadoColores:
      Mensaje(kMsgColoresCarga);
      app_.Error_Carga = true;
      return;
    case px15::Res_Demasiados_Registros:
      if (nuevos) Mensaje(kMsgIncompleto, nombre, Texto_Recurso(kTextoMas800, app_.Base_Idioma));
      app_.Error_Carga = true;
      break;
    case En_Blanco:
      app_.Error_Carga = true;
      break;
    default:
      if (nuevos) Mensaje(kMsgIlegible, nombre);
      app_.Error_Carga = true;
      break;
  }

  Reconoce_Formas(buf.data(), cuenta, app_.edicion);
  buf.resize(cuenta);
  // A document that could not be read at all leaves the page as it was.
  if (documento && r == Ilegible) return;
  Pone_Entidades_Leidas(buf, pagina, documento, cabecera);
  if (sin_efectos) return;
  // The colour mode follows a file read as the document whose header was read.
  if (documento && cabecera && !choque) Modo_Colores_Final(modo);
  app_.Propiedades_Entidad().Configura_Paleta();
}

// A symbol to place or preview whose colour mode is not the editor's: true
// when it is read in the other mode; placing one in 16 colours is refused (r).
bool Documentos::Choque_Colores(int16_t flag, int32_t& r) {
  if (flag == kLecturaColocar) {
    if (app_.Modo_Colores != 0) return true;
    r = kResultadoColores;
  } else if (flag == kLecturaVistaPrevia) {
    if (app_.Modo_Colores == 0) app_.Simbolo_Color_Incompatible = true;
    return true;
  }
  return false;
}

// The open command's offer to make the page folder's text file from old text
// files when the folder has none.
void Documentos::Ofrece_Textos(const fs::path& camino, const std::u16string& ruta) {
  const fs::path carpeta = camino.parent_path();
  if (!Busca_Archivo(carpeta / "MsgFile.txt") && Mensaje(kMsgSinTextos, Parte_Ruta(ruta, false)) == px::kResultYes) {
    std::u16string pag = Ruta_U16(carpeta);
    if (pag.empty() || pag.back() != u'/') pag += u'/';
    const TextosAntiguos antiguos = Busca_Textos_Antiguos(carpeta);
    s_.Convertir_Textos(antiguos.usuario ? Ruta_U16(*antiguos.usuario) : std::u16string(),
                        antiguos.ayuda ? Ruta_U16(*antiguos.ayuda) : std::u16string(), pag);
  }
}

// The records read: the document's page (its record with the file's header),
// or the symbol to place or preview (its texts measured at the view's zoom).
void Documentos::Pone_Entidades_Leidas(px::List1<Entidad>& buf, const Pagina& pagina, bool documento,
                                       bool cabecera) {
  if (documento) {
    app_.modelo.Lista_Entidades = std::move(buf);
    // The page record comes with the file's header; without one the page
    // keeps its own (a fresh record is all zeros: a black page).
    if (cabecera) app_.modelo.Registro_Pagina_PAN = pagina;
    Prepara_Entidades_Cargadas(app_.ctx(), &app_.PicPAN);
  } else {
    for (Entidad& e : buf) {
      if (e.Tipo != 11) continue;
      const uint32_t n = e.Texto ? sysstr_length(e.Texto) : 0;
      const char16_t* t = e.Texto ? sysstr_chars(e.Texto) : nullptr;
      Mide_Texto(app_.vista, t ? std::u16string_view(t, n) : std::u16string_view(), e.Tamano);
      const Factor f = app_.vista.Factor_Zoom;
      e.Puntos[1].X = r16(f.X * app_.vista.Extension_Texto.Ancho + e.Puntos[0].X);
      e.Puntos[1].Y = r16(f.Y * app_.vista.Extension_Texto.Alto + e.Puntos[0].Y);
    }
    app_.modelo.Lista_Simbolo = std::move(buf);
    app_.modelo.Copia_Simbolo = app_.modelo.Lista_Simbolo;
  }
}

void Documentos::Lee_Widgets(std::u16string& ruta, const std::u16string& tipo, bool sin_efectos) {
  const bool nuevos = !app_.Modo_Miniatura && !sin_efectos;
  const std::u16string nombre = Parte_Ruta(ruta, false);
  std::vector<Registro_Widget> buf(kMaxWidgets, Registro_Widget{});
  Registro_Widget pagina{};
  int32_t cuenta = 0;
  // A DEF file has no colour mode: it keeps the editor's.
  int16_t modo = tipo == u"DEF" ? app_.Modo_Colores : 0;
  const std::string ruta8 = px::utf16_to_utf8(ruta);
  const std::string tipo8 = px::utf16_to_utf8(tipo);
  const int32_t r = static_cast<int16_t>(codecs.Decodifica_WGD(ruta8.c_str(), tipo8.c_str(), buf.data(), &cuenta,
                                                                &pagina, &modo));
  cuenta = std::clamp<int32_t>(cuenta, 0, kMaxWidgets);
  auto libera = [&] {
    for (Registro_Widget& w : buf) Libera_Textos(w);
    Libera_Textos(pagina);
  };
  const bool cabecera = r == WGD15_LEIDO || r == WGD15_LECTURA_PARCIAL || r == WGD15_MAS_DE_501;
  leido_ = cabecera;
  switch (r) {
    case WGD15_LEIDO:
      if (!sin_efectos) app_.Modo_Colores_Archivo = modo;
      if (!sin_efectos && !Comprueba_Nombre(ruta, pagina.ID)) {
        libera();
        return;
      }
      break;
    case WGD15_PAGINA_INVALIDA:
      if (nuevos) Mensaje(kMsgPaginaInvalida);
      app_.Error_Carga = true;
      break;
    case WGD15_LECTURA_PARCIAL:
      if (nuevos) Mensaje(kMsgIncompleto, nombre, Texto_Recurso(kTextoRegistro, app_.Base_Idioma));
      app_.Error_Carga = true;
      break;
    case WGD15_MAS_DE_501:
      if (nuevos) Mensaje(kMsgIncompleto, nombre, Texto_Recurso(kTextoMas501, app_.Base_Idioma));
      app_.Error_Carga = true;
      break;
    default:
      if (nuevos) Mensaje(kMsgIlegible, nombre);
      app_.Error_Carga = true;
      break;
  }

  Pagina_Widgets& p = app_.widgets;
  p.Vacia_Lista();
  p.Lista_Widgets.reserve(cuenta);
  for (int32_t i = 0; i < cuenta; ++i) {
    p.Lista_Widgets.add(buf[static_cast<size_t>(i)]);
    buf[static_cast<size_t>(i)] = Registro_Widget{};
  }
  // The page record comes with the file's header; without one the page keeps
  // its own (a fresh record is all zeros: a black page).
  if (cabecera) {
    Libera_Textos(p.Registro_Pagina_WGD);
    p.Registro_Pagina_WGD = pagina;
    pagina = Registro_Widget{};
  }
  libera();
  Comprueba_Marco(p, 0);
  app_.Controles().Etiquetas_ID(cuenta);
  for (Registro_Widget& w : p.Lista_Widgets) {
    if (w.Tipo != W_MULTIESTATICO) continue;
    if (Texto_Nulo(w.NTexto)) Asigna_Texto(w.NTexto, u"1;0;0;0;0;0;0;0;0;0");
    if (Texto_Nulo(w.NImagen)) Asigna_Texto(w.NImagen, u";;;;;;;;;");
  }
  if (sin_efectos) return;
  if (cabecera) Modo_Colores_Final(modo);
  app_.Propiedades_Entidad().Configura_Paleta();
}

// ---- Opening ------------------------------------------------------------------

void Documentos::Salida_Abrir() {
  if (app_.Modo_Widgets()) {
    app_.Edicion_Widgets().Gestiona_Propiedades_WGT();
  } else {
    int16_t tipo = -1;
    app_.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  }
}

void Documentos::Pasos_Exito(bool guardado) {
  app_.Documento_Guardado(guardado);
  app_.Lienzo_Activo().c.SetDrawMode(7);
  if (!app_.Modo_Widgets()) {
    if (app_.servicios().ventana) app_.servicios().ventana->OptDibujo_Click(0, true);
    else app_.Edicion_Lienzo().OptDibujo_Click(0, true);
    Dibuja_Pantalla(app_.ctx(), app_.PicPAN, false);
    int16_t tipo = -1;
    app_.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  } else {
    app_.Edicion_Widgets().OptWidget_Click(0);
    app_.Modelo_Widgets().Dibuja_WGD(0);
    app_.Edicion_Widgets().Gestiona_Propiedades_WGT();
  }
  app_.Controles().Actualiza_Menus(app_.Lienzo_Activo());
  app_.Guarda_Deshacer(true, true);
}

void Documentos::mnuAbrir() {
  const bool al_iniciar = app_.Abrir_Al_Iniciar;
  std::u16string ruta;
  if (al_iniciar) {
    app_.Abrir_Al_Iniciar = false;
    ruta = app_.Ruta_Documento;
  } else {
    const auto elegida = Elige_Archivo_Abrir();
    if (!elegida) return;
    ruta = *elegida;
  }

  const std::u16string tipo = Ultimas_Tres(ruta);
  const fs::path camino = Ruta_Fs(ruta);
  // The file is read before anything else is asked or changed: one that
  // cannot be read (not a regular file, above its kind's bound, no
  // permission, gone) gets its message and leaves the document as it was.
  if (tipo == u"DXF") {
    if (!px::RegularFile(camino, px::limits::kDxfFile).ok()) {
      Archivo_Ilegible(ruta, al_iniciar, kMsgDxfError);
      return;
    }
    Camino_DXF(ruta);
    return;
  }
  const bool widgets = tipo == u"WGD" || tipo == u"DEF";
  const std::optional<bool> blanco =
      Archivo_En_Blanco_Por_Partes(camino, widgets ? px::limits::kWidgetPageFile : px::limits::kPageFile);
  if (!blanco) {
    Archivo_Ilegible(ruta, al_iniciar, kMsgIlegible);
    return;
  }
  // A blank file: offered for deletion. The open document keeps its path and
  // caption; only the first document of the start-up becomes untitled.
  if (*blanco) {
    if (app_.Modo_Miniatura) app_.Miniatura_Sin_Documento = true;
    bool reabre = false;
    if (!app_.Modo_Miniatura && Mensaje(kMsgVacio) == px::kResultYes) {
      if (s_.Borra_Archivo(camino)) reabre = true;
      else Mensaje(kMsgNoBorrado, ruta);
    }
    if (al_iniciar) {
      app_.Ruta_Documento = tipo;
      v_.Titulo_Ventana(tipo);
    }
    if (reabre) mnuAbrir();
    return;
  }

  // The page folder's text file.
  if (!app_.Modo_Miniatura) Ofrece_Textos(camino, ruta);

  const bool pagina = tipo == u"PAN" || tipo == u"SIM";
  if (!pagina && tipo != u"WGD" && tipo != u"DEF") {
    Salida_Abrir();
    return;
  }
  app_.Error_Carga = false;
  if (pagina) {
    vida_.Cambia_interfaz(u"PAN");
    app_.Ruta_Documento = ruta;
    Nueva_Pantalla(app_.ctx(), app_.PicPAN);
    Decodifica_Archivo(app_.Ruta_Documento, tipo == u"SIM" ? kLecturaSimboloDocumento : kLecturaDocumento);
  } else {
    vida_.Cambia_interfaz(u"WGD");
    app_.Ruta_Documento = ruta;
    vida_.Prepara_Lienzo_WGD();
    Decodifica_Archivo(app_.Ruta_Documento, kLecturaDocumento);
  }
  if (app_.Error_Carga) {
    Apertura_Fallida(tipo, pagina);
    return;
  }

  Apertura_Hecha(tipo, pagina);
}

// The open command's file dialog, after the question about the open
// document's changes: the path of an existing file, or nothing (the user
// cancelled).
std::optional<std::u16string> Documentos::Elige_Archivo_Abrir() {
  if (!Confirma_Cambio_Documento()) return std::nullopt;
  Peticion_Dialogo p;
  p.config = Configura_Dialogo_Archivo(2, app_.Ruta_Documento, app_.Modo_INT(), app_.Base_Idioma);
  p.carpeta = app_.Ruta_Trabajo;
  if (app_.Ruta_Documento.size() != 3) p.nombre = Parte_Ruta(app_.Ruta_Documento, false);
  // The chosen name stays here until it names an existing file: Cancel
  // leaves the open document's path as it was.
  while (true) {
    const auto r = s_.Dialogo_Archivo(p);
    v_.VProp().Refresh();
    if (!r) {
      Salida_Abrir();
      return std::nullopt;
    }
    std::u16string nombre = r->nombre;
    const int16_t indice = r->indice;
    const std::u16string ext = indice == 2 ? u"SIM" : indice == 3 ? (app_.Modo_INT() ? u"DEF" : u"WGD")
                               : indice == 4 ? u"DXF" : u"PAN";
    if (!Termina_En(nombre, ext)) nombre += u"." + ext;
    fs::path camino = Ruta_Fs(nombre);
    if (camino.is_relative()) camino = p.carpeta / camino;
    if (const auto f = Busca_Archivo(camino)) return Ruta_U16(*f);
    p.nombre = Ruta_U16(camino);
    p.config.indice = indice;
  }
}

// A document the open command could not read: the untitled document of its
// kind, shown, saved and the undo base.
void Documentos::Apertura_Fallida(const std::u16string& tipo, bool pagina) {
  // A thumbnail of a document of which nothing was read is no picture of it.
  if (app_.Modo_Miniatura && !leido_) app_.Miniatura_Sin_Documento = true;
  app_.Error_Carga = false;
  app_.Renombrado_Carga = false;
  app_.Ruta_Documento = tipo;
  if (pagina) {
    app_.edicion.Entidad_Dibujo.Tipo = 0;
    Dibuja_Pantalla(app_.ctx(), app_.PicPAN, false);
  } else {
    app_.Edicion_Widgets().OptWidget_Click(0);
    app_.Modelo_Widgets().Dibuja_WGD(0);
  }
  // What is held is what is shown and what undo goes back to.
  v_.Titulo_Ventana(tipo);
  app_.Documento_Guardado(true);
  app_.Controles().Actualiza_Menus(app_.Lienzo_Activo());
  app_.Guarda_Deshacer(true, true);
  Salida_Abrir();
}

// A document the open command read: the caption, the working folder, the
// save of a document renamed while read, the steps of a good opening.
void Documentos::Apertura_Hecha(const std::u16string& tipo, bool pagina) {
  std::u16string carpeta = Parte_Ruta(app_.Ruta_Documento, true);
  if (carpeta.size() > 1 && (carpeta.back() == u'/' || carpeta.back() == u'\\')) carpeta.pop_back();
  v_.Pone_Titulo(app_.Titulo_Aplicacion + u" -- " + Parte_Ruta(app_.Ruta_Documento, false));
  if (!carpeta.empty()) {
    app_.Ruta_Trabajo = Ruta_Fs(carpeta);
    app_.Actualiza_Ruta_MsgFile();
  }
  bool guardado = true;
  if (app_.Renombrado_Carga) {
    app_.Ruta_Guardado = app_.Ruta_Documento;
    if (!pagina) app_.NumPadreAnt = tipo;
    // The save tells through the saved flag whether it wrote the file; one
    // that did not leaves the document unsaved under its new name.
    app_.Documento_Guardado(false);
    app_.Comandos.Ejecuta("Guarda_archivo");
    guardado = app_.Documento_Guardado();
    app_.Renombrado_Carga = false;
  }
  Pasos_Exito(guardado);
}

void Documentos::Archivo_Ilegible(const std::u16string& ruta, bool al_iniciar, int16_t mensaje) {
  if (app_.Modo_Miniatura) {
    app_.Miniatura_Sin_Documento = true;
  } else if (mensaje == kMsgIlegible) {
    Mensaje(kMsgIlegible, Parte_Ruta(ruta, false));
  } else {
    Mensaje(mensaje);
  }
  if (al_iniciar) {
    const std::u16string tipo = Ultimas_Tres(ruta);
    app_.Ruta_Documento = tipo;
    v_.Titulo_Ventana(tipo);
  }
  Salida_Abrir();
}

void Documentos::Camino_DXF(const std::u16string& ruta) {
  Contexto_Dibujo& ctx = app_.ctx();
  vida_.Cambia_interfaz(u"PAN");
  app_.Ruta_Documento = u"DXF";
  Nueva_Pantalla(ctx, app_.PicPAN);
  int16_t tipo = -1;
  app_.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  app_.Controles().Actualiza_Menus(app_.Lienzo_Activo());
  app_.Guarda_Deshacer(true, false);

  std::u16string informe;
  const fs::path camino = Ruta_Fs(ruta);
  const int16_t r = s_.Importa_DXF(app_, camino, informe);
  auto muestra_informe = [&] {
    if (!informe.empty()) Mensaje(kMsgInformeDxf, informe);
  };
  switch (r) {
    case Resultado_DXF::Hecho: {
      v_.Pone_Titulo(Texto_Titulo_Ventana(u"DXF", app_.Titulo_Aplicacion, app_.Base_Idioma) + u" (" +
                     Parte_Ruta(ruta, false) + u")");
      const fs::path carpeta = camino.parent_path();
      if (!carpeta.empty()) {
        app_.Ruta_Trabajo = carpeta;
        app_.Actualiza_Ruta_MsgFile();
      }
      Pasos_Exito(false);
      muestra_informe();
      break;
    }
    case Resultado_DXF::Vacio:
      if (Mensaje(kMsgVacio) == px::kResultYes && !s_.Borra_Archivo(camino)) Mensaje(kMsgNoBorrado, ruta);
      v_.Pone_Titulo(app_.Titulo_Aplicacion);
      Pasos_Exito(true);
      break;
    case Resultado_DXF::Sin_Dibujo:
      Mensaje(kMsgDxfSinDibujo, informe);
      Salida_Abrir();
      break;
    default:
      Mensaje(kMsgDxfError);
      v_.Pone_Titulo(app_.Titulo_Aplicacion);
      Pasos_Exito(true);
      muestra_informe();
      break;
  }
}

void Documentos::mnuAbrirDxf() {
  app_.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  if (!s_.Abre_Con_Programa(app_.Ruta_Plantilla_DXF)) Mensaje(kMsgPlantilla);
}

}  // namespace pic
