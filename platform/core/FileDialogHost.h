// The modal file and folder choosers, as the core sees them. A file request
// gives the title, the start folder, a proposed name, the filter pairs
// (description, pattern; a pattern may hold several wildcards joined by ";"),
// whether the file must exist, whether several files may be chosen and the
// suffix added to a name typed without one; the answer is the chosen paths, or
// a cancel. A folder request gives the start folder and the title; the answer
// is a local folder, or a cancel. The GUI layer shows the dialogs owned by the
// window the request names; tests script them.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "FileOpHost.h"

namespace px {

struct FileFilter {
  std::u16string description;
  std::u16string pattern;
  bool operator==(const FileFilter&) const = default;
};

struct FileDialogRequest {
  WindowHandle owner = 0;
  std::u16string title;         // empty: the dialog's own title
  std::u16string start_folder;  // empty: the dialog's own choice
  std::u16string proposed_name;
  std::vector<FileFilter> filters;
  bool must_exist = false;
  bool several = false;
  std::u16string default_suffix;
};

struct FileDialogAnswer {
  bool chosen = false;  // false: cancelled
  std::vector<std::u16string> paths;
};

struct FolderDialogRequest {
  WindowHandle owner = 0;
  std::u16string start_folder;
  std::u16string title;
};

struct FolderDialogAnswer {
  bool chosen = false;  // false: cancelled
  std::u16string path;
};

class FileDialogHost {
 public:
  virtual ~FileDialogHost() = default;
  virtual FileDialogAnswer chooseFile(const FileDialogRequest& request) = 0;
  virtual FolderDialogAnswer chooseFolder(const FolderDialogRequest& request) = 0;
};

// "description|pattern|description|pattern..." as pairs, in order; a last
// description without its pattern is dropped. Empty parts are kept.
inline std::vector<FileFilter> SplitFileFilter(std::u16string_view filter) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (start <= filter.size()) {
    const size_t bar = filter.find(u'|', start);
    parts.emplace_back(filter.substr(start, bar == std::u16string_view::npos ? std::u16string_view::npos : bar - start));
    if (bar == std::u16string_view::npos) break;
    start = bar + 1;
  }
  std::vector<FileFilter> pairs;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.push_back({parts[i], parts[i + 1]});
  return pairs;
}

// Records every request and answers from queues; an empty queue cancels.
class ScriptedFileDialog final : public FileDialogHost {
 public:
  std::vector<FileDialogRequest> files;
  std::vector<FolderDialogRequest> folders;
  std::deque<FileDialogAnswer> fileAnswers;
  std::deque<FolderDialogAnswer> folderAnswers;

  FileDialogAnswer chooseFile(const FileDialogRequest& request) override {
    files.push_back(request);
    if (fileAnswers.empty()) return {};
    FileDialogAnswer a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
  }
  FolderDialogAnswer chooseFolder(const FolderDialogRequest& request) override {
    folders.push_back(request);
    if (folderAnswers.empty()) return {};
    FolderDialogAnswer a = folderAnswers.front();
    folderAnswers.pop_front();
    return a;
  }
};

}  // namespace px
