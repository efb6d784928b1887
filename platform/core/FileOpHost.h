// The windows a file operation shows, as the core sees them: a confirmation
// with four answers (before a file is replaced or a folder is created) and a
// progress window with a Cancel button. The core composes every text in the
// user-interface language and hands it in the request; the GUI layer shows
// the windows owned by the window the request names; tests script them.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace px {

// An opaque handle of the window that owns a dialog; 0 for none. The GUI
// layer makes it from a widget and finds the widget again from it.
using WindowHandle = std::uintptr_t;

enum class ConfirmAnswer : int32_t { Yes, YesToAll, No, Cancel };

struct ConfirmRequest {
  std::u16string prompt;
  std::u16string title;
  std::array<std::u16string, 4> captions;  // Yes, Yes to all, No, Cancel
  WindowHandle owner = 0;
};

class ConfirmHost {
 public:
  virtual ~ConfirmHost() = default;
  // Shows the question modally; closing the window answers Cancel.
  virtual ConfirmAnswer ask(const ConfirmRequest& request) = 0;
};

struct ProgressRequest {
  std::u16string title;
  std::u16string cancel_caption;
  int32_t total = 0;        // the number of steps
  bool file_names = true;   // false: the window shows the title only, never a file name
  WindowHandle owner = 0;
};

class ProgressHost {
 public:
  virtual ~ProgressHost() = default;
  virtual void start(const ProgressRequest& request) = 0;
  // The file being worked on (only when the request asked for file names).
  virtual void file(std::u16string_view name) = 0;
  // `done` of the request's total steps are finished.
  virtual void step(int32_t done) = 0;
  // True once the user asked to stop.
  virtual bool cancelled() = 0;
  // The operation is over; the window goes away.
  virtual void finish() = 0;
};

// Records every question and answers from a queue; an empty queue answers Yes.
class ScriptedConfirm final : public ConfirmHost {
 public:
  std::vector<ConfirmRequest> asked;
  std::deque<ConfirmAnswer> answers;

  ConfirmAnswer ask(const ConfirmRequest& request) override {
    asked.push_back(request);
    if (answers.empty()) return ConfirmAnswer::Yes;
    const ConfirmAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Records what the operation reported; reports Cancel once `cancel_after`
// steps are done (never when negative).
class ScriptedProgress final : public ProgressHost {
 public:
  std::vector<ProgressRequest> started;
  std::vector<std::u16string> files;
  std::vector<int32_t> steps;
  int32_t finished = 0;
  int32_t cancel_after = -1;

  void start(const ProgressRequest& request) override { started.push_back(request); }
  void file(std::u16string_view name) override { files.emplace_back(name); }
  void step(int32_t done) override { steps.push_back(done); }
  bool cancelled() override {
    const int32_t done = steps.empty() ? 0 : steps.back();
    return cancel_after >= 0 && done >= cancel_after;
  }
  void finish() override { ++finished; }
};

}  // namespace px
