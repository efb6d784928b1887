// The system clipboard as the core sees it. Formats are numbers: the standard
// ones that have a counterpart here (text 1, 7 and 13, image 2 and 8, file
// list 15) and private ones registered by name from 0xC001. What programs
// share is the MIME type of a format; a private format's is
// "application/x-" + its name lower-cased, each run of characters outside
// a-z and 0-9 made one "-".
//
// Access between running programs is serialised by `lock`: while a program
// holds it, no other can; the writes made while holding it are collected and
// published as one change at `unlock`, together with every format that was on
// the clipboard when it was taken (nothing is removed unless `clear` was
// called). Listeners hear every change, this program's own included, later,
// from the event loop, never inside the call that caused it.
//
// The Qt side is `px::ui::QtClipboard` (platform_ui); `MemoryClipboard` below
// serves tests and runs without a window system.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace px {

enum ClipboardFormat : uint32_t {
  kCfText = 1,
  kCfBitmap = 2,
  kCfOemText = 7,
  kCfDib = 8,
  kCfUnicodeText = 13,
  kCfHdrop = 15,
  kCfFirstPrivate = 0xC001,
};

// MIME types of the standard formats. Text is UTF-8; an image is offered
// whole under kMimeImage (the image calls of the service read and write it).
inline constexpr std::string_view kMimeText = "text/plain";
inline constexpr std::string_view kMimeUriList = "text/uri-list";
inline constexpr std::string_view kMimeImage = "application/x-qt-image";

// "application/x-" + the name lower-cased, runs of other characters one "-";
// empty for an empty name.
std::string clipboard_mime_type(std::string_view name);

// A picture for the clipboard: `width` x `height` words 0x00RRGGBB (the top
// byte is ignored), rows top to bottom.
struct ClipboardImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
  bool operator==(const ClipboardImage&) const = default;
};

class ClipboardListener {
 public:
  virtual ~ClipboardListener() = default;
  virtual void clipboard_changed() = 0;
};

// One (MIME type, bytes) entry of the clipboard's content, in offer order.
using ClipboardEntry = std::pair<std::string, std::string>;

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;

  // ---- Format table (per service object; the program makes one) ----------
  // The identifier of a private format: a new name gets the next one from
  // 0xC001, the same name the same one; an empty name gives 0.
  uint32_t register_format(std::string_view name);
  // The registered name of an identifier, empty when none.
  std::string registered_name(uint32_t id) const;
  // The MIME type of a format: the standard ones above, a registered one's
  // own; empty when the format has no counterpart (it is never available and
  // cannot be written).
  std::string mime_of(uint32_t id) const;

  // ---- Access ----------------------------------------------------------------
  // Takes the exclusive hold between programs; false when another holds it.
  virtual bool lock() = 0;
  // Publishes the collected writes as one change (nothing when there were
  // none) and releases the hold.
  virtual void unlock() = 0;
  virtual bool locked() const = 0;

  // What the clipboard offers now, as published (not this program's writes
  // collected since `lock`). Needs no hold.
  virtual bool has_mime(std::string_view mime) const = 0;
  virtual std::vector<std::string> mimes() const = 0;
  virtual std::optional<std::string> mime_data(std::string_view mime) const = 0;

  // Collects a write (published at `unlock`); false without the hold.
  virtual bool set_mime_data(std::string_view mime, std::string bytes) = 0;
  // The next publication offers only what is written after this; false
  // without the hold.
  virtual bool clear() = 0;

  // ---- Images -----------------------------------------------------------------
  // Replaces the whole clipboard with the picture at once (one change: every
  // other format is gone); needs no hold. False, with the clipboard as it
  // was, when the picture is empty or does not match its size, or the
  // clipboard cannot be had.
  virtual bool set_image(const ClipboardImage& image) {
    (void)image;
    return false;
  }
  // The picture on the clipboard, or nothing.
  virtual std::optional<ClipboardImage> image() const { return std::nullopt; }

  // Change notices: each listener hears each change once, queued. A listener
  // unsubscribes before it ends.
  virtual void subscribe(ClipboardListener* listener) = 0;
  virtual void unsubscribe(ClipboardListener* listener) = 0;

  // By format number, over the MIME calls.
  bool has_format(uint32_t id) const;
  std::optional<std::string> data(uint32_t id) const;
  bool set_data(uint32_t id, std::string bytes);
  // The formats on the clipboard that have a number here, in offer order
  // (one number per MIME type: text is 13, the image 8).
  std::vector<uint32_t> formats() const;

 private:
  std::map<std::string, uint32_t, std::less<>> ids_;
  std::vector<std::string> names_;  // index: id - kCfFirstPrivate
};

// The clipboard of a test or of a run without a window system: one `Board`
// is the shared clipboard, each `MemoryClipboard` over it one program. Change
// notices wait in the board until `deliver` (the event loop's turn).
class MemoryClipboard final : public ClipboardService {
 public:
  struct Board {
    std::vector<ClipboardEntry> content;
    const MemoryClipboard* holder = nullptr;
    bool held_elsewhere = false;  // another program holds the lock
    std::vector<MemoryClipboard*> programs;
    int pending = 0;              // changes not yet delivered
    int locks_taken = 0;          // successful lock() calls, for tests

    // Another program replaces the whole content (one change).
    void replace(std::vector<ClipboardEntry> c);
    // Runs the event loop's turn: every pending change to every listener.
    // Returns the number of changes delivered.
    int deliver();
  };

  explicit MemoryClipboard(std::shared_ptr<Board> board);
  ~MemoryClipboard() override;
  MemoryClipboard(const MemoryClipboard&) = delete;
  MemoryClipboard& operator=(const MemoryClipboard&) = delete;

  bool lock() override;
  void unlock() override;
  bool locked() const override { return board_->holder == this; }
  bool has_mime(std::string_view mime) const override;
  std::vector<std::string> mimes() const override;
  std::optional<std::string> mime_data(std::string_view mime) const override;
  bool set_mime_data(std::string_view mime, std::string bytes) override;
  bool clear() override;
  // The picture is kept under kMimeImage as width, height and the pixel
  // words, little-endian 32-bit each. Refused while another program holds
  // the lock.
  bool set_image(const ClipboardImage& image) override;
  std::optional<ClipboardImage> image() const override;
  void subscribe(ClipboardListener* listener) override;
  void unsubscribe(ClipboardListener* listener) override;

  Board& board() { return *board_; }

 private:
  std::shared_ptr<Board> board_;
  std::vector<ClipboardEntry> writes_;
  bool cleared_ = false;
  std::vector<ClipboardListener*> listeners_;
};

// True when the picture is not empty and holds width x height pixels.
bool valid_clipboard_image(const ClipboardImage& image);

// The content after a publication: `offered` (unless cleared) with `writes`
// replacing entries of the same MIME type in place and the others appended.
std::vector<ClipboardEntry> merge_clipboard(std::vector<ClipboardEntry> offered, bool cleared,
                                            const std::vector<ClipboardEntry>& writes);

}  // namespace px
