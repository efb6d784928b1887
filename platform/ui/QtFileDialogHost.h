// The file and folder choosers of the GUI: non-native QFileDialogs owned by
// the widget the request's owner handle stands for (else by the host's own
// parent). Filter pairs become Qt name filters "description (patterns)" with
// each ";" a blank and "*.*" given as "*" (Qt's "*.*" misses names without a
// dot), shown without their patterns. A must-exist request opens in
// ExistingFile mode, a several-files one in ExistingFiles, any other in
// AnyFile; the folder chooser is a Directory dialog showing folders only.
#pragma once
#include <QStringList>

#include <memory>

#include "FileDialogHost.h"

class QFileDialog;
class QWidget;

namespace px {

class QtFileDialogHost final : public FileDialogHost {
 public:
  explicit QtFileDialogHost(QWidget* parent = nullptr) : parent_(parent) {}

  FileDialogAnswer chooseFile(const FileDialogRequest& request) override;
  FolderDialogAnswer chooseFolder(const FolderDialogRequest& request) override;

  // The name filters of a request, the dialogs of the requests (also used by
  // tests) and the answers once they closed.
  static QStringList name_filters(const std::vector<FileFilter>& filters);
  static std::unique_ptr<QFileDialog> build(const FileDialogRequest& request, QWidget* parent);
  static std::unique_ptr<QFileDialog> build(const FolderDialogRequest& request, QWidget* parent);
  static FileDialogAnswer file_answer(const QFileDialog& dialog, bool accepted);
  static FolderDialogAnswer folder_answer(const QFileDialog& dialog, bool accepted);

 private:
  QWidget* parent_;
};

}  // namespace px
