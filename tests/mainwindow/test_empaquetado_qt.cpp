// The packing run in the real main window offscreen: reached through the
// Tools menu over a page opened from a temporary folder, with the real naming
// dialog clicked by QTest and the boxes answered by the scripted host; the
// reading of symbols and of the stored page through the program's own
// documents and codecs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <set>

#include "Banco_Documentos.h"
#include "SysString.h"
#include "Dialogo_Reemplazar_Qt.h"
#include "Dialogos_Textos_Qt.h"
#include "documents/Empaquetado_Aplicacion.h"

namespace pic::test_empaquetado_qt {
namespace {

namespace fs = std::filesystem;
using prueba::U;

// A page (or symbol) file of the page codec with an instance of each symbol
// given, then one line of its own; the symbols must be in the same folder.
fs::path Pagina_Con(const fs::path& ruta, std::vector<int16_t> simbolos, const char* tipo = "PAN", int16_t modelo = 0) {
  std::vector<Registro_Entidad> r(simbolos.size() + 1, Registro_Entidad{});
  for (size_t i = 0; i < simbolos.size(); ++i) {
    Registro_Entidad& e = r[i];
    e.Tipo = 1;
    e.Color = 0xFFFFFF;
    e.Puntos[1] = {5, 5};
    e.Grupo = simbolos[i];
    e.Numero_Simbolo = simbolos[i];
    e.Fin_Grupo = 1;
  }
  Registro_Entidad& p = r.back();
  p.Tipo = 1;
  p.Grupo = px15::Grupo_Propio;
  p.Color = 0xFFFFFF;
  p.Puntos[1] = {100, 80};
  Registro_Pagina_PAN pag{};
  int16_t cuenta = static_cast<int16_t>(r.size());
  fs::create_directories(ruta.parent_path());
  EXPECT_EQ(Codifica_Pantalla(ruta.c_str(), tipo, r.data(), &cuenta, &pag, 0, &modelo), 1) << ruta;
  return ruta;
}

std::set<std::string> Nombres(const fs::path& d) {
  std::set<std::string> r;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(d, ec)) r.insert(e.path().filename().string());
  return r;
}

std::vector<std::u16string> Mensajes(const px::ScriptedMessageBox& c) {
  std::vector<std::u16string> m;
  for (const auto& s : c.shown) m.push_back(s.prompt);
  return m;
}

// Opens `ruta` through the open command's scripted file dialog (filter entry
// 1 pages, 3 widget pages).
void Abre(prueba::Prueba_Doc& t, const fs::path& ruta, int16_t filtro = 1) {
  t.apertura.respuestas = {Respuesta_Dialogo{U(ruta), filtro}};
  t.app().Comandos.Ejecuta("mnuAbrir");
  ASSERT_EQ(t.app().Ruta_Documento, U(ruta));
  t.caja.shown.clear();
}

// The packing command's action as a menu of the menu bar holds it.
QAction* Accion_Empaquetar(Principal& v) {
  for (QAction* m : v.menuBar()->actions())
    if (QMenu* menu = m->menu())
      for (QAction* a : menu->actions())
        if (a == v.Item("mnuEmpaquetar")) return a;
  return nullptr;
}
QString Menu_De(Principal& v, QAction* accion) {
  for (QAction* m : v.menuBar()->actions())
    if (m->menu() && m->menu()->actions().contains(accion)) return m->text().remove('&');
  return {};
}

const std::u16string kCambiado = u"The current page has changed.\r\nSave changes before continue?.";
const std::u16string kNoEmpaquetado = u"Unable to complete packing operation.";

TEST(EmpaquetadoQt, DesdeElMenuHerramientas) {
  prueba::Prueba_Doc t;
  Principal& v = t.p->ventana();
  v.show();
  QApplication::processEvents();
  const fs::path pag = t.docs() / "pag";
  Pagina_Con(pag / "005.SIM", {}, "SIM");
  Pagina_Con(pag / "001.pan", {5});
  prueba::Escribe(pag / "MsgFile.txt", "\r\n");
  Abre(t, pag / "001.pan");
  QAction* accion = Accion_Empaquetar(v);
  ASSERT_NE(accion, nullptr);
  EXPECT_EQ(Menu_De(v, accion), "Tools");

  bool dialogo = false;
  QTimer::singleShot(0, &v, [&] {
    auto* d = dynamic_cast<Dialogo_RenombraTextFile*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    dialogo = true;
    EXPECT_TRUE(v.FrmEMP()->isVisible());
    if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty()) {
      v.grab().save(QString::fromUtf8(dir) + "/empaquetado_ventana.png");
      d->grab().save(QString::fromUtf8(dir) + "/empaquetado_nombre.png");
    }
    QTest::mouseClick(d->Boton[0], Qt::LeftButton);
  });
  accion->trigger();
  EXPECT_TRUE(dialogo);
  const fs::path carpeta = t.app().Ruta_Intercambio / "PAN_001.PAN_FILES";
  EXPECT_EQ(Nombres(carpeta), (std::set<std::string>{"MsgFile.txt", "005.SIM", "001.pan"}));
  EXPECT_EQ(prueba::Lee(carpeta / "001.pan"), prueba::Lee(pag / "001.pan"));
  // The folder by its whole path, under the user's data folder.
  EXPECT_EQ(Mensajes(t.caja), std::vector<std::u16string>{u"All the files for the page 001.pan have been packed in "
                                                          u"the exchange folder " + U(carpeta)});
  EXPECT_EQ(t.p->empaquetado().Ultimo_Fin, Fin_Empaquetado::Completado);
  // The notice gone and the window taking input again.
  QApplication::processEvents();
  EXPECT_FALSE(v.FrmEMP()->isVisible());
  EXPECT_TRUE(v.menuBar()->isEnabled());
  EXPECT_TRUE(v.centralWidget()->isEnabled());
  EXPECT_EQ(v.lblMsg()->text(), "Packing operation complete");
}

TEST(EmpaquetadoQt, SimbolosLeidosSinEfectos) {
  prueba::Prueba_Doc t;
  Aplicacion& a = t.app();
  const fs::path pag = t.docs() / "pag";
  Pagina_Con(pag / "005.SIM", {}, "SIM");
  Pagina_Con(pag / "001.pan", {5});
  prueba::Escribe(pag / "MsgFile.txt", "\r\n");
  Abre(t, pag / "001.pan");
  // Since the page was opened: 005 became a 32-colour symbol nesting 7,
  // whose file holds symbol 9.
  Pagina_Con(pag / "009.SIM", {}, "SIM", 1);
  fs::rename(pag / "009.SIM", pag / "007.SIM");
  Pagina_Con(pag / "005.SIM", {7}, "SIM", 1);
  const int16_t modo = a.Modo_Colores, modo_archivo = a.Modo_Colores_Archivo;
  const auto paleta = a.Colores_Paleta;
  const int32_t entidades = a.modelo.Lista_Entidades.count();
  t.caja.answers = {px::kResultOk};
  struct Renombra : Servicios_Dialogos_Texto {
    std::u16string frmRenombraTextFile(std::u16string_view) override { return u"MsgFile.txt"; }
  } renombra;
  a.Pon_Dialogos_Texto(&renombra);
  a.Empaquetado().Empaqueta_Pantalla();
  a.Pon_Dialogos_Texto(nullptr);
  EXPECT_EQ(t.p->empaquetado().Ultimo_Fin, Fin_Empaquetado::Completado);
  EXPECT_EQ(Nombres(a.Ruta_Intercambio / "PAN_001.PAN_FILES"),
            (std::set<std::string>{"MsgFile.txt", "005.SIM", "007.SIM", "001.pan"}));
  EXPECT_EQ(t.caja.shown.size(), 1u);  // 45 only: no file-name question
  EXPECT_EQ(a.Modo_Colores, modo);
  EXPECT_EQ(a.Modo_Colores_Archivo, modo_archivo);
  EXPECT_EQ(a.Colores_Paleta, paleta);
  EXPECT_EQ(a.modelo.Lista_Entidades.count(), entidades);
  EXPECT_FALSE(a.Error_Carga);
}

TEST(EmpaquetadoQt, SinGuardarEmpaquetaLoGuardadoYLoNuevo) {
  prueba::Prueba_Doc t;
  Aplicacion& a = t.app();
  const fs::path pag = t.docs() / "pag";
  for (const char* n : {"005.SIM", "006.SIM", "008.SIM"}) Pagina_Con(pag / n, {}, "SIM");
  Pagina_Con(pag / "001.pan", {5, 6});
  prueba::Escribe(pag / "MsgFile.txt", "\r\n");
  Abre(t, pag / "001.pan");
  // Symbol 6 deleted and symbol 8 inserted in memory, not saved.
  auto& l = a.modelo.Lista_Entidades;
  for (int32_t i = l.count(); i >= 1; --i)
    if (l[i].Grupo == 6) l.remove(i);
  Entidad e;
  e.Tipo = 1;
  e.Grupo = 8;
  e.Numero_Simbolo = 8;
  l.add(e);
  a.Documento_Guardado(false);
  const std::string guardada = prueba::Lee(pag / "001.pan");
  struct Renombra : Servicios_Dialogos_Texto {
    std::u16string frmRenombraTextFile(std::u16string_view) override { return u"MsgFile.txt"; }
  } renombra;
  a.Pon_Dialogos_Texto(&renombra);
  t.caja.answers = {px::kResultNo, px::kResultOk};
  a.Empaquetado().Empaqueta_Pantalla();
  EXPECT_EQ(Mensajes(t.caja).front(), kCambiado);
  const fs::path carpeta = a.Ruta_Intercambio / "PAN_001.PAN_FILES";
  EXPECT_EQ(Nombres(carpeta), (std::set<std::string>{"MsgFile.txt", "005.SIM", "006.SIM", "008.SIM", "001.pan"}));
  EXPECT_EQ(prueba::Lee(carpeta / "001.pan"), guardada);
  EXPECT_FALSE(a.Documento_Guardado());

  // Yes, with the page's folder replaced by a file since it was opened: the
  // save's own message, then 35; nothing packed.
  fs::rename(pag, t.docs() / "antes");
  prueba::Escribe(pag, "a file");
  t.caja.shown.clear();
  t.caja.answers = {px::kResultYes};
  a.Empaquetado().Empaqueta_Pantalla();
  a.Pon_Dialogos_Texto(nullptr);
  const auto m = Mensajes(t.caja);
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m.front(), kCambiado);
  EXPECT_EQ(m.back(), kNoEmpaquetado);
  EXPECT_EQ(a.NumPadreAnt, U(pag / "001.pan"));
  EXPECT_EQ(t.p->empaquetado().Ultimo_Fin, Fin_Empaquetado::No_Guardado);
  EXPECT_EQ(Nombres(a.Ruta_Intercambio), std::set<std::string>{"PAN_001.PAN_FILES"});
}

TEST(EmpaquetadoQt, PaginaDeWidgetsAbierta) {
  prueba::Prueba_Doc t;
  Aplicacion& a = t.app();
  const fs::path pag = t.docs() / "pag";
  fs::create_directories(pag);
  Pagina_Con(pag / "004.SIM", {}, "SIM");
  Pagina_Con(pag / "006.SIM", {}, "SIM");
  prueba::Escribe(pag / "LOGO.png", "png bytes");
  prueba::Escribe(pag / "MsgFile.txt", "\r\n");
  prueba::Escribe(t.docs() / "x.png", "outside");
  // An image static naming logo.png, a symbol static showing 4, a symbol
  // multi-static showing 6 and an image multi-static reaching out of the
  // folder.
  Registro_Widget imagen = prueba::Widget(2, 1), simbolo = prueba::Widget(2, 2), multi = prueba::Widget(6, 3),
                  fuera = prueba::Widget(6, 4);
  imagen.Grafico = 2;
  imagen.NImagen = px::sysstr_make(u"logo.png");
  simbolo.Grafico = 1;
  simbolo.NTexto = px::sysstr_make(u"4");
  multi.Grafico = 1;
  multi.NTexto = px::sysstr_make(u"6;0;0;0;0;0;0;0;0;0");
  fuera.Grafico = 2;
  fuera.NImagen = px::sysstr_make(u"../x.png;;;;;;;;;");
  prueba::Escribe_WGD(pag / "003.wgd", {imagen, simbolo, multi, fuera});
  Abre(t, pag / "003.wgd", 3);
  std::vector<std::u16string> faltan;
  struct Dialogos : Servicios_Dialogos_Texto {
    std::vector<std::u16string>* faltan;
    std::u16string frmRenombraTextFile(std::u16string_view) override { return u"MsgFile.txt"; }
    void frmReemplazarEMP(Listas_Empaquetado& l) override { *faltan = l.Archivos_No_Encontrados.keys(); }
  } dialogos;
  dialogos.faltan = &faltan;
  a.Pon_Dialogos_Texto(&dialogos);
  t.caja.answers = {px::kResultOk};
  a.Empaquetado().Empaqueta_Pantalla();
  a.Pon_Dialogos_Texto(nullptr);
  EXPECT_EQ(faltan, std::vector<std::u16string>{u"../X.PNG"});
  EXPECT_EQ(Nombres(a.Ruta_Intercambio / "WGD_003.WGD_FILES"),
            (std::set<std::string>{"MsgFile.txt", "LOGO.png", "004.SIM", "006.SIM", "003.wgd"}));
  // The unsafe name was left without a replacement: not packed, and said so.
  EXPECT_EQ(Mensajes(t.caja), std::vector<std::u16string>{u"The files found for 003.wgd have been packed in the "
                                                          u"exchange folder " +
                                                          U(a.Ruta_Intercambio / "WGD_003.WGD_FILES") +
                                                          u".\r\nNot packed: ../X.PNG."});
  EXPECT_EQ(t.p->empaquetado().Ultimo_Fin, Fin_Empaquetado::Incompleto);
  EXPECT_EQ(prueba::Lee(t.docs() / "x.png"), "outside");
}

TEST(EmpaquetadoQt, CarpetaSinArchivoDeTextos) {
  // A page opened from a folder without MsgFile.txt, message 51 answered No:
  // the texts file in use is then the program's own fallback, which is no
  // page's and is never packed; the resolve dialog lists MSGFILE.TXT.
  prueba::Prueba_Doc t;
  Principal& v = t.p->ventana();
  v.show();
  QApplication::processEvents();
  const fs::path pag = t.docs() / "pag";
  Pagina_Con(pag / "005.SIM", {}, "SIM");
  Pagina_Con(pag / "001.pan", {5});
  t.caja.answers = {px::kResultNo};
  t.apertura.respuestas = {Respuesta_Dialogo{U(pag / "001.pan"), 1}};
  t.app().Comandos.Ejecuta("mnuAbrir");
  ASSERT_EQ(t.app().Ruta_Documento, U(pag / "001.pan"));
  ASSERT_EQ(t.caja.shown.size(), 1u);  // message 51
  EXPECT_EQ(t.caja.shown[0].style, 36);
  t.caja.shown.clear();
  // The fallback in use, made by the editor in its data folder.
  const fs::path propio = t.app().msgfile.Ruta_MsgFile;
  ASSERT_NE(propio.parent_path(), pag);
  ASSERT_TRUE(fs::is_regular_file(propio));

  QStringList filas;
  bool dialogo = false;
  t.caja.answers = {px::kResultYes, px::kResultOk};  // 43: go on without it
  QTimer::singleShot(0, &v, [&] {
    auto* d = dynamic_cast<Dialogo_ReemplazarEMP*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    dialogo = true;
    for (int i = 0; i < d->Lista->topLevelItemCount(); ++i) filas << d->Lista->topLevelItem(i)->text(0);
    if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
      d->grab().save(QString::fromUtf8(dir) + "/empaquetado_sin_textos.png");
    QTest::mouseClick(d->Boton[0], Qt::LeftButton);
  });
  Accion_Empaquetar(v)->trigger();
  EXPECT_TRUE(dialogo);
  EXPECT_EQ(filas, QStringList{"MSGFILE.TXT"});
  const fs::path carpeta = t.app().Ruta_Intercambio / "PAN_001.PAN_FILES";
  EXPECT_EQ(Nombres(carpeta), (std::set<std::string>{"005.SIM", "001.pan"}));
  const auto m = Mensajes(t.caja);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], u"Unreplaced files will not be packed.\r\nContinue?");
  EXPECT_EQ(m[1], u"The files found for 001.pan have been packed in the exchange folder " + U(carpeta) +
                      u".\r\nNot packed: MSGFILE.TXT.");
  EXPECT_EQ(t.p->empaquetado().Ultimo_Fin, Fin_Empaquetado::Incompleto);

  // With the page folder's own file it is packed byte for byte.
  prueba::Escribe(pag / "MsgFile.txt", "[CO999995/1]\r\n;1$ page texts\r\n");
  t.caja.shown.clear();
  t.caja.answers = {px::kResultOk};
  struct Renombra : Servicios_Dialogos_Texto {
    std::u16string frmRenombraTextFile(std::u16string_view) override { return u"MsgFile.txt"; }
  } renombra;
  t.app().Pon_Dialogos_Texto(&renombra);
  t.app().Empaquetado().Empaqueta_Pantalla();
  t.app().Pon_Dialogos_Texto(nullptr);
  const fs::path segunda = t.app().Ruta_Intercambio / "PAN_001.PAN_FILES_001";
  EXPECT_EQ(Nombres(segunda), (std::set<std::string>{"MsgFile.txt", "005.SIM", "001.pan"}));
  EXPECT_EQ(prueba::Lee(segunda / "MsgFile.txt"), prueba::Lee(pag / "MsgFile.txt"));
  EXPECT_EQ(t.p->empaquetado().Ultimo_Fin, Fin_Empaquetado::Completado);
}

}  // namespace
}  // namespace pic::test_empaquetado_qt
