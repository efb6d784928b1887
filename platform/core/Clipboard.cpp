/*
 * Maps clipboard format numbers to MIME types and keeps an in-memory clipboard shared between
 * program objects. ClipboardService holds a per-object table of private names and routes the
 * by-number calls through mime_of to the virtual MIME calls. MemoryClipboard objects over one
 * Board act as programs: lock makes one the holder, writes collect until unlock merges them into
 * the content, and each publication raises pending for Board::deliver.
 */
#include "Clipboard.h"

#include <algorithm>

namespace px {

// Each run of characters outside a-z and 0-9 becomes one '-', even at the ends: "Rich  Text!"
// becomes "application/x-rich-text-".
std::string clipboard_mime_type(std::string_view name) {
  if (name.empty()) return {};
  std::string out = "application/x-";
  bool run = false;
  for (const char c0 : name) {
    char c = c0;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += c;
      run = false;
    } else if (!run) {
      out += '-';
      run = true;
    }
  }
  return out;
}

uint32_t ClipboardService::register_format(std::string_view name) {
  if (name.empty()) return 0;
  if (const auto it = ids_.find(name); it != ids_.end()) return it->second;
  // Ids follow registration order, so names_[id - kCfFirstPrivate] is the name; two service
  // objects may number the same name differently.
  const uint32_t id = kCfFirstPrivate + static_cast<uint32_t>(names_.size());
  names_.emplace_back(name);
  ids_.emplace(std::string(name), id);
  return id;
}

std::string ClipboardService::registered_name(uint32_t id) const {
  // Ids below kCfFirstPrivate or past the last registered one give an empty name.
  if (id < kCfFirstPrivate || id - kCfFirstPrivate >= names_.size()) return {};
  return names_[id - kCfFirstPrivate];
}

std::string ClipboardService::mime_of(uint32_t id) const {
  switch (id) {
    case kCfText:
    case kCfOemText:
    case kCfUnicodeText:
      return std::string(kMimeText);
    case kCfBitmap:
    case kCfDib:
      return std::string(kMimeImage);
    case kCfHdrop:
      return std::string(kMimeUriList);
    default:
      // An unmapped number ends as an empty type, which has_format, data and set_data treat as
      // unavailable.
      return clipboard_mime_type(registered_name(id));
  }
}

bool ClipboardService::has_format(uint32_t id) const {
  const std::string m = mime_of(id);
  return !m.empty() && has_mime(m);
}

std::optional<std::string> ClipboardService::data(uint32_t id) const {
  const std::string m = mime_of(id);
  if (m.empty()) return std::nullopt;
  return mime_data(m);
}

bool ClipboardService::set_data(uint32_t id, std::string bytes) {
  const std::string m = mime_of(id);
  return !m.empty() && set_mime_data(m, std::move(bytes));
}

// Reverses mime_of: the three text ids map back to 13 and both image ids to 8; for private types
// the last registered name with that MIME type wins, and ids already listed are skipped.
std::vector<uint32_t> ClipboardService::formats() const {
  std::vector<uint32_t> out;
  for (const std::string& m : mimes()) {
    uint32_t id = 0;
    if (m == kMimeText) id = kCfUnicodeText;
    else if (m == kMimeImage) id = kCfDib;
    else if (m == kMimeUriList) id = kCfHdrop;
    else
      for (size_t i = 0; i < names_.size(); ++i)
        if (clipboard_mime_type(names_[i]) == m) id = kCfFirstPrivate + static_cast<uint32_t>(i);
    if (id != 0 && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  }
  return out;
}

std::vector<ClipboardEntry> merge_clipboard(std::vector<ClipboardEntry> offered, bool cleared,
                                            const std::vector<ClipboardEntry>& writes) {
  // After a clear nothing old survives; writes replace an entry of the same type in place or
  // append, keeping offer order.
  if (cleared) offered.clear();
  for (const ClipboardEntry& w : writes) {
    auto it = std::find_if(offered.begin(), offered.end(), [&](const ClipboardEntry& e) { return e.first == w.first; });
    if (it != offered.end()) it->second = w.second;
    else offered.push_back(w);
  }
  return offered;
}

// ---- MemoryClipboard --------------------------------------------------------

void MemoryClipboard::Board::replace(std::vector<ClipboardEntry> c) {
  content = std::move(c);
  // Counts as one change even when the content is identical.
  ++pending;
}

// Program and listener lists are copied each round and each entry rechecked before the call, so
// callbacks may unsubscribe or destroy programs; a change a listener publishes raises pending and
// runs another round.
int MemoryClipboard::Board::deliver() {
  int n = 0;
  while (pending > 0) {
    --pending;
    ++n;
    // A listener may unsubscribe (or a program end) during the round.
    const std::vector<MemoryClipboard*> ps = programs;
    for (MemoryClipboard* p : ps) {
      if (std::find(programs.begin(), programs.end(), p) == programs.end()) continue;
      const std::vector<ClipboardListener*> ls = p->listeners_;
      for (ClipboardListener* l : ls)
        if (std::find(programs.begin(), programs.end(), p) != programs.end() &&
            std::find(p->listeners_.begin(), p->listeners_.end(), l) != p->listeners_.end())
          l->clipboard_changed();
    }
  }
  return n;
}

MemoryClipboard::MemoryClipboard(std::shared_ptr<Board> board) : board_(std::move(board)) {
  board_->programs.push_back(this);
}

MemoryClipboard::~MemoryClipboard() {
  // Drops the hold if this program has it, so a destroyed holder cannot block every other lock.
  if (locked()) board_->holder = nullptr;
  auto& ps = board_->programs;
  ps.erase(std::remove(ps.begin(), ps.end(), this), ps.end());
}

bool MemoryClipboard::lock() {
  // held_elsewhere marks a hold by another program; a successful lock starts a fresh batch of
  // writes.
  if (board_->holder != nullptr || board_->held_elsewhere) return false;
  board_->holder = this;
  ++board_->locks_taken;
  writes_.clear();
  cleared_ = false;
  return true;
}

void MemoryClipboard::unlock() {
  if (!locked()) return;
  // A hold with no writes and no clear publishes nothing and causes no notice.
  if (!writes_.empty() || cleared_) {
    board_->content = merge_clipboard(std::move(board_->content), cleared_, writes_);
    ++board_->pending;
  }
  writes_.clear();
  cleared_ = false;
  board_->holder = nullptr;
}

bool MemoryClipboard::has_mime(std::string_view mime) const {
  return std::any_of(board_->content.begin(), board_->content.end(),
                     [&](const ClipboardEntry& e) { return e.first == mime; });
}

std::vector<std::string> MemoryClipboard::mimes() const {
  std::vector<std::string> out;
  for (const ClipboardEntry& e : board_->content) out.push_back(e.first);
  return out;
}

std::optional<std::string> MemoryClipboard::mime_data(std::string_view mime) const {
  for (const ClipboardEntry& e : board_->content)
    if (e.first == mime) return e.second;
  return std::nullopt;
}

bool MemoryClipboard::set_mime_data(std::string_view mime, std::string bytes) {
  if (!locked() || mime.empty()) return false;
  // A second write of the same type within one hold replaces the first.
  for (ClipboardEntry& w : writes_)
    if (w.first == mime) {
      w.second = std::move(bytes);
      return true;
    }
  writes_.emplace_back(std::string(mime), std::move(bytes));
  return true;
}

bool MemoryClipboard::clear() {
  if (!locked()) return false;
  writes_.clear();
  cleared_ = true;
  return true;
}

bool valid_clipboard_image(const ClipboardImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
}

namespace {

void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t get_u32(const std::string& in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(in[at + static_cast<size_t>(i)])) << (8 * i);
  return v;
}

}  // namespace

bool MemoryClipboard::set_image(const ClipboardImage& image) {
  if (!valid_clipboard_image(image)) return false;
  if (board_->held_elsewhere || (board_->holder != nullptr && board_->holder != this)) return false;
  std::string bytes;
  bytes.reserve(8 + image.pixels.size() * 4);
  put_u32(bytes, static_cast<uint32_t>(image.width));
  put_u32(bytes, static_cast<uint32_t>(image.height));
  // The bytes are 8 plus 4 per pixel with each pixel's top byte dropped, so a 2x1 picture takes 16
  // bytes; the board content is replaced at once, outside writes_.
  for (uint32_t p : image.pixels) put_u32(bytes, p & 0xFFFFFFu);
  board_->content = {ClipboardEntry{std::string(kMimeImage), std::move(bytes)}};
  ++board_->pending;
  return true;
}

std::optional<ClipboardImage> MemoryClipboard::image() const {
  const auto bytes = mime_data(kMimeImage);
  if (!bytes || bytes->size() < 8) return std::nullopt;
  ClipboardImage im;
  im.width = static_cast<int32_t>(get_u32(*bytes, 0));
  im.height = static_cast<int32_t>(get_u32(*bytes, 4));
  // Rejects the entry unless width and height are positive and match the count of whole pixel
  // words after the header.
  if (im.width <= 0 || im.height <= 0 ||
      (bytes->size() - 8) / 4 != static_cast<size_t>(im.width) * static_cast<size_t>(im.height))
    return std::nullopt;
  im.pixels.resize((bytes->size() - 8) / 4);
  for (size_t i = 0; i < im.pixels.size(); ++i) im.pixels[i] = get_u32(*bytes, 8 + 4 * i);
  return im;
}

void MemoryClipboard::subscribe(ClipboardListener* listener) {
  // Null and duplicate listeners are ignored, so each hears each change once.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void MemoryClipboard::unsubscribe(ClipboardListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace px
