// The clipboard service (px::ClipboardService) over QClipboard. The hold
// between editors is an exclusive flock on a lock file shared by them, taken
// with a bounded wait; writes are collected and set as one new QMimeData at
// unlock, together with every format offered when the hold was taken.
// Changes reach the listeners queued, from the event loop.
#pragma once
#include <QObject>
#include <filesystem>
#include <vector>

#include "Clipboard.h"

namespace px::ui {

class QtClipboard final : public QObject, public px::ClipboardService {
 public:
  // `lock_file` is created at the first lock (not before); `wait_ms` bounds
  // the wait for another editor's hold.
  explicit QtClipboard(std::filesystem::path lock_file, int wait_ms = 1000, QObject* parent = nullptr);
  ~QtClipboard() override;

  bool lock() override;
  void unlock() override;
  bool locked() const override { return fd_ >= 0; }
  bool has_mime(std::string_view mime) const override;
  std::vector<std::string> mimes() const override;
  std::optional<std::string> mime_data(std::string_view mime) const override;
  // The image has no byte form here: writing kMimeImage is refused.
  bool set_mime_data(std::string_view mime, std::string bytes) override;
  bool clear() override;
  // QClipboard::setImage: every other format is gone.
  bool set_image(const px::ClipboardImage& image) override;
  std::optional<px::ClipboardImage> image() const override;
  void subscribe(px::ClipboardListener* listener) override;
  void unsubscribe(px::ClipboardListener* listener) override;

 private:
  void changed();

  std::filesystem::path lock_file_;
  int wait_ms_;
  int fd_ = -1;
  std::vector<px::ClipboardEntry> writes_;
  bool cleared_ = false;
  std::vector<px::ClipboardListener*> listeners_;
};

}  // namespace px::ui
