/*
 * Turns an error number, kNotRegularFile included, into readable text.
 */
#include "base/file_system.h"

#include <cstring>

namespace shootout {

std::string error_reason(int error) {
  if (error == kNotRegularFile) return "not a regular file";
  return std::strerror(error);
}

}  // namespace shootout
