/*
 * Builds a non-native QFileDialog from a Peticion_Dialogo and turns its result back into a
 * Respuesta_Dialogo. It also runs the text conversion dialog and hands a file to the desktop's
 * default program. Construye and Respuesta are static, so a dialog can be built and read without
 * exec. Dialogo_Archivo calls them in order around exec, and any answer other than Accepted yields
 * nullopt. Filter entries match between the two steps only because both go through Filtro_Qt.
 */
#include "Dialogo_Archivo_Qt.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "Cp1252.h"
#include "Dialogos_Textos_Qt.h"
#include "Piezas_Qt.h"

namespace pic {

namespace {

// "description (patterns)": Qt reads the patterns from the parentheses.
QString Filtro_Qt(const Filtro_Archivo& f) {
  // Qt separates patterns with spaces, so a pattern list "*.txt;*.msg" with description "Texts"
  // becomes "Texts (*.txt *.msg)".
  QString patrones = Q(f.patron);
  patrones.replace(u';', u' ');
  return Q(f.descripcion) + QStringLiteral(" (") + patrones + u')';
}
}  // namespace

std::unique_ptr<QFileDialog> Servicios_Apertura_Qt::Construye(const Peticion_Dialogo& p, QWidget* padre) {
  // The request's owner, when set, replaces the service's parent, so the dialog stands over the
  // window that asked for it.
  if (p.propietario) padre = static_cast<QWidget*>(p.propietario);
  auto d = std::make_unique<QFileDialog>(padre, Q(p.config.titulo));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setOption(QFileDialog::HideNameFilterDetails);
  d->setAcceptMode(p.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving asks about an existing file itself (message 28) and chooses the
  // extension: the dialog neither asks nor adds a suffix.
  if (p.guardar) d->setOption(QFileDialog::DontConfirmOverwrite);
  d->setDefaultSuffix(QString());
  // Open hands back a typed name that does not exist: the command checks it.
  d->setFileMode(p.modo == Modo_Dialogo::Carpeta            ? QFileDialog::Directory
                 : p.modo == Modo_Dialogo::Archivo_Existente ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
  if (p.modo == Modo_Dialogo::Carpeta) d->setOption(QFileDialog::ShowDirsOnly);
  QStringList filtros;
  for (const Filtro_Archivo& f : p.config.filtros) filtros << Filtro_Qt(f);
  d->setNameFilters(filtros);
  // config.indice counts from 1: with three filters, indice 2 selects filtros[1], and 0 or 4
  // leaves the dialog's own first filter selected.
  const int i = p.config.indice - 1;
  if (i >= 0 && i < filtros.size()) d->selectNameFilter(filtros[i]);
  if (!p.carpeta.empty()) d->setDirectory(QString::fromStdString(p.carpeta.string()));
  if (!p.nombre.empty()) d->selectFile(Q(p.nombre));
  return d;
}

Respuesta_Dialogo Servicios_Apertura_Qt::Respuesta(const QFileDialog& d, const Peticion_Dialogo& p) {
  Respuesta_Dialogo r;
  const QStringList elegidos = d.selectedFiles();
  // With no selection, nombre stays empty; only the first chosen file is kept.
  if (!elegidos.isEmpty()) r.nombre = elegidos.first().toStdU16String();
  const QString filtro = d.selectedNameFilter();
  // The loop does not stop at a match, so if two entries match, the later index wins; with no
  // match, r.indice keeps the value Respuesta_Dialogo gives it.
  for (size_t i = 0; i < p.config.filtros.size(); ++i)
    // The dialog names an entry by what it shows: the description alone.
    if (Filtro_Qt(p.config.filtros[i]) == filtro || Q(p.config.filtros[i].descripcion) == filtro)
      r.indice = static_cast<int16_t>(i + 1);
  return r;
}

std::optional<Respuesta_Dialogo> Servicios_Apertura_Qt::Dialogo_Archivo(const Peticion_Dialogo& p) {
  const auto d = Construye(p, padre_);
  // Cancel and the window's close both end here; the dialog is destroyed when d leaves scope.
  if (d->exec() != QDialog::Accepted) return std::nullopt;
  return Respuesta(*d, p);
}

void Servicios_Apertura_Qt::Convertir_Textos(std::u16string_view ruta_wgtexto, std::u16string_view ruta_999994,
                                             std::u16string_view ruta_pag) {
  // Without an application, the conversion offer does nothing.
  if (!app_) return;
  // The paths are set before Carga, because Carga shows them and chooses the first option from
  // them.
  Dialogo_ConvertirT d(*app_, padre_, *this);
  d.Ruta_Wgtexto = ruta_wgtexto;
  d.Ruta_999994 = ruta_999994;
  d.Ruta_pag = ruta_pag;
  d.Carga();
  d.exec();
}

bool Servicios_Apertura_Qt::Abre_Con_Programa(const std::filesystem::path& ruta) {
  // Returns whatever openUrl reports, so false means the platform could not open the file.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(ruta.string())));
}

}  // namespace pic
