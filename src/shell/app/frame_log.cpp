#include "shell/app/frame_log.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/byte_stream.h"
#include "platform/process.h"

namespace {
void ReportFailure(const std::string& path, int error) {
  std::fprintf(stderr, "vendral: cannot write the frame log %s: %s\n", path.c_str(),
               std::strerror(error));
}
}  // namespace

FrameLog::FrameLog(const std::string& path) : path_(path) {
  if (path_.empty()) return;
  file_ = OpenFileUtf8(path_, "wb");
  if (!file_) ReportFailure(path_, errno);
}

// The lines are buffered, so a full disk may show only when the file closes.
FrameLog::~FrameLog() {
  if (file_ && std::fclose(file_) != 0) ReportFailure(path_, errno);
}

std::string FrameLog::PathFromEnvironment() {
  return EnvironmentVariable("VENDRAL_FRAME_LOG").value_or("");
}

// After a failed write the log stops: the rest of the session is not
// recorded, and the player is told once.
void FrameLog::Frame(bool shown) {
  if (!file_) return;
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  if (std::fprintf(file_, "%lld %s\n", static_cast<long long>(now.count()),
                   shown ? "shown" : "still") < 0) {
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    ReportFailure(path_, error);
  }
}
