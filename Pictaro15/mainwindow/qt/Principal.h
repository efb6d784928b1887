// The main window: its two canvases with their scroll bars and coordinate
// boxes, the tool frames, the property pane, the menus built from the menu
// tree, the toolbar, the status bar, and the procedures that caption them in
// the user-interface language and apply the menu state. What the controls
// run goes out through three hooks (menu commands, toolbar buttons, status
// panels); the application's binding connects them to its command table.
#pragma once
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mainwindow/Estado_Menus.h"
#include "mainwindow/Rejilla_Propiedades.h"
#include "Rejilla_Zk.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace px {
namespace gdi {
class Canvas;
}
namespace ui {
class CanvasWidget;
}
}  // namespace px

namespace pic {

class Paleta_Zerbo;

// What the caption procedures read of the application.
struct Datos_Leyendas {
  int16_t Base_Idioma = 10000;
  std::u16string Titulo_Aplicacion = u"PICTARO 15";
  std::u16string Ruta_Documento;  // the path, or the kind of an untitled document
  bool Modo_INT = false;
  int32_t Pagina_Codigos = 0;
};

// The picture `nombre` of the program's icon resources (":/iconos/<nombre>").
// It is opened under its name with the file's suffix, so Qt picks the icon
// engine by the suffix and never opens the MIME database to sniff the content.
QIcon Icono_Recurso(const QString& nombre);

class Principal : public QMainWindow {
 public:
  // The two canvases show the application's rasters; they must outlive the window.
  Principal(px::gdi::Canvas& raster_pan, px::gdi::Canvas& raster_dwg, QWidget* parent = nullptr);
  ~Principal() override;

  // ---- Hooks ---------------------------------------------------------------
  // A menu item chosen (its name), or a top-level menu or the language menu
  // opened (the menu's name).
  std::function<void(std::string_view)> Al_Comando;
  // A toolbar button pressed (its key).
  std::function<void(std::string_view)> Al_Boton;
  // A status-bar panel clicked (its key; empty for a panel without one).
  std::function<void(std::string_view)> Al_Panel;
  // A widget-tool button chosen (its index), by a click or by setting it.
  std::function<void(int)> Al_OptWidget;
  // The close box: false keeps the window open.
  std::function<bool()> Al_Cerrar;
  // The window became the active window.
  std::function<void()> Al_Activar;

  // ---- Controls --------------------------------------------------------------
  px::ui::CanvasWidget* PicPAN() const { return pic_pan_; }
  px::ui::CanvasWidget* PicDWG() const { return pic_dwg_; }
  QScrollBar* BarraH() const { return barra_h_; }
  QScrollBar* BarraV() const { return barra_v_; }
  QLineEdit* LbPos(int i) const { return lb_pos_[i]; }
  // The frame of the drawing-tool column (its buttons are named "OptDibujo(i)").
  QFrame* Frame1() const { return frame1_; }
  // The frame of the widget-tool buttons.
  QFrame* Frame2() const { return frame2_; }
  QToolButton* OptWidget(int i) const { return opt_widget_[i]; }
  QButtonGroup* Grupo_OptWidget() const { return grupo_widget_; }
  QLabel* LbPropiedades() const { return lb_propiedades_; }
  // The places of the two property grids.
  QWidget* Lugar_VProp() const { return lugar_vprop_; }
  QWidget* Lugar_VPropWGD() const { return lugar_vpropwgd_; }
  Rejilla_Propiedades& VProp() { return *vprop_; }
  Rejilla_Propiedades& VPropWGD() { return *vpropwgd_; }
  // The grid controls in the two places.
  zkprop::ZkPropertyList* Control_VProp() const;
  zkprop::ZkPropertyList* Control_VPropWGD() const;
  // Plugs the grid interfaces the window calls (nullptr plugs the window's own
  // grid back); a grid given must outlive the window or be taken out first.
  void Pon_Rejillas(Rejilla_Propiedades* vprop, Rejilla_Propiedades* vpropwgd);
  QLabel* Label1() const { return label1_; }
  QComboBox* Cmb_Hlptxt() const { return cmb_hlptxt_; }
  // Selects a row of the help-text list (-1 none). The list is locked: a row
  // the user picks in it goes back to this one.
  void Fija_Fila_Hlptxt(int fila);
  QLabel* LbParam() const { return lb_param_; }
  // Controls handed to the grid editors at start-up (hidden).
  QFrame* Frame3() const { return frame3_; }
  QLabel* Label2() const { return label2_; }
  QFrame* Shape2() const { return shape2_; }
  QPushButton* Command1() const { return command1_; }
  QFrame* Frame5() const { return frame5_; }
  QLabel* Ulabel() const { return ulabel_; }
  QPushButton* Command2() const { return command2_; }
  // The palette popup of the colour rows (hidden at start). A mouse press on
  // the window's own surface, on Frame1, on either LbPos, on the status bar or
  // on the toolbar hides it.
  Paleta_Zerbo* PaletaZerbo() const { return paleta_; }
  // The packing notice: a borderless frame over the canvas, hidden except
  // while packing, with its text and the animation's current frame; the
  // timer advances the animation.
  QFrame* FrmEMP() const { return frm_emp_; }
  QLabel* lblMsg() const { return lbl_msg_; }
  QLabel* Picture3() const { return picture3_; }
  QTimer* TimerEMP() const { return timer_emp_; }
  // The number of the frame last shown (0 at start, and after the last frame).
  int16_t Fotograma_Empaquetado = 0;
  // The frame Picture3 shows now, 0 before the first step.
  int16_t Fotograma_Mostrado() const { return fotograma_mostrado_; }
  // One step of the animation (the timer's).
  void TimerEMP_Timer();

  QToolBar* Toolbar1() const { return toolbar_; }
  QAction* Boton(std::string_view clave) const;
  QLabel* lblZoom() const { return lbl_zoom_; }
  // Status panel 1 to 5.
  QLabel* Panel(int numero) const;
  // Sets a label's text. A text it already shows is left as it is (as the
  // label itself would), without making a QString for it first.
  static void Pon_Texto(QLabel* l, std::u16string_view texto);
  // A menu item (the submenu's action for an item with children), or nullptr.
  QAction* Item(std::string_view nombre) const;
  // A menu with items: the bar's menus, submenus and the three popups.
  QMenu* Menu(std::string_view nombre) const;

  // The screen point of point (x, y) of a canvas, in the canvas's own scale.
  QPoint Punto_Pantalla(px::ui::CanvasWidget* lienzo, float x, float y) const;
  // The canvas popup mnuEmergentePAN at point (x, y) of a canvas: modal, so
  // the item chosen has run its command when this returns. The item chosen,
  // or nullptr when the popup was dismissed.
  QAction* Muestra_Emergente_PAN(px::ui::CanvasWidget* lienzo, float x, float y);

  // ---- Identifier labels of the widget canvas ----------------------------
  // Label 0 always exists; labels 1..n are loaded and unloaded on request.
  int32_t Numero_Label_ID() const { return static_cast<int32_t>(labels_id_.size()) - 1; }
  QLabel* Label_ID(int32_t i) const;
  // Loads label i (a fresh hidden copy of label 0) when it is not loaded.
  void Carga_Label_ID(int32_t i);
  // Unloads label i (never label 0).
  void Descarga_Label_ID(int32_t i);
  // Keeps labels 1..n loaded and none above.
  void Etiquetas_ID(int32_t n);
  // Captions a loaded label; the label takes the size of its text.
  void Leyenda_Label_ID(int32_t i, std::u16string_view texto);

  // ---- Captions ----------------------------------------------------------
  void Traduce_Herramientas(const Datos_Leyendas& d);
  void Traduce_Menus(const Datos_Leyendas& d);
  void Traduce_Menu_Polilinea(const Datos_Leyendas& d);
  void Traduce_Barra_Herramientas(const Datos_Leyendas& d);
  void Traduce_Cabeceras_Propiedades(const Datos_Leyendas& d);
  // The caption of an untitled document of the kind.
  void Titulo_Ventana(std::u16string_view clase, const Datos_Leyendas& d);
  void Pone_Titulo(std::u16string_view titulo);

  // ---- State ---------------------------------------------------------------
  // The actions a menu item's state reaches, found once when the menus and
  // the toolbar are built: the items and buttons are made once, and the
  // captions change their texts, never the actions.
  struct Acciones_Item {
    QAction* item = nullptr;           // the item itself, nullptr for a toolbar command with no item
    std::vector<QAction*> gemelos;     // the item, its popup twin, the toolbar buttons that run it
    std::vector<QAction*> marcables;   // the checkable toolbar buttons that run it
  };
  // The actions of a menu item or toolbar command; nullptr for a name that
  // reaches none.
  const Acciones_Item* Acciones(std::string_view item) const;
  // Enables or disables a menu-bar item with its popup twin and toolbar button.
  void Habilita(std::string_view item, bool habilitado);
  bool Habilitado(std::string_view item) const;
  // Checks a menu item and the toolbar button that runs it.
  void Marca(std::string_view item, bool marcado);
  bool Marcado(std::string_view item) const;
  // Applies a menu state: each item's state with its twins, and the zoom label.
  void Aplica_Menus(const Estado_Menus& estado);
  // Shows both canvases' rasters as they are now.
  void Refresca_Lienzos();
  // Enabled state of panel 2 (grid) and 3 (forced coordinates).
  void Habilita_Panel(int numero, bool habilitado);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void Construye_Menus();
  void Construye_Barra();
  void Construye_Estado();
  void Construye_Rejillas();
  void Construye_Aviso_Empaquetado();
  QWidget* Construye_Centro(px::gdi::Canvas& raster_pan, px::gdi::Canvas& raster_dwg);
  QWidget* Construye_Panel(QWidget* centro);
  QLayout* Construye_Lienzos(QWidget* centro, px::gdi::Canvas& raster_pan, px::gdi::Canvas& raster_dwg);
  QLayout* Construye_Herramientas(QWidget* centro);
  struct Control_Panel;
  static const Control_Panel kControles_Panel[];
  void Construye_Acciones();

  px::ui::CanvasWidget* pic_pan_ = nullptr;
  px::ui::CanvasWidget* pic_dwg_ = nullptr;
  QScrollBar* barra_h_ = nullptr;
  QScrollBar* barra_v_ = nullptr;
  std::array<QLineEdit*, 2> lb_pos_{};
  QFrame* frame1_ = nullptr;
  QFrame* frame2_ = nullptr;
  std::array<QToolButton*, 12> opt_widget_{};
  QButtonGroup* grupo_widget_ = nullptr;
  QLabel* lb_propiedades_ = nullptr;
  QWidget* lugar_vprop_ = nullptr;
  QWidget* lugar_vpropwgd_ = nullptr;
  std::unique_ptr<Sitio_Rejilla> sitio_rejillas_;
  std::unique_ptr<Rejilla_Zk> rejilla_vprop_, rejilla_vpropwgd_;
  Rejilla_Propiedades* vprop_ = nullptr;
  Rejilla_Propiedades* vpropwgd_ = nullptr;
  QLabel* label1_ = nullptr;
  QComboBox* cmb_hlptxt_ = nullptr;
  int fila_hlptxt_ = -1;  // the row the program selected in Cmb_Hlptxt
  QLabel* lb_param_ = nullptr;
  QFrame* frame3_ = nullptr;
  QLabel* label2_ = nullptr;
  QFrame* shape2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QFrame* frame5_ = nullptr;
  QLabel* ulabel_ = nullptr;
  QPushButton* command2_ = nullptr;
  Paleta_Zerbo* paleta_ = nullptr;
  QFrame* frm_emp_ = nullptr;
  QLabel* lbl_msg_ = nullptr;
  QLabel* picture3_ = nullptr;
  QTimer* timer_emp_ = nullptr;
  int16_t fotograma_mostrado_ = 0;
  QToolBar* toolbar_ = nullptr;
  QLabel* lbl_zoom_ = nullptr;
  std::array<QLabel*, 5> paneles_{};
  std::vector<QLabel*> labels_id_;
  std::map<std::string, QAction*, std::less<>> items_;
  std::map<std::string, QMenu*, std::less<>> menus_;
  std::map<std::string, QAction*, std::less<>> botones_;
  // Looked up by a string_view without making a string.
  struct Hash_Nombre {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Acciones_Item, Hash_Nombre, std::equal_to<>> acciones_;
  // The items of the menu state applied last with their actions, by place: a
  // canvas gives the same items in the same order each time, so a name equal
  // to the one in its place needs no lookup.
  std::vector<std::pair<std::string, const Acciones_Item*>> aplicados_;
};

}  // namespace pic
