/*
 * Breaks a time down into local calendar fields through Windows's localtime_s.
 */
#include <ctime>

#include "platform/Clock.h"

namespace kv {

std::tm LocalCalendarTime(std::time_t t) {
  std::tm out{};
  localtime_s(&out, &t);
  return out;
}

}  // namespace kv
