#include "platform/byte_stream.h"

#include "platform/utf8_path.h"

bool ByteStream::Open(const std::string& path) {
  Close();
#ifdef _WIN32
  file_ = _wfopen(PathFromUtf8(path).c_str(), L"rb");  // UTF-8, not the code page
#else
  file_ = std::fopen(path.c_str(), "rb");
#endif
  return file_ != nullptr;
}

bool ByteStream::Eof() {
  if (!file_) return true;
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
