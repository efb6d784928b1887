/*
 * Implements the clipboard service on the application QClipboard with a hold across processes.
 * lock takes an flock on the shared file, and set_mime_data and clear only record into writes_ and
 * cleared_. unlock then builds and publishes one QMimeData before releasing the file. Reads and
 * set_image go straight to QClipboard and need no hold. fd_ is both the lock handle and the held
 * flag.
 */
#include "QtClipboard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace px::ui {

namespace {

// The data on the main clipboard, not the selection; null when there is no application clipboard.
const QMimeData* Offered() {
  QClipboard* c = QGuiApplication::clipboard();
  return c ? c->mimeData(QClipboard::Clipboard) : nullptr;
}

// Uses the view's size, so a view without a terminator converts correctly.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QtClipboard::QtClipboard(std::filesystem::path lock_file, int wait_ms, QObject* parent)
    : QObject(parent), lock_file_(std::move(lock_file)), wait_ms_(wait_ms) {
  // Being queued, a change made by unlock's own setMimeData reaches the listeners only after
  // unlock has returned.
  if (QClipboard* c = QGuiApplication::clipboard())
    connect(c, &QClipboard::dataChanged, this, &QtClipboard::changed, Qt::QueuedConnection);
}

QtClipboard::~QtClipboard() {
  // A hold still open at destruction is released; its recorded writes are never published.
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
}

bool QtClipboard::lock() {
  // Not re-entrant: a second lock by the same holder fails without touching the first.
  if (fd_ >= 0) return false;
  const int fd = ::open(lock_file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms_);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    // A busy lock or EINTR is retried every 5 ms until the deadline, and any other error gives up
    // at once. With wait_ms_ 0 there is exactly one try.
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= limite) {
      ::close(fd);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  fd_ = fd;
  // A new hold starts with nothing recorded.
  writes_.clear();
  cleared_ = false;
  return true;
}

void QtClipboard::unlock() {
  if (fd_ < 0) return;
  QClipboard* c = QGuiApplication::clipboard();
  // A hold with no writes and no clear leaves the clipboard as it was.
  if (c && (!writes_.empty() || cleared_)) {
    auto nuevo = std::make_unique<QMimeData>();
    // After clear, nothing offered is carried over and only the writes are published.
    const QMimeData* viejo = cleared_ ? nullptr : Offered();
    std::vector<px::ClipboardEntry> ofrecidos;
    if (viejo) {
      // Everything offered is carried over as bytes; what cannot be fetched
      // is dropped. The image goes over whole.
      for (const QString& f : viejo->formats()) {
        // The image format is not fetched as bytes; the image travels through setImageData
        // instead.
        if (f == Q(px::kMimeImage)) continue;
        const QByteArray b = viejo->data(f);
        if (!b.isEmpty()) ofrecidos.emplace_back(f.toStdString(), b.toStdString());
      }
      if (viejo->hasImage()) nuevo->setImageData(viejo->imageData());
    }
    // px::merge_clipboard decides the final list from the carried formats and writes_; each
    // resulting entry becomes one format.
    for (const auto& [mime, bytes] : px::merge_clipboard(std::move(ofrecidos), false, writes_))
      nuevo->setData(Q(mime), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // QClipboard takes ownership of the data, hence release.
    c->setMimeData(nuevo.release(), QClipboard::Clipboard);
  }
  // The recorded state is dropped and the file released on every path, even when there was no
  // clipboard to publish to.
  writes_.clear();
  cleared_ = false;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

bool QtClipboard::has_mime(std::string_view mime) const {
  const QMimeData* m = Offered();
  if (!m) return false;
  // The image is checked through hasImage because it may be offered under another format name.
  if (mime == px::kMimeImage) return m->hasImage();
  return m->hasFormat(Q(mime));
}

std::vector<std::string> QtClipboard::mimes() const {
  std::vector<std::string> out;
  const QMimeData* m = Offered();
  if (!m) return out;
  for (const QString& f : m->formats()) out.push_back(f.toStdString());
  // kMimeImage is added once when an image is offered only under other names.
  if (m->hasImage() && std::find(out.begin(), out.end(), px::kMimeImage) == out.end())
    out.emplace_back(px::kMimeImage);
  return out;
}

std::optional<std::string> QtClipboard::mime_data(std::string_view mime) const {
  const QMimeData* m = Offered();
  // The image is never returned as bytes; image() serves it.
  if (!m || mime == px::kMimeImage || !m->hasFormat(Q(mime))) return std::nullopt;
  return m->data(Q(mime)).toStdString();
}

bool QtClipboard::set_mime_data(std::string_view mime, std::string bytes) {
  if (fd_ < 0 || mime.empty() || mime == px::kMimeImage) return false;
  // Writing the same type twice keeps one entry with the last bytes, in the place of the first
  // write.
  for (px::ClipboardEntry& w : writes_)
    if (w.first == mime) {
      w.second = std::move(bytes);
      return true;
    }
  writes_.emplace_back(std::string(mime), std::move(bytes));
  return true;
}

bool QtClipboard::clear() {
  if (fd_ < 0) return false;
  // Writes recorded before clear are dropped; writes after it in the same hold still go out.
  writes_.clear();
  cleared_ = true;
  return true;
}

bool QtClipboard::set_image(const px::ClipboardImage& image) {
  QClipboard* c = QGuiApplication::clipboard();
  // Needs no hold: the image replaces the clipboard at once.
  if (!c || !px::valid_clipboard_image(image)) return false;
  QImage q(image.width, image.height, QImage::Format_RGB32);
  for (int32_t y = 0; y < image.height; ++y) {
    auto* fila = reinterpret_cast<uint32_t*>(q.scanLine(y));
    const uint32_t* de = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
    // Each pixel keeps its low 24 bits with an opaque top byte, as Format_RGB32 stores them.
    for (int32_t x = 0; x < image.width; ++x) fila[x] = 0xFF000000u | (de[x] & 0xFFFFFFu);
  }
  c->setImage(q, QClipboard::Clipboard);
  return true;
}

std::optional<px::ClipboardImage> QtClipboard::image() const {
  const QMimeData* m = Offered();
  if (!m || !m->hasImage()) return std::nullopt;
  // Converted to RGB32 so every row reads as 32-bit words, whatever format was offered.
  const QImage q = qvariant_cast<QImage>(m->imageData()).convertToFormat(QImage::Format_RGB32);
  if (q.isNull()) return std::nullopt;
  px::ClipboardImage r;
  r.width = q.width();
  r.height = q.height();
  r.pixels.reserve(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
  for (int32_t y = 0; y < r.height; ++y) {
    const auto* fila = reinterpret_cast<const uint32_t*>(q.constScanLine(y));
    // Rows are packed without padding into width * height entries, with alpha dropped.
    for (int32_t x = 0; x < r.width; ++x) r.pixels.push_back(fila[x] & 0xFFFFFFu);
  }
  return r;
}

void QtClipboard::subscribe(px::ClipboardListener* listener) {
  // A null listener or one already present is ignored, so each listener is notified once per
  // change.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void QtClipboard::unsubscribe(px::ClipboardListener* listener) {
  // Removing an unknown listener does nothing.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void QtClipboard::changed() {
  // A listener may unsubscribe another (or itself) during the round.
  const std::vector<px::ClipboardListener*> ls = listeners_;
  for (px::ClipboardListener* l : ls)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->clipboard_changed();
}

}  // namespace px::ui
