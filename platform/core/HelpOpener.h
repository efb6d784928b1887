// Opening a document or an address with the desktop's default handler (a help
// file, a web address), as the editor sees it. The GUI layer asks the desktop;
// tests record what was asked.
#pragma once
#include <string>
#include <vector>

namespace px {

class HelpOpener {
 public:
  virtual ~HelpOpener() = default;
  // Opens `target` (a file path or a URL, UTF-8); false when the desktop has
  // no handler for it or could not start one.
  virtual bool open(const std::string& target) = 0;
};

// Records every request and answers `result`.
class RecordingHelpOpener final : public HelpOpener {
 public:
  std::vector<std::string> opened;
  bool result = true;
  bool open(const std::string& target) override {
    opened.push_back(target);
    return result;
  }
};

}  // namespace px
