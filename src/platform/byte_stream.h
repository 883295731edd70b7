#pragma once

#include <cstdio>
#include <string>

// Opens the file at `path` (UTF-8) as std::fopen does, on Windows by its
// wide name, not through the code page.
std::FILE* OpenFileUtf8(const std::string& path, const char* mode);

// Reads a file one byte at a time.
class ByteStream {
public:
  ByteStream() = default;
  ~ByteStream() { Close(); }
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  bool Open(const std::string& path);
  // True when no byte is left (or nothing is open).
  bool Eof();
  // The next byte 0..255; -1 at the end.
  int ReadByte();
  void Close();

private:
  std::FILE* file_ = nullptr;
  int peeked_ = -2;  // -2: nothing looked ahead yet
};
