#pragma once

#include <cstdio>
#include <string>

// A record of the frames, for measuring the game in a real window
// (bench/window_bench.sh). When the environment variable VENDRAL_FRAME_LOG
// names a file, the main loop writes one line per frame into it: the wall
// clock in microseconds since 1970, then "shown" for a frame that presented
// a new picture or "still" for one that left the still screen on show.
// Without the variable nothing is recorded.
class FrameLog {
public:
  // Starts a fresh log in the file at `path`; an empty path records nothing.
  // A file that cannot be written is reported on stderr, naming the path, and
  // the game plays on without the log.
  explicit FrameLog(const std::string& path);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // The path VENDRAL_FRAME_LOG names, or "" when it is not set.
  static std::string PathFromEnvironment();

  bool On() const { return file_ != nullptr; }
  // Records a frame at the present moment.
  void Frame(bool shown);

private:
  std::string path_;
  std::FILE* file_ = nullptr;
};
