/*
 * Checks and joins typed file names, lists the data directory, and lays the list out in screen
 * columns.
 */
#include "shell/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "shell/error.h"

namespace radiobench {

namespace fs = std::filesystem;

bool ValidFileName(std::string_view typed) {
  if (typed.empty() || typed == "." || typed == "..") return false;
  return typed.find_first_of("\", /?;<>=+") == std::string_view::npos;
}

std::string JoinDataPath(std::string_view dataPath, std::string_view typed) {
  std::string name(dataPath);
  // A slash is added only when it is missing, so "data" and "data/" both give "data/name"; an
  // empty path leaves the name unchanged.
  if (!name.empty() && name.back() != '/') name += '/';
  return name + std::string(typed);
}

std::vector<std::string> ListDataFiles(std::string_view dataPath) {
  fs::path dir = dataPath.empty() ? fs::path(".") : fs::path(dataPath);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw TrapError(kPathNotFound, std::string(dataPath));
  std::vector<std::string> names;
  // The loop stops on the first iteration error, which is then thrown after it with the path as
  // detail.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    names.push_back(name);
  }
  if (ec) throw TrapError(ErrorCodeFromErrno(ec.value()), std::string(dataPath));
  std::sort(names.begin(), names.end());
  return names;
}

void LayOutFileList(Screen& screen, const std::vector<std::string>& files, int first, int last) {
  if (files.empty() || last < first) return;
  size_t longest = 0;
  for (const auto& f : files) longest = std::max(longest, f.size());
  // Cells are the longest name plus two, between 14 and a full row wide.
  int width = static_cast<int>(std::clamp<size_t>(longest + 2, 14, Screen::kCols));
  int columns = std::max(1, Screen::kCols / width);
  int rows = last - first + 1;
  size_t room = static_cast<size_t>(rows * columns);
  for (size_t i = 0; i < files.size() && i < room; ++i) {
    std::string text = files[i];
    // The last cell counts itself among the rest: 30 files in 24 cells show 23 names and "... 7
    // more".
    if (i + 1 == room && files.size() > room)
      text = "... " + std::to_string(files.size() - room + 1) + " more";
    // Overlong text is cut to width minus two and ends with a tilde, which leaves a blank before
    // the next cell.
    if (static_cast<int>(text.size()) > width - 1) text = text.substr(0, width - 2) + "~";
    int row = first + static_cast<int>(i) / columns;
    int col = 1 + (static_cast<int>(i) % columns) * width;
    screen.PutText(row, col, text);
  }
}

bool ParentDirectoryExists(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  // A bare file name has no parent and counts as existing.
  return parent.empty() || fs::is_directory(parent, ec);
}

}  // namespace radiobench
