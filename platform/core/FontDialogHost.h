// The modal font dialog, as the core sees it: the font it starts on (face,
// character height and point size in tenths, weight, styles, character set)
// and a text colour; the answer gives the chosen font, or a cancel. The GUI
// layer shows the dialog owned by the window the request names; tests script it.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "FileOpHost.h"

namespace px {

struct FontDialogRequest {
  WindowHandle owner = 0;
  std::u16string face;
  int32_t height = 0;        // the character height in pixels, negative
  int32_t point_tenths = 0;  // the size in tenths of a point
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int32_t charset = 0;
  uint32_t color = 0;        // RGB, red in the low byte
};

struct FontDialogAnswer {
  bool chosen = false;  // false: cancelled
  std::u16string face;
  int32_t point_tenths = 0;
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int32_t charset = 0;
};

class FontDialogHost {
 public:
  virtual ~FontDialogHost() = default;
  virtual FontDialogAnswer show(const FontDialogRequest& request) = 0;
};

// Records every request and answers from a queue; an empty queue cancels.
class ScriptedFontDialog final : public FontDialogHost {
 public:
  std::vector<FontDialogRequest> shown;
  std::deque<FontDialogAnswer> answers;

  // An OK that hands the request's font back unchanged.
  static FontDialogAnswer Unchanged(const FontDialogRequest& r) {
    return {true, r.face, r.point_tenths, r.weight, r.italic, r.underline, r.strikeout, r.charset};
  }

  FontDialogAnswer show(const FontDialogRequest& request) override {
    shown.push_back(request);
    if (answers.empty()) return {};
    FontDialogAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace px
