// The packing run over the application: the open document, its saves, the
// packing's dialogs and notice, and the reading of symbol files and of the
// stored document apart from the open one. No Qt: the saves come through
// `Guardados_Empaquetado`, the file operations' windows are handed in.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FileOpHost.h"
#include "files/Empaquetado.h"
#include "mainwindow/Aplicacion.h"
#include "documents/Documentos.h"

namespace pic {

// The two saves the packing may ask for (Save As, Save), with their answers.
class Guardados_Empaquetado {
 public:
  virtual ~Guardados_Empaquetado() = default;
  // True when written.
  virtual bool Guardar_Como() = 0;
  // 1 written, 0 not (the reason was shown).
  virtual int16_t Guarda_archivo() = 0;
};

// The numbers of the symbols nested in the symbol file at `ruta`, read as the
// document reading does it without side effects (modelo.Lista_Simbolo
// changes); nothing when the reading fails (Error_Carga, which is cleared).
std::optional<std::vector<int16_t>> Lee_Simbolos_Anidados(Aplicacion& app, const std::u16string& ruta);

// What packing reads of the document in memory.
Referencias_Documento Referencias_Aplicacion(const Aplicacion& app);

// The references of the document file at `ruta`, read with the codecs the
// way the open command reads it (page codec for PAN and SIM, widget codec for
// WGD and DEF) into records of its own; nothing when it cannot be read.
std::optional<Referencias_Documento> Lee_Referencias_Archivo(const std::u16string& ruta,
                                                              const Codecs_Lectura& codecs = Codecs_Reales());

class Empaquetado_Aplicacion final : public Servicios_Empaquetado, public Huesped_Empaquetado {
 public:
  Empaquetado_Aplicacion(Aplicacion& app, Guardados_Empaquetado& guardados, px::ConfirmHost& confirmacion,
                         px::ProgressHost& progreso, px::WindowHandle ventana = 0)
      : app_(app), guardados_(guardados), confirmacion_(&confirmacion), progreso_(&progreso), ventana_(ventana) {}

  // The file operations' windows (tests put scripted ones).
  void Pon_Operaciones(px::ConfirmHost& confirmacion, px::ProgressHost& progreso) {
    confirmacion_ = &confirmacion;
    progreso_ = &progreso;
  }

  // Servicios_Empaquetado: the whole run.
  void Empaqueta_Pantalla() override { Ultimo_Fin = ::pic::Empaqueta_Pantalla(*this); }
  // How the last run ended.
  std::optional<Fin_Empaquetado> Ultimo_Fin;

  // Huesped_Empaquetado.
  std::u16string Ruta_Documento() override { return app_.Ruta_Documento; }
  bool Documento_Guardado() override { return app_.Documento_Guardado(); }
  void Pon_NumPadreAnt(const std::u16string& ruta) override { app_.NumPadreAnt = ruta; }
  std::u16string Ruta_Trabajo() override;
  std::u16string Ruta_Intercambio() override;
  std::u16string Ruta_MsgFile() override;
  ContextoMensajes Mensajes() override { return app_.Mensajes(); }
  bool Guardar_Como() override { return guardados_.Guardar_Como(); }
  int16_t Guarda_archivo() override { return guardados_.Guarda_archivo(); }
  Referencias_Documento Referencias() override { return Referencias_Aplicacion(app_); }
  std::optional<Referencias_Documento> Referencias_Guardadas(const std::u16string& ruta) override {
    return Lee_Referencias_Archivo(ruta);
  }
  std::u16string frmRenombraTextFile(std::u16string_view nombre) override {
    return app_.Dialogos_Texto().frmRenombraTextFile(nombre);
  }
  void frmReemplazarEMP(Listas_Empaquetado& listas) override { app_.Dialogos_Texto().frmReemplazarEMP(listas); }
  void Texto_Aviso(std::u16string_view texto) override { app_.Controles().Texto_Aviso_Empaquetado(texto); }
  px::ConfirmHost& Confirmacion() override { return *confirmacion_; }
  px::ProgressHost& Progreso() override { return *progreso_; }
  px::WindowHandle Ventana() override { return ventana_; }
  std::optional<std::vector<int16_t>> Simbolos_Anidados(const std::u16string& ruta) override {
    return Lee_Simbolos_Anidados(app_, ruta);
  }

 private:
  Aplicacion& app_;
  Guardados_Empaquetado& guardados_;
  px::ConfirmHost* confirmacion_;
  px::ProgressHost* progreso_;
  px::WindowHandle ventana_;
};

}  // namespace pic
