#pragma once

#include <string>
#include <system_error>

// The system's own wording of the faults the tests provoke, as the messages quote it.
#ifdef _WIN32
// ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND: Windows tells a missing file from a
// missing folder.
inline std::string MissingFileReason() {
  return std::error_code(2, std::system_category()).message();
}
inline std::string MissingFolderReason() {
  return std::error_code(3, std::system_category()).message();
}
#else
inline std::string MissingFileReason() {
  return std::make_error_code(std::errc::no_such_file_or_directory).message();
}
inline std::string MissingFolderReason() { return MissingFileReason(); }
#endif
inline std::string IsADirectoryReason() {
  return std::make_error_code(std::errc::is_a_directory).message();
}
