// Two editors over the Qt clipboard (offscreen) and one data folder: a change
// without their formats takes no lock; a publication reaches the other editor
// from the event loop and keeps the other program's text.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include "Banco_Principal.h"
#include "QtClipboard.h"
#include "clipboard/Intercambio_Portapapeles.h"

namespace pic::test_portapapeles_qt {
namespace {

TEST(Portapapeles_Qt, DosEditores) {
  prueba::Banco banco;
  Aplicacion& a = banco.Crea();
  Aplicacion b(banco.entorno());
  const std::filesystem::path datos = a.entorno().Carpeta_Datos;
  px::ui::QtClipboard sa(datos / kArchivoCerrojo, 50), sb(datos / kArchivoCerrojo, 50);
  Portapapeles_Principal pa(a, sa), pb(b, sb);
  QGuiApplication::clipboard()->setText("de otro");
  QCoreApplication::processEvents();
  for (auto* p : {&pa, &pb}) p->Registra_Formatos();
  pa.Une_Visor(1);
  pb.Une_Visor(2);
  QCoreApplication::processEvents();
  EXPECT_FALSE(std::filesystem::exists(datos / kArchivoCerrojo)) << "nothing announced: no lock taken";

  Entidad e;
  e.Tipo = 11;
  e.pon_texto(u"中文 Привет");
  a.Portapapeles_Entidades.add(e);
  ASSERT_TRUE(pa.Actualiza_Portapapeles_Windows(pa.Formato_Portapapeles_PAN, 1));
  EXPECT_EQ(pb.Cuenta_Entidades(), 0) << "heard from the event loop, not inside the publication";
  QCoreApplication::processEvents();
  ASSERT_EQ(pb.Cuenta_Entidades(), 1);
  EXPECT_EQ(std::u16string(sysstr_chars(b.Portapapeles_Entidades[1].Texto)), u"中文 Привет");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "de otro");
  EXPECT_TRUE(std::filesystem::exists(datos / kArchivoCerrojo));

  // Another program copies: the buffers stay.
  QGuiApplication::clipboard()->setText("nuevo");
  QCoreApplication::processEvents();
  EXPECT_EQ(pb.Cuenta_Entidades(), 1);
  EXPECT_EQ(pa.Cuenta_Entidades(), 1);
}

}  // namespace
}  // namespace pic::test_portapapeles_qt
