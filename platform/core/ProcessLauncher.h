// Starting another program that outlives the editor, as the editor sees it:
// start a program detached and get its process id (0 when it could not be
// started), and ask whether a process id still runs. The GUI layer starts
// real processes; tests script the ids.
#pragma once
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace px {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `program` (a path, no arguments) detached from the editor; its
  // process id, or 0 when it did not start.
  virtual int64_t start_detached(const std::string& program) = 0;
  // True while the process of that id runs (an id of 0 never runs).
  virtual bool running(int64_t pid) const = 0;
};

// Records every start and answers from a queue of ids (an empty queue gives
// 1000, 1001, ...); an id started runs until `end` is called for it.
class ScriptedProcessLauncher final : public ProcessLauncher {
 public:
  std::vector<std::string> started;
  std::deque<int64_t> ids;
  std::set<int64_t> alive;

  int64_t start_detached(const std::string& program) override {
    started.push_back(program);
    int64_t id = next_++;
    if (!ids.empty()) {
      id = ids.front();
      ids.pop_front();
    }
    if (id != 0) alive.insert(id);
    return id;
  }
  bool running(int64_t pid) const override { return pid != 0 && alive.count(pid) != 0; }
  void end(int64_t pid) { alive.erase(pid); }

 private:
  int64_t next_ = 1000;
};

}  // namespace px
