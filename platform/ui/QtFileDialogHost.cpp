/*
 * Maps file and folder requests onto non-native QFileDialogs. build sets a dialog up from a
 * request, chooseFile and chooseFolder run it modally, and file_answer or folder_answer turn the
 * closed dialog into an answer. The request's owner widget, when widget_of finds one, parents the
 * dialog in place of the host's parent.
 */
#include "QtFileDialogHost.h"

#include <QFileDialog>
#include <QFileInfo>

#include "QtAutomation.h"
#include "QtFileOpHosts.h"

namespace px {

QStringList QtFileDialogHost::name_filters(const std::vector<FileFilter>& filters) {
  QStringList list;
  for (const FileFilter& f : filters) {
    QStringList patterns;
    // {"Images", "*.bmp; *.gif"} becomes "Images (*.bmp *.gif)". Blank pieces are dropped, and
    // "*.*" becomes "*", which also matches names without a dot.
    for (QString p : ui::ToQString(f.pattern).split(u';', Qt::SkipEmptyParts)) {
      p = p.trimmed();
      if (p.isEmpty()) continue;
      patterns << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
    }
    list << ui::ToQString(f.description) + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return list;
}

std::unique_ptr<QFileDialog> QtFileDialogHost::build(const FileDialogRequest& request, QWidget* parent) {
  QWidget* owner = widget_of(request.owner);
  auto d = std::make_unique<QFileDialog>(owner ? owner : parent, ui::ToQString(request.title));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setOption(QFileDialog::HideNameFilterDetails);
  d->setAcceptMode(QFileDialog::AcceptOpen);
  // several wins over must_exist; AnyFile also accepts a name that does not exist yet.
  d->setFileMode(request.several       ? QFileDialog::ExistingFiles
                 : request.must_exist ? QFileDialog::ExistingFile
                                      : QFileDialog::AnyFile);
  const QStringList filters = name_filters(request.filters);
  if (!filters.isEmpty()) {
    d->setNameFilters(filters);
    // The first filter is the active one when the dialog opens.
    d->selectNameFilter(filters.first());
  }
  if (!request.start_folder.empty()) d->setDirectory(ui::ToQString(request.start_folder));
  if (!request.proposed_name.empty()) d->selectFile(ui::ToQString(request.proposed_name));
  d->setDefaultSuffix(ui::ToQString(request.default_suffix));
  return d;
}

std::unique_ptr<QFileDialog> QtFileDialogHost::build(const FolderDialogRequest& request, QWidget* parent) {
  QWidget* owner = widget_of(request.owner);
  auto d = std::make_unique<QFileDialog>(owner ? owner : parent, ui::ToQString(request.title));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setOption(QFileDialog::ShowDirsOnly);
  d->setFileMode(QFileDialog::Directory);
  if (!request.start_folder.empty()) {
    // The dialog opens at the folder, or in the folder that holds it.
    const QFileInfo start(ui::ToQString(request.start_folder));
    // An existing folder opens as itself.
    if (start.isDir()) {
      d->setDirectory(start.absoluteFilePath());
    } else {
      // A file, or a path that is not an existing folder, opens in the folder that holds it.
      d->setDirectory(start.absolutePath());
    }
  }
  return d;
}

FileDialogAnswer QtFileDialogHost::file_answer(const QFileDialog& dialog, bool accepted) {
  FileDialogAnswer a;
  if (!accepted) return a;
  for (const QString& f : dialog.selectedFiles()) a.paths.push_back(ui::ToU16(f));
  // An accepted dialog with nothing selected still counts as not chosen.
  a.chosen = !a.paths.empty();
  return a;
}

FolderDialogAnswer QtFileDialogHost::folder_answer(const QFileDialog& dialog, bool accepted) {
  FolderDialogAnswer a;
  if (!accepted) return a;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return a;
  const QFileInfo folder(chosen.first());
  // A selection that is not an existing folder answers not chosen.
  if (!folder.isDir()) return a;
  a.chosen = true;
  a.path = ui::ToU16(folder.absoluteFilePath());
  return a;
}

FileDialogAnswer QtFileDialogHost::chooseFile(const FileDialogRequest& request) {
  const auto d = build(request, parent_);
  // exec blocks until the dialog closes, and the dialog is deleted when d goes out of scope.
  const bool accepted = d->exec() == QDialog::Accepted;
  return file_answer(*d, accepted);
}

FolderDialogAnswer QtFileDialogHost::chooseFolder(const FolderDialogRequest& request) {
  const auto d = build(request, parent_);
  const bool accepted = d->exec() == QDialog::Accepted;
  return folder_answer(*d, accepted);
}

}  // namespace px
