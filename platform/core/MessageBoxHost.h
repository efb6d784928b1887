// The modal message box, as the core sees it: a prompt, a style (icon plus
// buttons, the classic style numbers: 16 stop/Ok, 48 exclamation/Ok,
// 64 information/Ok, 35 question/Yes-No-Cancel, 36 question/Yes-No,
// 68 information/Yes-No), a title and up to three button captions in the
// user-interface language. The GUI layer shows it; tests script the answers.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace px {

enum MessageBoxResult : int32_t {
  kResultOk = 1,
  kResultCancel = 2,
  kResultYes = 6,
  kResultNo = 7,
};

struct MessageBoxRequest {
  std::u16string prompt;
  int32_t style = 0;
  std::u16string title;                    // empty: the application's own title
  std::array<std::u16string, 3> captions;  // empty: the button keeps its own caption
};

class MessageBoxHost {
 public:
  virtual ~MessageBoxHost() = default;
  // Shows the box modally and returns the button pressed (MessageBoxResult).
  virtual int32_t show(const MessageBoxRequest& request) = 0;
};

// Records every request and answers from a queue; an empty queue answers the
// first button of the style (Yes for Yes/No styles, otherwise Ok).
class ScriptedMessageBox final : public MessageBoxHost {
 public:
  std::vector<MessageBoxRequest> shown;
  std::deque<int32_t> answers;

  int32_t show(const MessageBoxRequest& request) override {
    shown.push_back(request);
    if (!answers.empty()) {
      const int32_t a = answers.front();
      answers.pop_front();
      return a;
    }
    return (request.style & 4) || (request.style & 3) == 3 ? kResultYes : kResultOk;
  }
};

// Shows nothing: answers No where the style offers it, otherwise Ok. For runs
// that must never wait on a box (the hidden thumbnail run) and as the default
// of an application object that was given no box.
class SilentMessageBox final : public MessageBoxHost {
 public:
  int32_t show(const MessageBoxRequest& request) override {
    return (request.style & 4) || (request.style & 3) == 3 ? kResultNo : kResultOk;
  }
};

}  // namespace px
