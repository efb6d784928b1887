// The application state: what it owns, the services answered from its
// fields, the flags kept in one place, messages and the command table.
#include <gtest/gtest.h>

#include "Banco_Principal.h"
#include "Mensajes.h"
#include "PaletaCNC.h"
#include "page/Operaciones.h"
#include "sysstr.h"

namespace pic::test_aplicacion {
namespace {

using prueba::Banco;

// The bench builds the application, and the test checks the canvas sizes, the starting flags, and
// that the context points back at the application's own model, view, edit state and PAN canvas.
TEST(Aplicacion, OwnsTheCoreStateAndAnswersTheServices) {
  Banco b;
  Aplicacion& a = b.Crea();
  EXPECT_EQ(a.Raster_PAN().Width(), 641);
  EXPECT_EQ(a.Raster_PAN().Height(), 336);
  EXPECT_EQ(a.Raster_DWG().Width(), 641);
  EXPECT_EQ(a.Raster_DWG().Height(), 433);
  // The PAN canvas draws on the same raster that Raster_PAN returns; the two are compared by
  // address, not by content.
  EXPECT_EQ(&a.PicPAN.c, &a.Raster_PAN());
  EXPECT_EQ(a.PicPAN.clase, Clase_Lienzo::PicPAN);
  EXPECT_EQ(a.PicDWG.clase, Clase_Lienzo::PicDWG);
  EXPECT_EQ(&a.ctx().modelo, &a.modelo);
  EXPECT_EQ(&a.ctx().vista, &a.vista);
  EXPECT_EQ(&a.ctx().edicion, &a.edicion);
  EXPECT_EQ(a.ctx().PicPAN, &a.PicPAN);
  EXPECT_NE(a.vista.Fuente, nullptr);
  EXPECT_EQ(a.Base_Idioma, 10000);
  EXPECT_FALSE(a.Seleccion_Inteligente);
  EXPECT_FALSE(a.Captura_Lienzo);

  // Activating the widget canvas switches on widget mode, and activating PAN again makes PAN the
  // active canvas.
  a.Activa_Lienzo(Clase_Lienzo::PicDWG);
  EXPECT_EQ(a.ctx().Lienzo_Activo, &a.PicDWG);
  EXPECT_TRUE(a.Modo_Widgets());
  a.Activa_Lienzo(Clase_Lienzo::PicPAN);
  EXPECT_EQ(&a.Lienzo_Activo(), &a.PicPAN);

  // The drawing's settings and texts are the application's fields.
  const Ajustes_Editor& aj = *a.servicios().ajustes;
  // The settings object is read only after these fields are written. Each check therefore shows
  // that it reads the live fields rather than values taken at creation; for example,
  // Captura_Lienzo comes back as Cursor_Doble.
  a.Modo_Colores = 1;
  a.Tamano_Rejilla = 24;
  a.Sensibilidad_Ayudas = 2;
  a.Seleccion_Inteligente = true;
  a.Captura_Lienzo = true;
  a.Base_Idioma = 0;
  EXPECT_EQ(aj.Colores_Paleta(), px::kPaletaEditor);
  EXPECT_EQ(aj.Modo_Colores(), 1);
  EXPECT_EQ(aj.Tamano_Rejilla(), 24);
  EXPECT_EQ(aj.Sensibilidad_Ayudas(), 2);
  EXPECT_TRUE(aj.Seleccion_Inteligente());
  EXPECT_TRUE(aj.Cursor_Doble());
  EXPECT_EQ(aj.Base_Idioma(), 0);
  // Resource 2650 follows Base_Idioma: 0 gives the Spanish help file name and 10000 gives the
  // English one, with no other call in between.
  EXPECT_EQ(a.servicios().textos->Texto_Recurso(2650), u"Pictaro15_Help_SP.chm");
  a.Base_Idioma = 10000;
  EXPECT_EQ(a.servicios().textos->Texto_Recurso(2650), u"Pictaro15_Help_ENG.chm");
}

TEST(Aplicacion, SystemEnvironment) {
  const Entorno e = Entorno_Sistema();
  // The expected paths come from the running executable's link in /proc, so this check needs a
  // procfs system.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(e.Carpeta_Programa, exe.parent_path());
  // The installed folder is the executable's folder, up one more level, then share/Pictaro15.
  EXPECT_EQ(e.Carpeta_Instalada, exe.parent_path().parent_path() / "share" / "Pictaro15");
  EXPECT_EQ(e.Archivo_Ajustes, px::SettingsStore::config_home() / "Zerbo" / "Pictaro15.ini");
  EXPECT_TRUE(e.Archivo_Ajustes.is_absolute());
  EXPECT_FALSE(e.Carpeta_Datos.empty());
}

TEST(Aplicacion, WidgetModelFollowsPaletteAndIntMode) {
  Banco b;
  Aplicacion& a = b.Crea();
  a.Inicializa_Configuracion();
  // After Inicializa_Configuracion, each of the 32 palette entries in the widget model equals the
  // application's entry, compared as uint32_t.
  for (size_t i = 0; i < 32; ++i) EXPECT_EQ(static_cast<uint32_t>(a.widgets.Colores_Paleta[i]), a.Colores_Paleta[i]);
  EXPECT_EQ(a.Colores_Paleta[7], px::rgb_cnc(128, 128, 128));  // dark grey
  EXPECT_EQ(a.Colores_Paleta[8], px::rgb_cnc(192, 192, 192));
  EXPECT_FALSE(a.Modo_INT());
  // The setter writes straight into widgets.Modo_INT and the getter reads it back from there, so
  // there is one flag, not two copies.
  a.Modo_INT(true);
  EXPECT_TRUE(a.widgets.Modo_INT);
  a.widgets.Modo_INT = false;
  EXPECT_FALSE(a.Modo_INT());
}

TEST(Aplicacion, SavedFlagIsTheActiveDocumentsOwn) {
  Banco b;
  Aplicacion& a = b.Crea();
  a.Ruta_Documento = u"PAN";
  // A new screen starts saved, and adding an entity of Tipo 1 clears the flag.
  Nueva_Pantalla(a.ctx(), a.PicPAN);  // writes it through the main window
  EXPECT_TRUE(a.Documento_Guardado());
  a.edicion.Entidad_Dibujo.Tipo = 1;
  Agrega_Entidad(a.modelo, a.edicion, &b.ventana);
  EXPECT_FALSE(a.Documento_Guardado());

  // The widget canvas reads and writes the widget page's flag.
  a.Activa_Lienzo(Clase_Lienzo::PicDWG);
  // Preparing the widget canvas starts the widget page saved, and adding a widget clears it; the
  // setter then writes widgets.Documento_Guardado directly.
  Prepara_Lienzo_WGD(a.widgets, a.Base_Idioma, "WGD");
  EXPECT_TRUE(a.Documento_Guardado());
  Anade_Widget(a.widgets);
  EXPECT_FALSE(a.Documento_Guardado());
  a.Documento_Guardado(true);
  EXPECT_TRUE(a.widgets.Documento_Guardado);

  // Each mode kept its own.
  a.Activa_Lienzo(Clase_Lienzo::PicPAN);
  // PAN still reports unsaved from the entity added earlier, so saving the widget page did not
  // reach it.
  EXPECT_FALSE(a.Documento_Guardado());
}

TEST(Aplicacion, MessagesUseTheBoxLanguageAndDocument) {
  Banco b;
  Aplicacion& a = b.Crea();
  // Without a box nothing is shown; a question is answered No.
  EXPECT_EQ(Muestra_Mensaje(a.Mensajes(), 21), px::kResultNo);

  // The scripted box answers Cancel and records each prompt, so the returned value and the prompt
  // text can both be checked.
  px::ScriptedMessageBox caja;
  caja.answers = {px::kResultCancel};
  a.Pon_Caja_Mensajes(&caja);
  a.Base_Idioma = 0;
  a.Ruta_Documento = u"/p/001.SIM";
  // With Base_Idioma 0, message 21 is shown in Spanish, and the box's answer is returned
  // unchanged.
  EXPECT_EQ(Muestra_Mensaje(a.Mensajes(), 21), px::kResultCancel);
  ASSERT_EQ(caja.shown.size(), 1u);
  EXPECT_NE(caja.shown[0].prompt.find(u"El símbolo actual ha cambiado"), std::u16string::npos);
  // An ASCII path comes back byte for byte.
  EXPECT_EQ(a.Ruta_Documento_Bytes(), "/p/001.SIM");
}

TEST(Tabla_Comandos, RunsByNameAndAbsentNamesDoNothing) {
  Tabla_Comandos t;
  std::vector<std::string> hechos;
  // On an empty table, Ejecuta reports false and runs nothing.
  EXPECT_FALSE(t.Ejecuta("mnuAbrir"));
  t.Registra("mnuAbrir", [&] { hechos.push_back("abrir"); });
  t.Registra("mnuGuardar", [&] { hechos.push_back("guardar 1"); });
  t.Registra("mnuGuardar", [&] { hechos.push_back("guardar 2"); });  // replaces
  EXPECT_TRUE(t.Ejecuta("mnuGuardar"));
  EXPECT_TRUE(t.Ejecuta("mnuAbrir"));
  EXPECT_FALSE(t.Ejecuta("mnuabrir"));  // names are exact
  // A command may retire itself while it runs.
  t.Registra("mnuUnaVez", [&] {
    hechos.push_back("una vez");
    // Retira runs on the entry that is executing, so the table must survive removing the running
    // command.
    t.Retira("mnuUnaVez");
  });
  EXPECT_TRUE(t.Ejecuta("mnuUnaVez"));
  EXPECT_FALSE(t.Ejecuta("mnuUnaVez"));
  // Registering nullptr removes the name instead of storing an empty callable.
  t.Registra("mnuAbrir", nullptr);
  EXPECT_FALSE(t.Existe("mnuAbrir"));
  // Only the second mnuGuardar ran, and mnuUnaVez ran once, in call order.
  EXPECT_EQ(hechos, (std::vector<std::string>{"guardar 2", "abrir", "una vez"}));
}

TEST(Aplicacion, UndoCommandsEndAPendingDrawingFirst) {
  Banco b;
  Aplicacion& a = b.Crea();
  // Both undo commands exist as soon as the application is created.
  EXPECT_TRUE(a.Comandos.Existe("mnuDeshacer"));
  EXPECT_TRUE(a.Comandos.Existe("mnuRehacer"));
  Nueva_Pantalla(a.ctx(), a.PicPAN);
  // Two snapshots taken around the addition give undo one step to reverse.
  a.Guarda_Deshacer(true, false);
  a.edicion.Entidad_Dibujo.Tipo = 1;
  Agrega_Entidad(a.modelo, a.edicion, &b.ventana);
  a.Guarda_Deshacer(false, false);
  b.vecinos.llamadas.clear();
  a.Comandos.Ejecuta("mnuDeshacer");
  // Each command first cancels the pending drawing and then refreshes the PAN properties with 0,
  // in that order.
  EXPECT_EQ(b.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Gestiona_Propiedades_PAN(0)"}));
  b.vecinos.llamadas.clear();
  a.Comandos.Ejecuta("mnuRehacer");
  EXPECT_EQ(b.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Gestiona_Propiedades_PAN(0)"}));
  // Undo followed by redo leaves the one added entity in place.
  EXPECT_EQ(a.modelo.Lista_Entidades.count(), 1);

  // Without stand-ins plugged in, the defaults do nothing.
  a.Pon_Edicion_Lienzo(nullptr);
  a.Pon_Propiedades_Entidad(nullptr);
  a.Pon_Controles(nullptr);
  // With nothing plugged in, undo still reverts the model and does not fail, so the count drops to
  // 0.
  a.Comandos.Ejecuta("mnuDeshacer");
  EXPECT_EQ(a.modelo.Lista_Entidades.count(), 0);
}

}  // namespace
}  // namespace pic::test_aplicacion
