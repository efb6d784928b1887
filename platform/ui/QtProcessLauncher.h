// Starts programs detached with QProcess, so that they outlive the editor, and
// tells whether a process id still runs. The id is the system's: once a
// process has ended its id may be given to another process, which then reads
// as running (no portable way tells the two apart).
#pragma once
#include "ProcessLauncher.h"

namespace px {

class QtProcessLauncher final : public ProcessLauncher {
 public:
  int64_t start_detached(const std::string& program) override;
  bool running(int64_t pid) const override;
};

}  // namespace px
