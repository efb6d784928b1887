// Opens a file or an address with the desktop's default handler.
#pragma once
#include "HelpOpener.h"

namespace px {

class QtHelpOpener final : public HelpOpener {
 public:
  bool open(const std::string& target) override;
};

}  // namespace px
