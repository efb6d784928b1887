// The symbol rows of the page grid over the real application: inserted
// symbols moved by their insertion point and replaced by symbol files that
// the page codec wrote into a temporary working folder, read by the
// documents' reader, with a scripted message box; Spanish texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Banco_Propiedades.h"
#include "MessageBoxHost.h"
#include "Mensajes.h"
#include "mainwindow/Aplicacion.h"
#include "documents/Documentos.h"
#include "clipboard/Insercion_Simbolo.h"
#include "mainwindow/Vida_Principal.h"
#include "page/Operaciones.h"
#include "properties/Eventos_PAN.h"
#include "px15/Px15.h"

namespace pic::test_simbolos_pan {
namespace {

namespace fs = std::filesystem;
using prueba::U8;
using zkprop::Variant;

// Creates a unique folder under /tmp and removes its tree when destroyed, ignoring errors.
struct Carpeta {
  fs::path ruta;
  Carpeta() {
    char nombre[] = "/tmp/px_simbolosXXXXXX";
    ruta = ::mkdtemp(nombre);
  }
  ~Carpeta() {
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
};

// The grid's services as the main window gives them, over the application.
struct Servicios_App : Servicios_Rejilla_PAN {
  Aplicacion& app;
  int lecturas = 0;
  explicit Servicios_App(Aplicacion& a) : app(a) {}
  void Guarda_Deshacer() override { app.Guarda_Deshacer(false, false); }
  ContextoMensajes Mensajes() override { return app.Mensajes(); }
  std::filesystem::path Ruta_Trabajo() override { return app.Ruta_Trabajo; }
  std::u16string Ruta_Documento() override { return app.Ruta_Documento; }
  bool Lee_Simbolo(int16_t numero) override {
    ++lecturas;
    return Lee_Simbolo_Colocar(app, numero);
  }
  // The symbol picker answers these in turn, then "" (cancelled).
  std::vector<std::u16string> elecciones;
  std::vector<std::u16string> abierto_con;
  // Logs the name the picker was opened with, then hands out and removes the first queued answer,
  // or an empty string once the queue is empty.
  std::u16string Selector_Simbolo(bool, bool, const std::filesystem::path&, std::u16string_view nombre) override {
    abierto_con.emplace_back(nombre);
    if (elecciones.empty()) return {};
    std::u16string r = elecciones.front();
    elecciones.erase(elecciones.begin());
    return r;
  }
};

// One symbol member with group and symbol number both set to numero and its insertion point at
// (ix, iy); its points stay zero unless set afterwards.
Registro_Entidad Miembro(int16_t tipo, int16_t numero, int16_t ix, int16_t iy) {
  Registro_Entidad r{};
  r.Tipo = tipo;
  r.Color = 0xFFFFFF;
  r.Grupo = numero;
  r.Numero_Simbolo = numero;
  r.Insercion_X = ix;
  r.Insercion_Y = iy;
  return r;
}

// grupo defaults to px15::Grupo_Propio; passing a number makes the line belong to that group.
Registro_Entidad Linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t grupo = px15::Grupo_Propio) {
  Registro_Entidad r{};
  r.Tipo = 1;
  r.Color = 0xFFFFFF;
  r.Grupo = grupo;
  r.Puntos[0] = {x0, y0};
  r.Puntos[1] = {x1, y1};
  return r;
}

// An arc record of the symbol file: first point, a point on the way, last point.
Registro_Entidad Arco_Archivo(Punto_Entidad a, Punto_Entidad b, Punto_Entidad c) {
  Registro_Entidad r{};
  r.Tipo = 3;
  r.Color = 0xFFFFFF;
  r.Grupo = px15::Grupo_Propio;
  // The file form keeps the arc's ends in Lista_Puntos[3] and [4] and its middle point in
  // Puntos[1]. Anade builds the same layout from Puntos[0] and Puntos[2] for page arcs.
  r.Lista_Puntos[3] = {a.X, a.Y};
  r.Puntos[1] = b;
  r.Lista_Puntos[4] = {c.X, c.Y};
  return r;
}

// The page model's view of the main window: the saved flag goes to the application.
struct Ventana : Ventana_Principal {
  Aplicacion* app = nullptr;
  std::u16string Titulo_Aplicacion() const override { return u"PICTARO 15"; }
  void Pone_Titulo(std::u16string_view) override {}
  void Titulo_Ventana(std::u16string_view) override {}
  // app must be set before the page model calls this; SetUp does so.
  std::u16string Ruta_Documento() const override { return app->Ruta_Documento; }
  void Documento_Guardado(bool g) override { app->Documento_Guardado(g); }
  bool Es_Ventana_Activa() const override { return true; }
  void Actualiza_Menus() override {}
  void OptDibujo_Click(int16_t, bool) override {}
  void Selecciona_Entidad(Lienzo&, int32_t, bool) override {}
};

// Members are initialised in declaration order. trabajo needs tmp, and Crea needs both, so tmp and
// trabajo must stay declared before app_. In turn, vida, docs and servicios need app.
struct Simbolos_PAN : ::testing::Test {
  Carpeta tmp;
  fs::path trabajo = tmp.ruta / "simbolos";
  std::unique_ptr<Aplicacion> app_ = Crea();
  Aplicacion& app = *app_;
  px::ScriptedMessageBox caja;
  Ventana_Sin_Pantalla pantalla;
  Vida_Principal vida{app, pantalla, Linea_Comandos{}};
  Servicios_Apertura apertura;
  Documentos docs{app, vida, pantalla, apertura};
  prueba::Relevo relevo;
  prueba::Rejilla_Prueba rejilla{&relevo};
  Servicios_App servicios{app};
  Ventana ventana;
  std::unique_ptr<Contexto_Propiedades_PAN> cp;
  std::unique_ptr<Eventos_Rejilla_PAN> eventos;

  // The program, data and settings paths all point into the temporary folder, so the application
  // reads and writes nothing outside it.
  std::unique_ptr<Aplicacion> Crea() {
    fs::create_directories(tmp.ruta / "prog");
    fs::create_directories(trabajo);
    Entorno e;
    e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta / "prog";
    e.Archivo_Ajustes = tmp.ruta / "config.ini";
    return std::make_unique<Aplicacion>(e);
  }

  // Sets Spanish texts and the scripted message box and points the working folder at trabajo. It
  // then builds the grid context and events, and last makes the relay pass the grid's
  // notifications on to eventos.
  void SetUp() override {
    app.Base_Idioma = kBaseEspanol;
    app.Pon_Caja_Mensajes(&caja);
    app.Ruta_Trabajo = trabajo;
    ventana.app = &app;
    app.servicios().ventana = &ventana;
    cp = std::make_unique<Contexto_Propiedades_PAN>(Contexto_Propiedades_PAN{
        rejilla, app.modelo, app.edicion, app.Tablas_Caracteres, app.Colores_Paleta, app.Base_Idioma,
        app.propiedades_pan, nullptr});
    eventos = std::make_unique<Eventos_Rejilla_PAN>(Contexto_Eventos_PAN{*cp, app.ctx(), app.msgfile.tablas, servicios});
    relevo.destino = eventos.get();
  }
  // Unhooks the relay so that no notification reaches eventos once the test is over.
  void TearDown() override { relevo.destino = nullptr; }

  px::List1<Entidad>& lista() { return app.modelo.Lista_Entidades; }
  const Entidad& R(int32_t i) { return app.modelo.Lista_Entidades[i]; }

  // Appends records; `sel` marks and selects them.
  void Anade(const Registro_Entidad& r, bool sel) {
    Entidad e(r);
    if (e.Tipo == 3) {
      // A page's arc as the reading prepares it.
      e.Lista_Puntos[3] = {e.Puntos[0].X, e.Puntos[0].Y};
      e.Lista_Puntos[4] = {e.Puntos[2].X, e.Puntos[2].Y};
      ASSERT_TRUE(Reconstruye_Arco(app.ctx(), e));
    }
    const int32_t i = lista().add(e);
    if (sel) {
      // -1 marks the record as selected, and its index is also added to the selection list.
      lista()[i].Seleccionada = -1;
      app.modelo.Seleccion_Entidades.add(i);
    }
  }
  // Appends a symbol's members, selected or not, the last one marked unless `marca` is false.
  void Simbolo(std::vector<Registro_Entidad> miembros, bool sel = true, bool marca = true) {
    // Fin_Grupo -1 on the last member closes the symbol.
    if (marca) miembros.back().Fin_Grupo = -1;
    for (const auto& r : miembros) Anade(r, sel);
  }
  // Fills the grid from the selection and takes the starting state as saved.
  void Listo() {
    int16_t tipo = 0;
    // Marking the start as saved lets the tests check whether an edit marks the document changed.
    Gestiona_Propiedades_PAN(*cp, tipo);
    app.Documento_Guardado(true);
  }
  // Counts the undo stack entries whose Tope is zero, that is one per saved snapshot.
  int Pasos() const {
    int n = 0;
    for (const auto& s : app.Pilas_PAN().Deshacer) n += s.Tope ? 0 : 1;
    return n;
  }
  // What the grid does with a typed value: check, store, notify.
  void Edita(const char* clave, const char16_t* valor) {
    const auto p = rejilla.Properties()->Item(Variant(px::utf8_to_utf16(clave)));
    ASSERT_TRUE(p) << clave;
    bool cancel = false;
    eventos->ValidateValue(p, Variant(valor), cancel);
    p->SetValue(Variant(valor));
  }
  std::string Muestra(const char* clave) {
    const auto p = rejilla.Properties()->Item(Variant(px::utf8_to_utf16(clave)));
    // A missing row gives "<no row>", so a failed lookup shows up in the comparison.
    return p ? U8(p->FormattedText()) : "<no row>";
  }
  std::vector<std::u16string> Mensajes() const {
    std::vector<std::u16string> m;
    for (const auto& r : caja.shown) m.push_back(r.prompt);
    return m;
  }
  std::u16string Mensaje(int16_t codigo, std::u16string_view a1 = {}) const {
    // The expected text for a message code, composed in the application's language base.
    return Compone_Mensaje(codigo, a1, {}, {}, app.Base_Idioma).prompt;
  }

  // Symbol file `nombre` of the working folder written by the page codec.
  void Archivo(const char* nombre, int16_t numero, std::vector<Registro_Entidad> r, int16_t modelo = 0) {
    // modelo is passed on to the codec; the case "32 colores" writes it as 1.
    Registro_Pagina_PAN pag{};
    pag.Numero = numero;
    int16_t cuenta = static_cast<int16_t>(r.size());
    const std::string ruta = (trabajo / nombre).string();
    ASSERT_EQ(Codifica_Pantalla(ruta.c_str(), "SIM", r.data(), &cuenta, &pag, 0, &modelo), 1) << nombre;
  }
  // 012.SIM: a line, an arc through (0, 10), (10, 20), (20, 10) and a rectangle.
  void Archivo_012(const char* nombre = "012.SIM", int16_t modelo = 0) {
    // The rectangle is the line record with Tipo 5, spanning (2, 2) to (8, 8).
    Registro_Entidad rect = Linea(2, 2, 8, 8);
    rect.Tipo = 5;
    Archivo(nombre, 12, {Linea(0, 0, 10, 5), Arco_Archivo({0, 10}, {10, 20}, {20, 10}), rect}, modelo);
  }
};

// A snapshot of all records, in list order, to compare against after an edit.
struct Copia {
  std::vector<Registro_Entidad> r;
  explicit Copia(const px::List1<Entidad>& l) {
    for (const auto& e : l) r.push_back(e);
  }
};

bool Iguales(const Registro_Entidad& a, const Registro_Entidad& b) {
  // Compares the raw bytes before Texto and from Tamano to the end, so the members between Texto
  // and Tamano are left out of the comparison.
  return std::memcmp(&a, &b, offsetof(Registro_Entidad, Texto)) == 0 &&
         std::memcmp(&a.Tamano, &b.Tamano, sizeof a - offsetof(Registro_Entidad, Tamano)) == 0;
}

void Sin_Cambios(const px::List1<Entidad>& l, const Copia& antes) {
  // The counts must match, and so must each record at the same position.
  ASSERT_EQ(static_cast<size_t>(l.count()), antes.r.size());
  for (int32_t i = 1; i <= l.count(); ++i) EXPECT_TRUE(Iguales(l[i], antes.r[static_cast<size_t>(i - 1)])) << i;
}

// ---- moving ----------------------------------------------------------------------

TEST_F(Simbolos_PAN, MoverUnSimboloDeCuatroMiembros) {
  Anade(Linea(0, 0, 5, 5), false);
  Registro_Entidad l = Miembro(1, 5, 100, 50), a = Miembro(3, 5, 100, 50), r = Miembro(5, 5, 100, 50),
                   p = Miembro(2, 5, 100, 50);
  l.Puntos[0] = {100, 50}, l.Puntos[1] = {140, 70};
  a.Puntos[0] = {100, 80}, a.Puntos[1] = {120, 100}, a.Puntos[2] = {140, 80};
  r.Puntos[0] = {90, 40}, r.Puntos[1] = {150, 110};
  p.Lista_Puntos[0] = {100, 50}, p.Lista_Puntos[1] = {110, 60}, p.Lista_Puntos[2] = {130, 50};
  p.Ultimo_Punto = 2;
  Simbolo({l, a, r, p});
  Anade(Linea(1, 1, 6, 6), false);
  Listo();
  ASSERT_EQ(Muestra("41a"), "100");
  const Copia antes(lista());
  const int pasos = Pasos();

  Edita("41a", u"130");
  EXPECT_TRUE(caja.shown.empty());
  ASSERT_EQ(lista().count(), 6);
  EXPECT_TRUE(Iguales(R(1), antes.r[0]));
  EXPECT_TRUE(Iguales(R(6), antes.r[5]));
  for (int32_t i = 2; i <= 5; ++i) {
    EXPECT_EQ(R(i).Insercion_X, 130) << i;
    EXPECT_EQ(R(i).Insercion_Y, 50) << i;
    EXPECT_EQ(R(i).Seleccionada, -1) << i;
  }
  // Worked shifts: the line goes from 100 and 140 to 130 and 170; the rectangle from 90 and 150 to
  // 120 and 180; the last listed point from 130 to 160. Y values stay the same.
  EXPECT_EQ(R(2).Puntos[0].X, 130);
  EXPECT_EQ(R(2).Puntos[1].X, 170);
  EXPECT_EQ(R(2).Puntos[1].Y, 70);
  EXPECT_EQ(R(4).Puntos[0].X, 120);
  EXPECT_EQ(R(4).Puntos[1].X, 180);
  EXPECT_EQ(R(5).Lista_Puntos[2].X, 160);
  EXPECT_EQ(R(5).Lista_Puntos[2].Y, 50);
  // The arc is built again through its moved points: the same circle, 30 to the right.
  const Entidad& arco = R(3);
  const Registro_Entidad& arco0 = antes.r[2];
  EXPECT_EQ(arco.Puntos[0].X, 130);
  EXPECT_EQ(arco.Puntos[2].X, 170);
  EXPECT_EQ(arco.Lista_Puntos[3].X, arco0.Lista_Puntos[3].X + 30);
  EXPECT_EQ(arco.Lista_Puntos[4].X, arco0.Lista_Puntos[4].X + 30);
  EXPECT_EQ(arco.Lista_Puntos[1].X, arco0.Lista_Puntos[1].X + 30);
  EXPECT_EQ(arco.Lista_Puntos[1].Y, arco0.Lista_Puntos[1].Y);
  EXPECT_EQ(arco.Lista_Puntos[0].X, arco0.Lista_Puntos[0].X);  // radius
  EXPECT_FLOAT_EQ(arco.Angulo, arco0.Angulo);
  EXPECT_FLOAT_EQ(arco.Angulo_Final, arco0.Angulo_Final);

  EXPECT_EQ(Muestra("41a"), "130");
  EXPECT_EQ(app.modelo.Lista_Simbolo.count(), 4);
  EXPECT_FALSE(app.Documento_Guardado());
  // A single undo snapshot for the whole move.
  EXPECT_EQ(Pasos(), pasos + 1);
  EXPECT_EQ(app.modelo.Seleccion_Entidades.count(), 4);
}

TEST_F(Simbolos_PAN, DosSimbolosAlMismoY) {
  Registro_Entidad a1 = Miembro(1, 5, 100, 50), a2 = Miembro(1, 5, 100, 50);
  a1.Puntos[0] = {100, 50}, a1.Puntos[1] = {110, 60};
  a2.Puntos[0] = {90, 40}, a2.Puntos[1] = {100, 50};
  Registro_Entidad b1 = Miembro(1, 7, 300, 120);
  b1.Puntos[0] = {300, 120}, b1.Puntos[1] = {320, 130};
  Simbolo({a1, a2});
  Simbolo({b1});
  Listo();
  // The insertion Y values differ, 50 and 120, so the shared row shows nothing.
  EXPECT_EQ(Muestra("42a"), "");  // the symbols differ
  // Setting Y to 200 moves the first symbol down by 150 and the second by 80, while every X stays
  // the same. For example 50 becomes 200, 60 becomes 210, 40 becomes 190 and 130 becomes 210.
  Edita("42a", u"200");
  EXPECT_TRUE(caja.shown.empty());
  EXPECT_EQ(R(1).Insercion_X, 100);
  EXPECT_EQ(R(2).Insercion_X, 100);
  EXPECT_EQ(R(3).Insercion_X, 300);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(R(i).Insercion_Y, 200) << i;
  EXPECT_EQ(R(1).Puntos[0].Y, 200);
  EXPECT_EQ(R(1).Puntos[1].Y, 210);
  EXPECT_EQ(R(2).Puntos[0].Y, 190);
  EXPECT_EQ(R(1).Puntos[0].X, 100);
  EXPECT_EQ(R(3).Puntos[0].Y, 200);
  EXPECT_EQ(R(3).Puntos[1].Y, 210);
  EXPECT_EQ(R(3).Puntos[1].X, 320);
}

// A run without its last-of-symbol mark ends with the selection: the
// entity after it is neither moved nor replaced.
TEST_F(Simbolos_PAN, SimboloSinMarcaTerminaConLaSeleccion) {
  // Runs once for a move ("41a" to 150) and once for a replacement ("43a" to 12).
  for (const char* fila : {"41a", "43a"}) {
    SCOPED_TRACE(fila);
    lista().clear();
    app.modelo.Seleccion_Entidades.clear();
    Archivo_012();
    Registro_Entidad a = Miembro(1, 5, 100, 50), b = Miembro(1, 5, 100, 50);
    a.Puntos[1] = {110, 60};
    b.Puntos[1] = {120, 60};
    Simbolo({a, b}, true, false);
    Anade(Linea(0, 0, 5, 5, 5), false);  // a member of another symbol, not selected
    Anade(Linea(1, 1, 6, 6), false);
    Listo();
    const Copia antes(lista());
    Edita(fila, fila[1] == '1' ? u"150" : u"12");
    const int32_t n = lista().count();
    // A move keeps four records. A replacement turns the two unmarked members into the three
    // records of 012.SIM, which gives five. Either way, the two records after the run are left as
    // they were.
    ASSERT_EQ(n, fila[1] == '1' ? 4 : 5);
    EXPECT_TRUE(Iguales(R(n - 1), antes.r[2]));
    EXPECT_TRUE(Iguales(R(n), antes.r[3]));
    EXPECT_EQ(R(1).Insercion_X, fila[1] == '1' ? 150 : 100);
  }
}

// The line ending at x 32765 would reach 32775 after a shift of 10, past the int16_t maximum of
// 32767. The collinear arc cannot be rebuilt. Either way the move is refused with a single
// message, and the page, the saved flag and the undo stack stay as they were.
TEST_F(Simbolos_PAN, MovimientoQueNoCabeNoMueveNada) {
  struct Caso {
    const char* nombre;
    Registro_Entidad miembro;
  };
  Registro_Entidad lejos = Miembro(1, 5, 100, 50);
  lejos.Puntos[0] = {100, 50}, lejos.Puntos[1] = {32765, 50};
  // An arc member whose three points lie on one line defines no circle.
  Registro_Entidad recto = Miembro(3, 5, 100, 50);
  recto.Puntos[0] = {100, 50}, recto.Puntos[1] = {110, 50}, recto.Puntos[2] = {120, 50};
  for (const Caso& c : {Caso{"x 32765", lejos}, Caso{"arco sin circulo", recto}}) {
    SCOPED_TRACE(c.nombre);
    lista().clear();
    app.modelo.Seleccion_Entidades.clear();
    caja.shown.clear();
    Registro_Entidad otro = Miembro(1, 7, 100, 80);
    otro.Puntos[1] = {200, 80};
    Registro_Entidad m = c.miembro;
    m.Fin_Grupo = -1;
    Entidad e(m);
    lista().add(e);  // as it stands (an arc without circle cannot be prepared)
    lista()[1].Seleccionada = -1;
    app.modelo.Seleccion_Entidades.add(1);
    // A second symbol, number 7, also inserted at X 100, so the row shows 100 for both.
    Simbolo({otro});
    Listo();
    ASSERT_EQ(Muestra("41a"), "100");
    const Copia antes(lista());
    const int pasos = Pasos();
    Edita("41a", u"110");
    EXPECT_EQ(Mensajes(), std::vector<std::u16string>{
                              u"La propiedad Pt. Inserci\u00f3n X no se puede aplicar a las entidades seleccionadas."});
    Sin_Cambios(lista(), antes);
    EXPECT_EQ(Muestra("41a"), "100");
    EXPECT_TRUE(app.Documento_Guardado());
    EXPECT_EQ(Pasos(), pasos);
  }
}

// ---- replacing -----------------------------------------------------------------------

TEST_F(Simbolos_PAN, ReemplazarDosSimbolos) {
  // The file is found under either letter case. Each instance of symbol 5, the one with two
  // members and the one with one, becomes three records at its own insertion point. The plain
  // lines move to positions 1, 5 and 9.
  for (const char* nombre : {"012.SIM", "012.sim"}) {
    SCOPED_TRACE(nombre);
    fs::remove_all(trabajo);
    fs::create_directories(trabajo);
    Archivo_012(nombre);
    lista().clear();
    app.modelo.Seleccion_Entidades.clear();
    Anade(Linea(0, 0, 1, 1), false);
    Registro_Entidad a = Miembro(1, 5, 100, 50), b = Miembro(9, 5, 100, 50);
    Simbolo({a, b});
    Anade(Linea(2, 2, 3, 3), false);
    Registro_Entidad c = Miembro(1, 5, 300, 120);
    Simbolo({c});
    Anade(Linea(4, 4, 5, 5), false);
    Listo();
    ASSERT_EQ(Muestra("43a"), "5");
    const Copia antes(lista());
    const int pasos = Pasos();

    Edita("43a", u"12");
    EXPECT_TRUE(caja.shown.empty());
    ASSERT_EQ(lista().count(), 9);
    EXPECT_TRUE(Iguales(R(1), antes.r[0]));
    EXPECT_TRUE(Iguales(R(5), antes.r[3]));
    EXPECT_TRUE(Iguales(R(9), antes.r[5]));
    // The new records sit at 2 to 4 and 6 to 8, and the selection lists them in that order.
    const std::vector<int32_t> nuevos{2, 3, 4, 6, 7, 8};
    ASSERT_EQ(app.modelo.Seleccion_Entidades.count(), 6);
    for (size_t k = 0; k < nuevos.size(); ++k) {
      const Entidad& e = R(nuevos[k]);
      const int16_t x = k < 3 ? 100 : 300, y = k < 3 ? 50 : 120;
      EXPECT_EQ(app.modelo.Seleccion_Entidades[static_cast<int32_t>(k + 1)], nuevos[k]);
      EXPECT_EQ(e.Seleccionada, -1);
      EXPECT_EQ(e.Insercion_X, x);
      EXPECT_EQ(e.Insercion_Y, y);
      EXPECT_EQ(e.Numero_Simbolo, 12);
      EXPECT_LT(e.Grupo, px15::Grupo_Propio);
      // Only the third record of each instance carries the last-of-symbol mark, and the types
      // follow the file: 1, 3, 5.
      EXPECT_EQ(e.Fin_Grupo != 0, k % 3 == 2);
      EXPECT_EQ(e.Tipo, (std::array<int16_t, 3>{1, 3, 5}[k % 3]));
    }
    // Placed at (100, 50), the file line (0,0)-(10,5) becomes (100,50)-(110,55). Placed at (300,
    // 120), the rectangle's (2,2)-(8,8) becomes (302,122)-(308,128).
    EXPECT_EQ(R(2).Puntos[0].X, 100);
    EXPECT_EQ(R(2).Puntos[1].X, 110);
    EXPECT_EQ(R(2).Puntos[1].Y, 55);
    EXPECT_EQ(R(8).Puntos[0].X, 302);
    EXPECT_EQ(R(8).Puntos[1].Y, 128);
    // The arc through (0, 10), (10, 20), (20, 10) placed: centre 10 units below its top.
    EXPECT_NEAR(R(7).Lista_Puntos[1].X, 310, 1);
    EXPECT_NEAR(R(7).Lista_Puntos[1].Y, 130, 1);
    EXPECT_NEAR(R(7).Lista_Puntos[0].X, 10, 1);
    EXPECT_EQ(R(7).Lista_Puntos[3].X, 300);
    EXPECT_EQ(R(7).Lista_Puntos[4].X, 320);

    EXPECT_EQ(Muestra("43a"), "12");
    EXPECT_EQ(Pasos(), pasos + 1);
    EXPECT_FALSE(app.Documento_Guardado());
    EXPECT_EQ(app.Modo_Colores, 0);
    EXPECT_FALSE(app.Error_Carga);
  }
}

// Readings that fail or are refused, and a symbol that would not fit: the
// page, the colour mode and the undo stack stay as they were, and the row
// shows its old number.
TEST_F(Simbolos_PAN, ReemplazoRechazado) {
  struct Caso {
    const char* nombre;
    std::function<void()> prepara;
    std::vector<std::u16string> mensajes;
  };
  // Bytes that do not form a symbol file.
  auto basura = [&] { std::ofstream(trabajo / "012.SIM", std::ios::binary) << "%\x01\x02\xff garbled\r\n"; };
  auto enlazado_roto = [&] {
    // 012.SIM holds an instance of 013.SIM, which breaks after its first line.
    Archivo("013.SIM", 13, {Linea(0, 0, 4, 4), Linea(1, 1, 2, 2)});
    const fs::path r = trabajo / "013.SIM";
    const auto t = fs::file_size(r);
    // Drops the last three bytes and appends two others, so the file can no longer be read to its
    // end.
    fs::resize_file(r, t - 3);
    std::ofstream(r, std::ios::binary | std::ios::app) << "\x7f\x01";
    // Inside 012.SIM, a member of symbol 13 marked as the last one, so reading 012 also reads 013.
    Registro_Entidad ll = Miembro(1, 13, 20, 20);
    ll.Fin_Grupo = -1;
    Archivo("012.SIM", 12, {Linea(0, 0, 1, 1), ll});
  };
  const std::u16string no_cabe =
      u"La propiedad N\u00ba S\u00edmbolo no se puede aplicar a las entidades seleccionadas.";
  // Each case pairs a setup with the messages it must show. The unreadable file and the file with
  // no entities show none. In "no cabe" the 32000-wide line, placed at X 1000, would reach 33000,
  // past 32767.
  const std::vector<Caso> casos{
      {"sin archivo", [] {}, {u"El s\u00edmbolo 012.sim no se encuentra en el directorio de s\u00edmbolos."}},
      {"ilegible", basura, {}},
      {"enlazado roto", enlazado_roto, {Mensaje(24)}},
      {"32 colores", [&] { Archivo_012("012.SIM", 1); }, {Mensaje(64)}},
      {"sin entidades", [&] { Archivo("012.SIM", 12, {}); }, {}},
      {"no cabe", [&] { Archivo("012.SIM", 12, {Linea(0, 0, 32000, 5)}); }, {no_cabe}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::remove_all(trabajo);
    fs::create_directories(trabajo);
    c.prepara();
    lista().clear();
    app.modelo.Seleccion_Entidades.clear();
    caja.shown.clear();
    Anade(Linea(0, 0, 1, 1), false);
    // The insertion X is 1000, so the 32000-wide line of the last case does not fit.
    Simbolo({Miembro(1, 5, 1000, 50)});
    Listo();
    const Copia antes(lista());
    const int pasos = Pasos();
    Edita("43a", u"12");
    EXPECT_EQ(Mensajes(), c.mensajes);
    Sin_Cambios(lista(), antes);
    EXPECT_EQ(Muestra("43a"), "5");
    EXPECT_EQ(Pasos(), pasos);
    EXPECT_TRUE(app.Documento_Guardado());
    EXPECT_EQ(app.Modo_Colores, 0);
    EXPECT_FALSE(app.Error_Carga);
    // No error is left pending for the next check.
    EXPECT_FALSE(app.propiedades_pan.Error_Propiedad_PAN.Pendiente);
  }
}

// A file written with modelo 0 replaces the member on a page with Modo_Colores 1. The mode stays
// 1, and the one member becomes three records.
TEST_F(Simbolos_PAN, SimboloDe16ColoresEnPaginaDe32) {
  Archivo_012();
  app.Modo_Colores = 1;
  Simbolo({Miembro(1, 5, 100, 50)});
  Listo();
  Edita("43a", u"12");
  EXPECT_TRUE(caja.shown.empty());
  EXPECT_EQ(lista().count(), 3);
  EXPECT_EQ(app.Modo_Colores, 1);
  EXPECT_EQ(Muestra("43a"), "12");
}

// A write that did not pass the check (a program's write) gets the grid
// refilled after a failed reading: the row shows the records' number.
TEST_F(Simbolos_PAN, EscrituraSinComprobacionQueFalla) {
  Simbolo({Miembro(1, 5, 100, 50)});
  Listo();
  const auto p = rejilla.Properties()->Item(Variant(u"43a"));
  ASSERT_TRUE(p);
  // Stores the value without ValidateValue. The reading fails because no 012 file exists, and the
  // grid is refilled from the records, which still say 5.
  p->SetValue(Variant(u"12"));
  EXPECT_EQ(servicios.lecturas, 1);
  EXPECT_EQ(Muestra("43a"), "5");
  EXPECT_EQ(lista().count(), 1);
}

// ---- the symbol picker ------------------------------------------------------------

// The pick is applied at once by the handler: one reading, one undo
// snapshot (the guarded write's notification is ignored).
TEST_F(Simbolos_PAN, ElegirUnSimboloLoAplica) {
  Archivo_012();
  Archivo_012("005.SIM");
  struct Caso {
    const char16_t* eleccion;
    const char16_t* documento;
    int lecturas;
    int32_t cuenta;            // records afterwards
    const char* muestra;       // the row afterwards
    std::u16string mensaje;    // "" none
  };
  // Picking 12 or the current 5 reads the file once and turns the one member into three, so four
  // records with the line. A cancel or the document's own file reads nothing. The latter shows
  // message 30 instead.
  const Caso casos[] = {
      {u"12", u"PAN", 1, 4, "12", u""},
      {u"", u"PAN", 0, 2, "5", u""},                         // cancelled
      {u"5", u"PAN", 1, 4, "5", u""},                        // its own number is read again
      {u"12", u"/otra/012.SIM", 0, 2, "5", Mensaje(30)},     // the document itself
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(U8(c.eleccion));
    lista().clear();
    app.modelo.Seleccion_Entidades.clear();
    caja.shown.clear();
    servicios.lecturas = 0;
    servicios.abierto_con.clear();
    app.Ruta_Documento = c.documento;
    Simbolo({Miembro(1, 5, 100, 50)});
    Anade(Linea(0, 0, 1, 1), false);
    Listo();
    const int pasos = Pasos();
    if (*c.eleccion) servicios.elecciones = {c.eleccion};
    const auto p = rejilla.Properties()->Item(Variant(u"43a"));
    Variant valor = p->Value();
    eventos->ShowEditorDialog(p, valor);
    // The picker always opens with the current number, 5.
    EXPECT_EQ(servicios.abierto_con, std::vector<std::u16string>{u"5"});
    EXPECT_EQ(servicios.lecturas, c.lecturas);
    EXPECT_EQ(lista().count(), c.cuenta);
    EXPECT_EQ(Muestra("43a"), c.muestra);
    EXPECT_EQ(U8(valor.toText()), c.muestra);
    EXPECT_EQ(Pasos(), pasos + (c.lecturas ? 1 : 0));
    EXPECT_EQ(Mensajes(), c.mensaje.empty() ? std::vector<std::u16string>{} : std::vector{c.mensaje});
    // The new records go in before the unselected line, which stays last.
    EXPECT_EQ(R(lista().count()).Puntos[1].X, 1);  // the unselected line stays last
  }
}

// After a pick whose file turns out unreadable the row shows the number
// it had before the pick, also after a refused edit of another row.
TEST_F(Simbolos_PAN, ElegirUnSimboloIlegibleDevuelveElNumero) {
  std::ofstream(trabajo / "012.SIM", std::ios::binary) << "%\x01\x02\xff garbled\r\n";
  Simbolo({Miembro(1, 5, 100, 50)});
  Listo();
  // "abc" is refused without a message and must not disturb the later pick.
  Edita("41a", u"abc");  // refused without a message
  ASSERT_EQ(Muestra("41a"), "100");
  const Copia antes(lista());
  const int pasos = Pasos();
  servicios.elecciones = {u"12"};
  const auto p = rejilla.Properties()->Item(Variant(u"43a"));
  Variant valor = p->Value();
  // The file is read once but cannot be used, and no message appears. The page, the undo stack and
  // the saved flag stay as they were, and both the row and the edited value go back to 5.
  eventos->ShowEditorDialog(p, valor);
  EXPECT_EQ(servicios.lecturas, 1);
  EXPECT_TRUE(caja.shown.empty());
  Sin_Cambios(lista(), antes);
  EXPECT_EQ(Muestra("43a"), "5");
  EXPECT_EQ(valor, Variant(u"5"));
  EXPECT_EQ(Pasos(), pasos);
  EXPECT_TRUE(app.Documento_Guardado());
}

}  // namespace
}  // namespace pic::test_simbolos_pan
