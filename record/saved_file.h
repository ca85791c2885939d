// Writing a file the user chose: the new file goes beside it under a passing name and takes the
// chosen name once it is whole, so that a failed write leaves a file of that name as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace velquor::record {

// The path of a UTF-8 path text.
std::filesystem::path utf8_path(std::string_view utf8);

// Writes `bytes` as the file at `path` (UTF-8). Throws Error (Fault::file_not_written) saying
// why when it cannot.
void save_file(const std::string& path, std::string_view bytes);

// The same for a writer that writes the file itself at the path it is given (UTF-8): a path in
// the folder of `path` whose file name is ASCII alone.
void save_file_by(const std::string& path, const std::function<void(const std::string&)>& write);

}  // namespace velquor::record
