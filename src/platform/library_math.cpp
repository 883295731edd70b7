/*
 * Answers at compile time: true exactly when built against glibc.
 */
#include "platform/library_math.h"

#include <cmath>

bool HasRecordingsLibraryMath() {
#if defined(__GLIBC__)
  return true;
#else
  return false;
#endif
}
