/*
 * Holds the logic behind the options, rotation, about and calculator dialogs, with the windows
 * themselves supplied by callbacks. Key and text filters keep typed numbers within range.
 * Carga_Options fills the fields from the application, and Acepta_Options checks them in order and
 * writes them back only when all pass. The command functions cancel any pending drawing, run the
 * dialog, then redraw or push an undo step according to what changed, reading and showing numbers
 * with the locale's decimal separator.
 */
#include "mainwindow/Dialogos.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "mainwindow/Numerico.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"

namespace pic {

namespace {

constexpr int16_t kMensaje_Angulo = 31;
constexpr int16_t kMensaje_Calculadora = 32;
constexpr int32_t kRejilla_Minima = 2;
constexpr int32_t kRejilla_Maxima = 300;
constexpr int32_t kEscala_Maxima = 1000;

// Widens each char to one UTF-16 unit, which is exact for the digits, signs and dots it is given
// here.
std::u16string Ascii(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

// The locale's separator in a text formatted with ".".
std::u16string Con_Separador(std::u16string t, char16_t separador) {
  for (char16_t& c : t)
    if (c == u'.') c = separador;
  return t;
}

// Redraws the active page canvas, or the widget page.
void Redibuja(Aplicacion& app, bool mantiene_xor) {
  if (app.Modo_Widgets())
    app.Modelo_Widgets().Dibuja_WGD(mantiene_xor ? 1 : 0);
  else
    Dibuja_Pantalla(app.ctx(), app.PicPAN, mantiene_xor);
}

}  // namespace

Tecla_Dialogo Filtra_Tecla(char16_t c, char16_t separador, bool admite_menos, std::size_t longitud,
                           std::size_t maximo) {
  // 13 accepts the dialog, and 8 always passes, even at the length limit.
  if (c == 13) return Tecla_Dialogo::Acepta;
  if (c == 8) return Tecla_Dialogo::Pasa;
  const bool admitido = (c >= u'0' && c <= u'9') || c == separador || (admite_menos && c == u'-');
  // A key is refused for length only when longitud exceeds maximo, so at longitud equal to maximo
  // it still passes.
  if (!admitido || longitud > maximo) return Tecla_Dialogo::Descarta;
  return Tecla_Dialogo::Pasa;
}

std::optional<std::u16string> Limita_Texto(std::u16string_view texto, char16_t separador, int32_t tope) {
  if (texto.empty()) return std::nullopt;
  const std::optional<double> v = Lee_Numero_Local(texto, separador);
  // Empty or unreadable text, or a value within tope after rounding, needs no change. Example with
  // tope 300: 301,4 with separator ',' rounds to 301 and is replaced by 300.
  if (!v || redondea_par(*v) <= tope) return std::nullopt;
  return Ascii(std::to_string(tope).c_str());
}

bool Es_color_16(const std::array<uint32_t, 32>& paleta, uint32_t color) {
  // Only the first 16 of the 32 entries make up the 16-colour palette.
  for (int i = 0; i < 16; ++i)
    if (paleta[static_cast<size_t>(i)] == color) return true;
  return false;
}

bool Uso_paleta_32(const Aplicacion& app) {
  const auto& paleta = app.Colores_Paleta;
  auto fuera = [&](auto color) { return !Es_color_16(paleta, static_cast<uint32_t>(color)); };
  if (!app.Modo_Widgets()) {
    const Pagina& p = app.modelo.Registro_Pagina_PAN;
    if (fuera(p.Color_Fondo) || fuera(p.Color) || fuera(p.Color_Relleno)) return true;
    for (const Entidad& e : app.modelo.Lista_Entidades)
      if (fuera(e.Color) || fuera(e.Color_Relleno)) return true;
    return false;
  }
  if (fuera(app.widgets.Registro_Pagina_WGD.BColor)) return true;
  for (const Registro_Widget& w : app.widgets.Lista_Widgets) {
    if (fuera(w.BColor) || fuera(w.BColorAct) || fuera(w.FColor) || fuera(w.FColorAct) || fuera(w.ColorSombra))
      return true;
    // The LED bar's zone colours are colours of the document too: a bar that
    // uses entries 16 to 31 cannot be kept in 16 colours.
    if (w.Tipo == W_BARRA_LEDS)
      for (int i = 1; i <= 4; ++i)
        if (fuera(w.Color[i])) return true;
  }
  return false;
}

std::u16string Formato_Escala(float escala, char16_t separador) {
  char buf[64];
  // Three decimals: 1.5 gives 1.500, shown as 1,500 where the separator is ','.
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(escala));
  return Con_Separador(Ascii(buf), separador);
}

Campos_Opciones Carga_Options(const Aplicacion& app) {
  Campos_Opciones c;
  c.Separador = app.Regional().Separador_Decimal();
  c.Text1 = Ascii(std::to_string(app.Tamano_Rejilla).c_str());
  c.Slider1 = app.Sensibilidad_Ayudas;
  c.Text2 = Formato_Escala(app.Factor_Escala, c.Separador);
  c.Colores = app.Modo_Colores == 1 ? 1 : 0;
  // 16 colours are offered when the 32-colour mode is not in use or when every document colour
  // fits in the first 16 entries.
  c.Habilita_16 = !(app.Modo_Colores == 1 && Uso_paleta_32(app));
  return c;
}

Resultado_Options Acepta_Options(Aplicacion& app, Campos_Opciones& c) {
  // Fields are checked in order, and the first failure returns with focus on that field; nothing
  // is stored until all pass.
  const std::optional<double> rejilla = Lee_Numero_Local(c.Text1, c.Separador);
  if (!rejilla) return {false, Foco_Opciones::Text1};
  const double r = redondea_par(*rejilla);
  // The grid is compared after rounding: 300.4 gives 300 and is accepted, and 1.6 gives 2.
  if (r > kRejilla_Maxima || r < kRejilla_Minima) return {false, Foco_Opciones::Text1};
  const std::optional<double> escala = Lee_Numero_Local(c.Text2, c.Separador);
  if (!escala) return {false, Foco_Opciones::Text2};
  if (*escala < 1) return {false, Foco_Opciones::Text2};
  // A scale above 1000 is not an error: the field is set to 1000 and the dialog stays open for
  // another accept.
  if (*escala > kEscala_Maxima) {
    c.Text2 = Ascii(std::to_string(kEscala_Maxima).c_str());
    return {false, Foco_Opciones::Ninguno};
  }
  app.Sensibilidad_Ayudas = c.Slider1 < 0 ? 0 : (c.Slider1 > 2 ? 2 : c.Slider1);
  app.Tamano_Rejilla = static_cast<int16_t>(r);
  app.Factor_Escala = static_cast<float>(*escala);
  app.Modo_Colores = c.Colores == 1 ? 1 : 0;
  app.Propiedades_Entidad().Configura_Paleta();
  return {true, Foco_Opciones::Ninguno};
}

void Comando_Opciones(Aplicacion& app, const std::function<void()>& muestra) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  // Grid and colour mode are recorded before the dialog, so only a real change leads to a redraw.
  const int16_t rejilla = app.Tamano_Rejilla;
  const int16_t colores = app.Modo_Colores;
  muestra();
  const Barra_Estado* estado = app.servicios().estado;
  // The grid size matters on screen only while the status bar shows the grid; with no status bar
  // there is no redraw.
  if (app.Tamano_Rejilla != rejilla && estado && estado->Rejilla_Visible()) {
    Redibuja(app, false);
    if (app.Modo_Widgets()) {
      app.Edicion_Widgets().Gestiona_Propiedades_WGT();
      app.Controles().Actualiza_Menus(app.PicDWG);
    } else {
      int16_t tipo = 0;
      app.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
      app.Controles().Actualiza_Menus(app.PicPAN);
    }
  }
  // A colour-mode change redraws with the flag set, as the zoom does.
  if (app.Modo_Colores != colores) Redibuja(app, true);
}

Resultado_Rotar Acepta_frmRotar(std::u16string_view texto, char16_t separador, bool horario) {
  // An empty field closes the dialog with no angle, so nothing rotates.
  if (texto.empty()) return {Resultado_Rotar::Cierra, std::nullopt};
  const std::optional<double> v = Lee_Numero_Local(texto, separador);
  if (!v) return {Resultado_Rotar::Mensaje, std::nullopt};
  // Values must lie strictly between -360 and 360; anything else, 360 itself included, takes the
  // Mensaje_Y_Cero outcome.
  if (!(*v > -360 && *v < 360)) return {Resultado_Rotar::Mensaje_Y_Cero, std::nullopt};
  // Two decimals as the "000.00" format gives them from the typed value
  // (359.999 gives 360.00), read back as a single.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", *v);
  float angulo = std::strtof(buf, nullptr);
  // A clockwise turn is passed as the negated angle.
  if (horario) angulo = -angulo;
  return {Resultado_Rotar::Cierra, angulo};
}

void Comando_Personalizado(Aplicacion& app, const std::function<std::optional<float>()>& dialogo) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  const std::optional<float> angulo = dialogo();
  if (!angulo) return;
  // Mode 6 is the custom rotation; a refused rotation returns before the redraw and the undo step.
  if (!app.Edicion_Lienzo().Gira_Seleccion(6, *angulo)) return;
  Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
  int16_t tipo = 0;
  app.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  app.Guarda_Deshacer(false, false);
}

void Comando_AcercaDe(Aplicacion& app, const std::function<void()>& muestra) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  muestra();
}

void Comando_Calculadora(Aplicacion& app, Estado_Calculadora& estado, px::ProcessLauncher& lanzador) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  const std::string ruta = app.Ruta_Calculadora.string();
  // Proceso_Calculadora is 0 when no calculator was started or when the last start failed.
  if (estado.Proceso_Calculadora != 0) {
    // The calculator started last still runs: it stays the one in use.
    if (lanzador.running(estado.Proceso_Calculadora)) return;
    // A start that returns 0 here falls through to one more attempt below.
    estado.Proceso_Calculadora = lanzador.start_detached(ruta);
    if (estado.Proceso_Calculadora != 0) return;
  }
  estado.Proceso_Calculadora = lanzador.start_detached(ruta);
  if (estado.Proceso_Calculadora != 0) return;
  // The message is shown only when the last start returned 0.
  Muestra_Mensaje(app.Mensajes(), kMensaje_Calculadora);
}

}  // namespace pic
