// The symbol-number checks of the page grid against real symbol files in a
// temporary folder, and the pickers of the rows "43a" and "47a".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Banco_Eventos.h"
#include "MessageBoxHost.h"
#include "properties/Eventos_PAN.h"
#include "px15/Px15.h"

namespace test_selector_pan {

using namespace pic;
using namespace pic::prueba;
using zkprop::Variant;
namespace fs = std::filesystem;

namespace {

// Creates a unique folder under /tmp with mkdtemp. The destructor first gives the owner full
// rights on every entry, because some tests remove write rights, and then removes the whole tree.
// Errors go to ec and are ignored.
struct Carpeta {
  fs::path ruta;
  Carpeta() {
    char nombre[] = "/tmp/px_selectorXXXXXX";
    ruta = ::mkdtemp(nombre);
  }
  ~Carpeta() {
    std::error_code ec;
    // The walk stops at the first iteration error.
    for (auto it = fs::recursive_directory_iterator(ruta, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(ruta, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(ruta, ec);
  }
};

// A symbol file of one line written by the page codec.
void Escribe_Simbolo(const fs::path& ruta) {
  // Only r[1] is filled and passed, as r + 1 with a count of 1; r[0] stays zeroed and is not used.
  // The codec must return 1.
  Registro_Entidad r[2] = {};
  r[1].Tipo = 1;
  r[1].Grupo = px15::Grupo_Propio;
  r[1].Color = 0xFFFFFF;
  r[1].Puntos[0] = {10, 10};
  r[1].Puntos[1] = {40, 20};
  Registro_Pagina_PAN pagina{};
  int16_t cuenta = 1, modelo = 0;
  ASSERT_EQ(Codifica_Pantalla(ruta.c_str(), "SIM", r + 1, &cuenta, &pagina, 0, &modelo), 1) << ruta;
}

void Escribe(const fs::path& ruta, const std::string& bytes) {
  // Writes the bytes in binary mode, so "\r\n" reaches the file unchanged.
  std::ofstream(ruta, std::ios::binary) << bytes;
}

// An inserted symbol of one member with symbol number 7.
Entidad Simbolo_7() {
  Entidad e = Linea(100, 50, 130, 70);
  // Group and symbol number are both 7, and Fin_Grupo marks this single member as the last of its
  // symbol.
  e.Grupo = 7;
  e.Fin_Grupo = 1;
  e.Numero_Simbolo = 7;
  e.Insercion_X = 100;
  e.Insercion_Y = 50;
  return e;
}

// The page holds only the symbol-7 member, the working folder is the temporary folder, and the
// grid is filled on construction. The tests then drive row "43a" through the fake services in sr.
struct Banco_Simbolo : Banco_Eventos {
  Carpeta carpeta;
  Banco_Simbolo() {
    sr.ruta_trabajo = carpeta.ruta;
    Anade(Simbolo_7());
    Rellena();
  }
  fs::path Archivo(const char* nombre) const { return carpeta.ruta / nombre; }
  // Only ValidateValue: the error it leaves pending, or none.
  std::optional<Error_Propiedad> Valida(std::u16string t) {
    bool cancel = false;
    // Only the check runs. The result is whatever error it left pending in the page state.
    eventos.ValidateValue(Fila("43a"), Variant(std::move(t)), cancel);
    if (!estado.Error_Propiedad_PAN.Pendiente) return std::nullopt;
    return estado.Error_Propiedad_PAN;
  }
  // True only when the page still holds the one member with number 7 at X 100, the row shows "7"
  // and nothing was logged.
  bool Sin_Cambios() {
    const Entidad& r = modelo.Lista_Entidades[1];
    return modelo.Lista_Entidades.count() == 1 && r.Numero_Simbolo == 7 && r.Puntos[0].X == 100 &&
           Muestra("43a") == "7" && registro.empty();
  }
};

// The expected message texts, in UTF-8, compared with b.Mensaje().
const std::string kNoEncontrado = "El s\xC3\xADmbolo 012.sim no se encuentra en el directorio de s\xC3\xADmbolos.";
const std::string kAnidado = "No es posible anidar s\xC3\xADmbolos con el mismo n\xC3\xBAmero de s\xC3\xADmbolo.";
const std::string kVacio = "El archivo 012.sim est\xC3\xA1 vac\xC3\xADo\r\n\xC2\xBF" "Desea eliminarlo?.";
const std::string kEntero = "La propiedad N\xC2\xBA S\xC3\xADmbolo debe tener un valor entero entre 000 y 255.";

}  // namespace

TEST(Selector_PAN, ElArchivoDelSimboloDebeExistir) {
  {
    Banco_Simbolo b;
    // No 012 file exists, so the edit shows one message box and changes nothing.
    b.Edita("43a", Variant(u"12"));
    ASSERT_EQ(b.sr.caja.shown.size(), 1u);
    EXPECT_EQ(b.Mensaje(), kNoEncontrado);
    EXPECT_EQ(b.sr.caja.shown[0].style, 64);
    EXPECT_EQ(U8(b.sr.caja.shown[0].title), "Formato propiedades");
    EXPECT_EQ(U8(b.sr.caja.shown[0].captions[0]), "Aceptar");
    EXPECT_TRUE(b.Sin_Cambios());
  }
  // Found by its exact name or in any letter case; the digits are three.
  for (const char* nombre : {"012.SIM", "012.sim", "012.Sim"}) {
    Banco_Simbolo b;
    Escribe_Simbolo(b.Archivo(nombre));
    // "12" and "012" both look for 012 with a .sim extension in any letter case.
    EXPECT_FALSE(b.Valida(u"12")) << nombre;
    EXPECT_FALSE(b.Valida(u"012")) << nombre;
  }
  // A folder of that name is no symbol file; neither is "12.SIM".
  {
    Banco_Simbolo b;
    // Neither entry counts: one is a folder, and the file name lacks the leading zero. The error
    // is left pending with code 4 and the number padded to "012".
    fs::create_directory(b.Archivo("012.SIM"));
    Escribe_Simbolo(b.Archivo("12.SIM"));
    const auto e = b.Valida(u"12");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Codigo, 4);
    EXPECT_EQ(U8(e->Numero), "012");
  }
  // The row's own number needs no file, written in any way.
  {
    Banco_Simbolo b;
    // The folder has no 007 file, yet the row's current number 7 is accepted in both spellings.
    EXPECT_FALSE(b.Valida(u"007"));
    EXPECT_FALSE(b.Valida(u" 7 "));
  }
}

TEST(Selector_PAN, NumerosQueNoSonDeSimbolo) {
  // A negative number, a fraction, 256, a comma, an exponent or a lone sign each give the
  // integer-range message, even though 012.SIM exists.
  for (const char16_t* t : {u"-5", u"-0.5", u"256", u"12,5", u"1e2", u"+"}) {
    Banco_Simbolo b;
    Escribe_Simbolo(b.Archivo("012.SIM"));
    b.Edita("43a", Variant(std::u16string(t)));
    SCOPED_TRACE(U8(t));
    ASSERT_EQ(b.sr.caja.shown.size(), 1u);
    EXPECT_EQ(b.Mensaje(), kEntero);
    EXPECT_TRUE(b.Sin_Cambios());
  }
}

// The row starts at 3, so 7 is not its own number. If the document's file name is 007.SIM, with or
// without folders and in any letter case, the symbol would contain itself and is refused. Other
// numbers, the PAN extension or a bare extension are let through.
TEST(Selector_PAN, UnSimboloNoSeAnidaEnSiMismo) {
  struct Caso {
    const char16_t* documento;
    bool anidado;
  };
  const Caso casos[] = {
      {u"/otra/carpeta/007.SIM", true}, {u"/otra/carpeta/007.sim", true}, {u"007.SIM", true},
      {u"/otra/carpeta/008.SIM", false}, {u"/otra/007.PAN", false}, {u"SIM", false}, {u"PAN", false},
  };
  for (const Caso& c : casos) {
    Banco_Simbolo b;
    b.modelo.Lista_Entidades[1].Numero_Simbolo = 3;
    b.Rellena();
    ASSERT_EQ(b.Muestra("43a"), "3");
    b.sr.ruta_documento = c.documento;
    // The file exists, so only the nesting rule can refuse here.
    Escribe_Simbolo(b.Archivo("007.sim"));
    SCOPED_TRACE(U8(c.documento));
    if (c.anidado) {
      b.Edita("43a", Variant(u"7"));
      ASSERT_EQ(b.sr.caja.shown.size(), 1u);
      EXPECT_EQ(b.Mensaje(), kAnidado);
      EXPECT_EQ(b.sr.caja.shown[0].style, 64);
      EXPECT_EQ(U8(b.sr.caja.shown[0].title), "PICTARO 15");
      EXPECT_EQ(b.Muestra("43a"), "3");
      EXPECT_TRUE(b.registro.empty());
    } else {
      EXPECT_FALSE(b.Valida(u"7"));
    }
  }
}

TEST(Selector_PAN, UnArchivoEnBlancoSePuedeBorrar) {
  struct Caso {
    std::string bytes;
    bool blanco;
  };
  // Only spaces and CRLF pairs make a file blank. A lone \n, a lone \r, a tab or any other
  // character, even after 100000 spaces, does not.
  const Caso casos[] = {
      {"", true},
      {"   \r\n\r\n  \r\n\r\n", true},
      {std::string(100000, ' ') + "\r\n", true},
      {" \n ", false},
      {" \r ", false},
      {" \t\r\n", false},
      {std::string(100000, ' ') + "x", false},
  };
  for (const Caso& c : casos) {
    // Each blank case is run with both answers: Yes deletes the file, No keeps it. The check
    // leaves error code 0 pending either way.
    for (const int respuesta : {px::kResultYes, px::kResultNo}) {
      Banco_Simbolo b;
      const fs::path archivo = b.Archivo("012.SIM");
      Escribe(archivo, c.bytes);
      // Without write permission: on Linux the folder decides.
      fs::permissions(archivo, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      b.sr.caja.answers = {respuesta};
      SCOPED_TRACE(std::to_string(c.bytes.size()) + " bytes, answer " + std::to_string(respuesta));
      const auto e = b.Valida(u"12");
      if (!c.blanco) {
        EXPECT_FALSE(e);
        EXPECT_TRUE(b.sr.caja.shown.empty());
        continue;
      }
      ASSERT_TRUE(e);
      EXPECT_EQ(e->Codigo, 0);
      ASSERT_EQ(b.sr.caja.shown.size(), 1u);
      EXPECT_EQ(b.Mensaje(), kVacio);
      EXPECT_EQ(b.sr.caja.shown[0].style, 68);
      EXPECT_EQ(U8(b.sr.caja.shown[0].title), "PICTARO 15");
      ASSERT_GE(b.sr.caja.shown[0].captions.size(), 2u);
      EXPECT_EQ(U8(b.sr.caja.shown[0].captions[0]), "S\xC3\xAD");
      EXPECT_EQ(U8(b.sr.caja.shown[0].captions[1]), "No");
      // The file is gone only after Yes. Removing the file's own write right does not stop the
      // deletion, since the folder is still writable.
      EXPECT_EQ(fs::exists(archivo), respuesta == px::kResultNo);
      // The stored value's notification puts the old number back, without another message.
      b.Fila("43a")->SetValue(Variant(u"12"));
      EXPECT_EQ(b.sr.caja.shown.size(), 1u);
      EXPECT_TRUE(b.Sin_Cambios());
    }
  }
}

TEST(Selector_PAN, UnBorradoQueFallaDejaElArchivo) {
  // Skipped when running as root, since the deletion would then succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser removes files from read-only folders";
  Banco_Simbolo b;
  const fs::path archivo = b.Archivo("012.SIM");
  Escribe(archivo, "\r\n");
  // Read and execute only on the folder, so the file cannot be removed from it.
  fs::permissions(b.carpeta.ruta, fs::perms::owner_read | fs::perms::owner_exec);
  b.sr.caja.answers = {px::kResultYes};
  const auto e = b.Valida(u"12");
  // Rights are restored straight after the check, before any assertion can return early.
  fs::permissions(b.carpeta.ruta, fs::perms::owner_all);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Codigo, 0);
  EXPECT_TRUE(fs::exists(archivo));
  // The failed deletion adds no second message box.
  EXPECT_EQ(b.sr.caja.shown.size(), 1u);
}

// ---- the pickers ------------------------------------------------------------

TEST(Selector_PAN, ElegirUnSimboloPasaLasMismasComprobaciones) {
  // Every pick runs the same checks as typing and applies nothing. That covers a cancel, a missing
  // file, nesting, an out-of-range number and a blank file answered No. The picker opens with the
  // current folder and current number 7, and the focus is taken and given back once per dialog.
  struct Caso {
    const char16_t* eleccion;
    const char* archivo;       // written before the pick; "" none
    std::string contenido;     // "" a symbol written by the codec
    const char* mensaje;       // "" none
    int32_t respuesta;         // to message 23
    const char16_t* documento;
  };
  const Caso casos[] = {
      {u"", "012.SIM", "", "", 0, u"PAN"},  // cancelled
      {u"12", "", "", kNoEncontrado.c_str(), 0, u"PAN"},
      {u"12", "012.SIM", "", kAnidado.c_str(), 0, u"/otra/012.SIM"},
      {u"256", "", "", kEntero.c_str(), 0, u"PAN"},
      {u"12", "012.SIM", "\r\n\r\n", kVacio.c_str(), px::kResultNo, u"/otra/013.SIM"},
  };
  for (const Caso& c : casos) {
    Banco_Simbolo b;
    b.sr.ruta_documento = c.documento;
    if (*c.archivo) {
      if (c.contenido.empty())
        Escribe_Simbolo(b.Archivo(c.archivo));
      else
        Escribe(b.Archivo(c.archivo), c.contenido);
    }
    // An empty choice leaves the list of answers empty, so the picker returns a cancel.
    if (*c.eleccion) b.sr.elecciones = {c.eleccion};
    b.sr.caja.answers = {c.respuesta};
    Variant valor = b.Fila("43a")->Value();
    b.eventos.ShowEditorDialog(b.Fila("43a"), valor);
    SCOPED_TRACE(U8(c.eleccion));
    ASSERT_EQ(b.sr.selectores.size(), 1u);
    const Llamada_Selector& l = b.sr.selectores[0];
    EXPECT_EQ(l.selector, "simbolo");
    EXPECT_TRUE(l.Is_STATIC);
    EXPECT_TRUE(l.Is_PICTARO);
    EXPECT_EQ(l.Ruta_Actual, b.carpeta.ruta);
    EXPECT_EQ(l.Nombre, "7");
    if (*c.mensaje) {
      ASSERT_EQ(b.sr.caja.shown.size(), 1u);
      EXPECT_EQ(b.Mensaje(), c.mensaje);
    } else {
      EXPECT_TRUE(b.sr.caja.shown.empty());
    }
    // Nothing written, nothing pending, the focus given back.
    EXPECT_TRUE(b.Sin_Cambios());
    // The edited value stays "7", so the grid never sees the picked number.
    EXPECT_EQ(valor, Variant(u"7"));
    EXPECT_FALSE(b.estado.Error_Propiedad_PAN.Pendiente);
    EXPECT_EQ(b.sr.focos, 1);
    EXPECT_EQ(b.sr.devoluciones, 1);
  }
}

TEST(Selector_PAN, ElNumeroDeTextoElegidoSeAplicaPorLaNotificacion) {
  // Runs for text classes 1 and 2. The first dialog is cancelled and the second picks 7. Both open
  // with "3", because the cancel changed nothing. The pick is applied by the row's notification,
  // which logs one undo entry, and the focus is taken and returned once per dialog.
  for (const int16_t clase : {1, 2}) {
    Banco_Eventos b;
    b.Anade(Texto(u"", clase, 3));
    b.Rellena();
    ASSERT_EQ(b.Muestra("47a"), "3");
    // Cancelled: nothing changes.
    Variant valor = b.Fila("47a")->Value();
    b.eventos.ShowEditorDialog(b.Fila("47a"), valor);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Numero_Texto, 3);
    EXPECT_TRUE(b.registro.empty());
    // Picked: written to the row, whose notification applies it.
    b.sr.elecciones = {u"7"};
    b.eventos.ShowEditorDialog(b.Fila("47a"), valor);
    SCOPED_TRACE(clase);
    ASSERT_EQ(b.sr.selectores.size(), 2u);
    for (const Llamada_Selector& l : b.sr.selectores) {
      EXPECT_EQ(l.selector, "texto");
      EXPECT_EQ(l.TIPO_TXT, clase);
      EXPECT_TRUE(l.Is_PICTARO);
      EXPECT_EQ(l.Nombre, "3");
    }
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Numero_Texto, 7);
    EXPECT_EQ(b.Muestra("47a"), "7");
    EXPECT_EQ(valor, b.Fila("47a")->Value());
    EXPECT_EQ(b.Cuenta("undo"), 1);
    EXPECT_EQ(b.sr.focos, 2);
    EXPECT_EQ(b.sr.devoluciones, 2);
  }
}

// Row "7a" opens no picker and keeps the choice unused, but the dialog still gives the focus back
// once.
TEST(Selector_PAN, OtrasFilasNoAbrenSelector) {
  Banco_Eventos b;
  b.Anade(Linea(10, 20, 30, 40));
  b.Rellena();
  b.sr.elecciones = {u"5"};
  Variant valor = b.Fila("7a")->Value();
  b.eventos.ShowEditorDialog(b.Fila("7a"), valor);
  EXPECT_TRUE(b.sr.selectores.empty());
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 10);
  EXPECT_EQ(b.sr.devoluciones, 1);
}

}  // namespace test_selector_pan
