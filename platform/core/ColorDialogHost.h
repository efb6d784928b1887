// The modal colour dialog, as the core sees it: a start colour, the dialog's
// sixteen custom colour boxes and whether the mixing part opens at once. The
// answer gives the chosen colour, or a cancel, and the boxes as the user left
// them. Colours are RGB values with red in the low byte. The GUI layer shows
// the dialog owned by the window the request names; tests script it.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "FileOpHost.h"

namespace px {

struct ColorDialogRequest {
  WindowHandle owner = 0;
  uint32_t color = 0;                    // the colour the dialog starts on
  std::array<uint32_t, 16> custom{};     // the custom colour boxes
  bool full_open = false;                // open with the mixing part shown
};

struct ColorDialogAnswer {
  bool chosen = false;                   // false: cancelled
  uint32_t color = 0;
  std::array<uint32_t, 16> custom{};     // the boxes as the dialog left them
};

class ColorDialogHost {
 public:
  virtual ~ColorDialogHost() = default;
  // Shows the dialog modally.
  virtual ColorDialogAnswer show(const ColorDialogRequest& request) = 0;
};

// Records every request and answers from a queue; an empty queue cancels.
// An answer without boxes hands the request's boxes back unchanged.
// `while_open`, when set, runs with each request before the answer is given,
// as things that happen while the dialog is on the screen (the owner losing
// activation, for one).
class ScriptedColorDialog final : public ColorDialogHost {
 public:
  struct Answer {
    bool chosen = false;
    uint32_t color = 0;
    std::optional<std::array<uint32_t, 16>> custom;
  };
  std::vector<ColorDialogRequest> shown;
  std::deque<Answer> answers;
  std::function<void(const ColorDialogRequest&)> while_open;

  void choose(uint32_t color) { answers.push_back({true, color, std::nullopt}); }
  void cancel() { answers.push_back({false, 0, std::nullopt}); }

  ColorDialogAnswer show(const ColorDialogRequest& request) override {
    shown.push_back(request);
    if (while_open) while_open(request);
    if (answers.empty()) return {false, 0, request.custom};
    const Answer a = answers.front();
    answers.pop_front();
    return {a.chosen, a.chosen ? a.color : 0u, a.custom ? *a.custom : request.custom};
  }
};

}  // namespace px
