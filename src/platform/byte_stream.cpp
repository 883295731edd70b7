/*
 * Reads a file byte by byte with one byte of look-ahead: Eof fetches the next byte into peeked_
 * and ReadByte hands it out, so testing for the end loses nothing.
 */
#include "platform/byte_stream.h"

#include "platform/utf8_path.h"

std::FILE* OpenFileUtf8(const std::string& path, const char* mode) {
#ifdef _WIN32
  const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(PathFromUtf8(path).c_str(), wide_mode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

bool ByteStream::Open(const std::string& path) {
  Close();
  file_ = OpenFileUtf8(path, "rb");
  return file_ != nullptr;
}

bool ByteStream::Eof() {
  if (!file_) return true;
  // EOF stays in peeked_, so later calls do not read again.
  if (peeked_ == -2) peeked_ = std::fgetc(file_);
  return peeked_ == EOF;
}

int ByteStream::ReadByte() {
  if (Eof()) return -1;
  int b = peeked_;
  peeked_ = -2;
  return b;
}

void ByteStream::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  peeked_ = -2;
}
