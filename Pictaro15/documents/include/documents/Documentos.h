// Documents: new pages, symbols and widget pages, reading page, symbol and
// widget page files into the models, the open command with its file dialog
// and the DXF road, the DXF template command, and the small path helpers.
// No Qt: the file dialog and the platform's services come through
// `Servicios_Apertura`, which tests script.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/Aplicacion.h"
#include "mainwindow/Vida_Principal.h"
#include "px15/Registros.h"
#include "wgd15/Registro_Widget.h"

namespace pic {

// The folder part of a path up to and including its last "/" or "\" (empty
// when it has none), or the part after it (the whole path when it has none).
std::u16string Parte_Ruta(std::u16string_view ruta, bool carpeta);
// True when every line (CR LF separated) holds only spaces; true for "".
bool Texto_Vacio(std::u16string_view texto);
// False when the name holds \ / : * ? " < > | or a space.
bool Valida_Nombre_Archivo(std::u16string_view nombre);

// One entry of a file dialog's filter.
struct Filtro_Archivo {
  std::u16string descripcion;
  std::u16string patron;  // "*.pan", or several separated by ";"
  bool operator==(const Filtro_Archivo&) const = default;
};
// Splits "description|pattern|description|pattern..." into entries.
std::vector<Filtro_Archivo> Parte_Filtro(std::u16string_view filtro);

// Title, filter and first entry (from 1) of a file dialog for a purpose:
// 1 save as, 2 open, 4 to 7 text files (packing and text conversion).
struct Config_Dialogo {
  std::u16string titulo;
  std::vector<Filtro_Archivo> filtros;
  int16_t indice = 1;
};
Config_Dialogo Configura_Dialogo_Archivo(int16_t caso, std::u16string_view ruta_documento, bool modo_int,
                                         int16_t base_idioma);

// What a file dialog lets the user choose: any name (it need not exist), an
// existing file, or a folder (the dialog lists folders only).
enum class Modo_Dialogo { Archivo, Archivo_Existente, Carpeta };

// A file dialog as shown: the answer is the name chosen (as typed or picked;
// in Modo_Dialogo::Archivo it need not exist) and the filter entry in force,
// or nothing for Cancel. `propietario` is the window the dialog belongs to
// (a QWidget in the window layer; null: the main window).
struct Peticion_Dialogo {
  Config_Dialogo config;
  std::filesystem::path carpeta;
  std::u16string nombre;
  bool guardar = false;
  Modo_Dialogo modo = Modo_Dialogo::Archivo;
  void* propietario = nullptr;
};
struct Respuesta_Dialogo {
  std::u16string nombre;
  int16_t indice = 1;
};

// The platform's services of the document commands. Defaults: no dialog
// (Cancel), the DXF import of the page model, no conversion dialog, no
// program to open a file with, deletion with std::filesystem.
class Servicios_Apertura {
 public:
  virtual ~Servicios_Apertura() = default;
  virtual std::optional<Respuesta_Dialogo> Dialogo_Archivo(const Peticion_Dialogo& p) {
    (void)p;
    return std::nullopt;
  }
  // Imports a drawing into the page; result 0 to 3 and the text shown with
  // it: for 2 the reason the drawing cannot be used, otherwise the report
  // (empty when nothing was left out or changed).
  virtual int16_t Importa_DXF(Aplicacion& app, const std::filesystem::path& ruta, std::u16string& informe);
  // The text conversion dialog, shown modally.
  virtual void Convertir_Textos(std::u16string_view ruta_wgtexto, std::u16string_view ruta_999994,
                                std::u16string_view ruta_pag) {
    (void)ruta_wgtexto, (void)ruta_999994, (void)ruta_pag;
  }
  // Opens a file with the program the desktop associates with it.
  virtual bool Abre_Con_Programa(const std::filesystem::path& ruta) {
    (void)ruta;
    return false;
  }
  virtual bool Borra_Archivo(const std::filesystem::path& ruta);
};

// The two codec entry points the reading calls; the real exports unless a
// test sets its own.
struct Codecs_Lectura {
  int32_t (*Decodifica_Pantalla)(const char* path, const char* kind, Registro_Entidad* records, int16_t* count,
                                 Registro_Pagina_PAN* page, int16_t mode, int16_t* model);
  int32_t (*Decodifica_WGD)(const char* path, const char* kind, Registro_Widget* records, int32_t* count,
                            Registro_Widget* page, int16_t* model);
};
const Codecs_Lectura& Codecs_Reales();

// Reasons of a reading.
inline constexpr int16_t kLecturaDocumento = 0;
inline constexpr int16_t kLecturaSimboloDocumento = 1;
inline constexpr int16_t kLecturaColocar = 10;
inline constexpr int16_t kLecturaVistaPrevia = 11;

class Documentos final : public Servicios_Documentos {
 public:
  // Registers mnuPagina, mnuSimbolo, mnuWGD, mnuAbrir and mnuAbrirDxf, and
  // plugs itself in as the application's reading.
  Documentos(Aplicacion& app, Vida_Principal& vida, Ventana_Vida& ventana, Servicios_Apertura& servicios);
  ~Documentos() override;
  Documentos(const Documentos&) = delete;
  Documentos& operator=(const Documentos&) = delete;

  // Ends the work in progress and asks to save; false on Cancel (or when the
  // save asked for did not write).
  bool Confirma_Cambio_Documento();
  // The new-document commands: "PAN", "SIM" or "WGD" (DEF in INT mode).
  void Nuevo(std::u16string_view clase);
  void mnuAbrir();
  void mnuAbrirDxf();

  // Servicios_Documentos.
  void Decodifica_Archivo(std::u16string& ruta, int16_t flag, bool sin_efectos = false) override;

  // The codecs used (tests script results files cannot make).
  Codecs_Lectura codecs = Codecs_Reales();

 private:
  void Lee_Pagina(std::u16string& ruta, const std::u16string& tipo, int16_t flag, bool sin_efectos);
  void Pone_Entidades_Leidas(px::List1<Entidad>& buf, const Pagina& pagina, bool documento, bool cabecera);
  std::optional<std::u16string> Elige_Archivo_Abrir();
  bool Choque_Colores(int16_t flag, int32_t& r);
  void Ofrece_Textos(const std::filesystem::path& camino, const std::u16string& ruta);
  void Apertura_Fallida(const std::u16string& tipo, bool pagina);
  void Apertura_Hecha(const std::u16string& tipo, bool pagina);
  void Lee_Widgets(std::u16string& ruta, const std::u16string& tipo, bool sin_efectos);
  // The name check of a read file; false when it was refused.
  bool Comprueba_Nombre(std::u16string& ruta, int32_t numero);
  void Modo_Colores_Final(int16_t modo);
  void Salida_Abrir();
  void Pasos_Exito(bool guardado);
  void Camino_DXF(const std::u16string& ruta);
  // The open command's file could not be read: its message (none in
  // thumbnail mode) and nothing else; the document before stays, and at
  // start-up the first document becomes untitled of the file's kind.
  void Archivo_Ilegible(const std::u16string& ruta, bool al_iniciar, int16_t mensaje);
  int32_t Mensaje(int16_t codigo, std::u16string_view a1 = {}, std::u16string_view a2 = {},
                  std::u16string_view a3 = {});

  // The last reading read the file's header (some of the file is in the model).
  bool leido_ = false;
  Aplicacion& app_;
  Vida_Principal& vida_;
  Ventana_Vida& v_;
  Servicios_Apertura& s_;
};

}  // namespace pic
