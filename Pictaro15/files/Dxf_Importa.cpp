// The DXF import: header, layer table, the entity loop and the common
// attributes of an entity.
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>

#include "Dxf_Interno.h"
#include "FileLimits.h"
#include "RegularFile.h"
#include "page/Operaciones.h"
#include "render/Contexto.h"

namespace pic {

namespace {

using dxf::Fin_Importacion;

bool Es_Convertida(std::string_view n) {
  return n == "LINE" || n == "CIRCLE" || n == "TEXT" || n == "ARC" || n == "ELLIPSE" || n == "LWPOLYLINE";
}

// Parts of other entities: counted with the entity they belong to.
bool Es_Parte(std::string_view n) { return n == "VERTEX" || n == "ATTRIB" || n == "SEQEND"; }

}  // namespace

Cuenta_Entidad_DXF& Informe_DXF::Cuenta(std::string_view nombre, bool convertida) {
  const auto [it, nueva] = Indice_Nombres.try_emplace(std::string(nombre), Entidades.size());
  if (!nueva) return Entidades[it->second];
  Cuenta_Entidad_DXF c;
  c.Nombre = std::string(nombre);
  c.Convertida = convertida;
  Entidades.push_back(std::move(c));
  return Entidades.back();
}

int32_t Informe_DXF::Total_Fuera() const {
  int32_t n = 0;
  for (const auto& c : Entidades) n += c.Fuera;
  return n;
}

int32_t Informe_DXF::Total_Incompletas() const {
  int32_t n = 0;
  for (const auto& c : Entidades) n += c.Incompletas;
  return n;
}

namespace dxf {

Importador::Importador(Contexto_Dibujo& ctx, std::string_view datos, Importacion_DXF& estado, Informe_DXF& informe)
    : ctx_(ctx), lector_(datos), estado_(estado), informe_(informe) {}

const Tablas_Caracteres& Importador::tablas() {
  if (!tablas_hechas_) {
    tablas_ = Crea_Tablas_Caracteres();
    tablas_hechas_ = true;
  }
  return tablas_;
}

double Importador::Numero_De(std::string_view texto, int16_t exacto) {
  bool desborda = false;
  const double v = Lee_Numero_DXF(texto, exacto, &desborda);
  if (desborda) throw Fin_Importacion{Resultado_DXF::Error_Lectura};
  return v;
}

double Importador::Numero(int16_t exacto) { return Numero_De(lector_.Lee_Item(), exacto); }

int16_t Importador::Ejecuta() {
  try {
    Cabecera();
    Tabla_Capas();
    Entidades();
    estado_.Resultado = Resultado_DXF::Hecho;
  } catch (const Fin_Importacion& f) {
    estado_.Resultado = f.resultado;
    estado_.Causa = f.causa;
  } catch (const std::bad_alloc&) {
    // A drawing too large for memory is a read error; what was stored stays.
    estado_.Resultado = Resultado_DXF::Error_Lectura;
  }
  return estado_.Resultado;
}

void Importador::Cabecera() {
  Lector_DXF& L = lector_;
  // The version comes before the origin in the header: "$ACADVER", code 1, value.
  int version = 0;  // 1 after $ACADVER, 2 after its group code
  for (;;) {
    if (!L.Avanza()) throw Fin_Importacion{Resultado_DXF::Sin_Dibujo, Causa_DXF::Sin_Origen};
    const std::string_view item = L.Item();
    if (version == 2) {
      estado_.Version = std::string(item);
      version = 0;
      continue;
    }
    if (item == "$UCSORG") break;
    version = item == "$ACADVER" ? 1 : (version == 1 && Numero_Codigo(item) == 1) ? 2 : 0;
  }
  utf8_ = Version_UTF8(estado_.Version);
  L.Busca_Codigo_Grupo(10);
  estado_.X0 = Numero();
  L.Busca_Codigo_Grupo(20);
  estado_.Y0 = Numero();
}

void Importador::Tabla_Capas() {
  Lector_DXF& L = lector_;
  do {
    if (!L.Busca_Item("TABLE")) throw Fin_Importacion{Resultado_DXF::Sin_Dibujo, Causa_DXF::Sin_Capas};
    L.Busca_Codigo_Grupo(2);
    L.Lee_Item();
  } while (L.Item() != "LAYER");
  // The rows are the 0 / "LAYER" records up to "ENDTAB", each read as its
  // groups up to the next code 0: the same with and without the subclass
  // markers of the later versions, and no row reads another's values.
  const auto& paleta = ctx_.paleta();
  std::vector<Grupo_DXF> fila;
  auto grupos = [&] {
    if (!L.Lee_Grupos(fila)) throw Fin_Importacion{Resultado_DXF::Sin_Dibujo, Causa_DXF::Sin_Capas};
  };
  grupos();  // the table's own groups
  for (;;) {
    if (!L.Avanza()) throw Fin_Importacion{Resultado_DXF::Sin_Dibujo, Causa_DXF::Sin_Capas};
    const std::string_view nombre = L.Item();
    if (nombre == "ENDTAB") break;
    const bool capa_fila = nombre == "LAYER";
    grupos();
    if (!capa_fila) continue;
    const Grupo_DXF* nombre_capa = nullptr;
    std::string_view color, tipo;
    for (const Grupo_DXF& g : fila) {
      if (g.numero == 2 && !nombre_capa) nombre_capa = &g;
      else if (g.numero == 62 && color.empty()) color = g.Item();
      else if (g.numero == 6 && tipo.empty()) tipo = g.Item();
    }
    if (!nombre_capa) continue;
    if (estado_.N_Capas == INT16_MAX) throw Fin_Importacion{Resultado_DXF::Error_Lectura};
    // A layer switched off keeps its colour as a negative number.
    if (color.size() > 1 && color[0] == '-') color.remove_prefix(1);
    Capa_DXF capa;
    capa.Nombre = Texto(nombre_capa->Item());
    capa.Color = Color_DXF(color, paleta);
    capa.Tipo_Linea = Tipo_Linea_DXF(tipo);
    capa_por_nombre_.try_emplace(capa.Nombre, estado_.Capas_DXF.count() + 1);
    estado_.Capas_DXF.add(std::move(capa));
    ++estado_.N_Capas;
  }
}

void Importador::Entidades() {
  Lector_DXF& L = lector_;
  if (!L.Busca_Item("ENTITIES")) throw Fin_Importacion{Resultado_DXF::Sin_Dibujo, Causa_DXF::Sin_Entidades};
  en_seccion_ = true;
  en_codigo_ = false;  // "ENTITIES" is the value of its code 2
  Siguiente_Entidad_DXF();
  while (L.Item() != "EOF") {
    Convierte(L.Item());
    Siguiente_Entidad_DXF();
  }
}

bool Importador::Es_Inicio_Entidad() const {
  if (en_codigo_ || Numero_Codigo(lector_.Anterior()) != 0) return false;
  const std::string_view n = lector_.Item();
  return n == "EOF" || Es_Convertida(n);
}

void Importador::Siguiente_Entidad_DXF() {
  Lector_DXF& L = lector_;
  while (!Es_Inicio_Entidad()) {
    L.Lee_Item();
    en_codigo_ = !en_codigo_;
    if (!en_seccion_ || en_codigo_ || Numero_Codigo(L.Anterior()) != 0) continue;
    const std::string_view n = L.Item();
    if (n == "ENDSEC") {
      en_seccion_ = false;
    } else if (!Es_Convertida(n) && !Es_Parte(n) && n != "EOF") {
      ++informe_.Cuenta(n, false).Leidas;
    }
  }
}

void Importador::Convierte(std::string_view nombre) {
  // The name is a view into the data; the groups are read next.
  const std::string n(nombre);
  Cuenta_Entidad_DXF& c = informe_.Cuenta(n, true);
  ++c.Leidas;
  origen_.Inicio = lector_.Inicio_Linea();
  // The entity's groups end at the next code 0, which stays current for the
  // search of the next entity. Data that ends first is a read error, after
  // the groups that are there have been converted.
  const bool completa = lector_.Lee_Grupos(grupos_);
  en_codigo_ = true;  // the code line 0 that ends the entity
  origen_.Fin = completa ? lector_.Inicio_Linea() : lector_.Posicion();
  if (n == "LINE") Convierte_Linea(*this, c);
  else if (n == "CIRCLE") Convierte_Circulo(*this, c);
  else if (n == "TEXT") Convierte_Texto(*this, c);
  else if (n == "ARC") Convierte_Arco(*this, c);
  else if (n == "ELLIPSE") Convierte_Elipse(*this, c);
  else Convierte_Polilinea(*this, c);
  if (!completa) throw Fin_Importacion{Resultado_DXF::Error_Lectura};
}

const Grupo_DXF* Importador::Grupo(int codigo, size_t desde) const {
  for (size_t k = desde; k < grupos_.size(); ++k)
    if (grupos_[k].numero == codigo) return &grupos_[k];
  return nullptr;
}

bool Importador::Valor(int codigo, double& v, int16_t exacto) {
  const Grupo_DXF* g = Grupo(codigo);
  if (!g) return false;
  v = Numero_De(g->Item(), exacto);
  return true;
}

void Importador::Lee_Atributos_DXF() {
  // Every entity starts from the page defaults: nothing of the one before
  // (points, point table, angles, text) is carried over.
  Entidad nueva;
  Inicia_Entidad(nueva, ctx_.modelo.Registro_Pagina_PAN);
  const auto& paleta = ctx_.paleta();
  nueva.Color = paleta[15];
  nueva.Tipo_Linea = 0;
  Entidad& e = ctx_.edicion.Entidad_Dibujo;
  e = std::move(nueva);

  // The common attributes are the layer (8), colour (62) and line type (6)
  // before the entity's own subclass marker, the first group 100 after the
  // layer; other groups among them (lineweight 370, handle 5, owner 330,
  // line-type scale 48) are passed over. Drawings without subclass markers
  // (R12) give them among the entity's groups.
  const Grupo_DXF* capa_grupo = Grupo(8);
  size_t fin = grupos_.size();
  if (capa_grupo) {
    for (size_t k = static_cast<size_t>(capa_grupo - grupos_.data()) + 1; k < grupos_.size(); ++k) {
      if (grupos_[k].numero == 100) {
        fin = k;
        break;
      }
    }
  }
  bool con_color = false, con_tipo = false;
  for (size_t k = 0; k < fin; ++k) {
    const int codigo = grupos_[k].numero;
    if (codigo == 62) {
      e.Color = Color_DXF(grupos_[k].Item(), paleta);
      con_color = true;
    } else if (codigo == 6) {
      e.Tipo_Linea = Tipo_Linea_DXF(grupos_[k].Item());
      con_tipo = true;
    }
  }
  // The first layer of that exact name supplies what the entity does not give.
  if (!capa_grupo) return;
  if (const auto it = capa_por_nombre_.find(Texto(capa_grupo->Item())); it != capa_por_nombre_.end()) {
    const Capa_DXF& c = estado_.Capas_DXF[it->second];
    if (!con_color) e.Color = static_cast<uint32_t>(c.Color);
    if (!con_tipo) e.Tipo_Linea = c.Tipo_Linea;
  }
}

}  // namespace dxf

int16_t Importa_DXF(Contexto_Dibujo& ctx, std::span<const uint8_t> datos, Informe_DXF& informe,
                    Importacion_DXF* estado) {
  Importacion_DXF propio;
  Importacion_DXF& st = estado ? *estado : propio;
  st = Importacion_DXF{};
  informe = Informe_DXF{};
  if (datos.empty()) {
    st.Resultado = Resultado_DXF::Vacio;
  } else {
    const std::string_view texto(reinterpret_cast<const char*>(datos.data()), datos.size());
    dxf::Importador im(ctx, texto, st, informe);
    im.Ejecuta();
  }
  informe.Entidades_Pagina = ctx.modelo.Lista_Entidades.count();
  informe.Excede_Registros = informe.Entidades_Pagina > 800;
  return st.Resultado;
}

int16_t Importa_DXF(Contexto_Dibujo& ctx, const std::filesystem::path& ruta, Informe_DXF& informe,
                    Importacion_DXF* estado) {
  std::vector<uint8_t> datos;
  // Only a regular file within the bound of drawings; a FIFO or device is
  // never opened.
  bool legible = false;
  try {
    const px::FileBytes f = px::read_regular_file(ruta, px::limits::kDxfFile);
    legible = f.ok();
    if (legible) datos.assign(f.bytes.begin(), f.bytes.end());
  } catch (const std::bad_alloc&) {
    legible = false;
  }
  if (!legible) {
    Importacion_DXF propio;
    Importacion_DXF& st = estado ? *estado : propio;
    st = Importacion_DXF{};
    st.Resultado = Resultado_DXF::Error_Lectura;
    informe = Informe_DXF{};
    informe.Entidades_Pagina = ctx.modelo.Lista_Entidades.count();
    informe.Excede_Registros = informe.Entidades_Pagina > 800;
    return st.Resultado;
  }
  return Importa_DXF(ctx, datos, informe, estado);
}

}  // namespace pic
