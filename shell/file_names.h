// File names as the technician types them, and the data directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/screen.h"

namespace radiobench {

// A typed name may not hold a character that a file name on the bench's
// disks never had (double quote , blank / ? ; < > = +), nor be "." or "..".
bool ValidFileName(std::string_view typed);

// The data path in front of a typed name, joined with one "/".
std::string JoinDataPath(std::string_view dataPath, std::string_view typed);

// The regular files of the data directory (the current one when the path is
// empty), sorted, without hidden files. A missing directory fails with
// "path not found".
std::vector<std::string> ListDataFiles(std::string_view dataPath);

// Writes the names in columns on rows `first` to `last`; what does not fit
// is counted on the last cell.
void LayOutFileList(Screen& screen, const std::vector<std::string>& files, int first, int last);

bool ParentDirectoryExists(const std::string& path);

}  // namespace radiobench
