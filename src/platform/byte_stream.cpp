/*
 * Reads a file byte by byte with one byte of lookahead: Eof fetches the byte, ReadByte hands it
 * out and empties the slot.
 */
#include "platform/byte_stream.h"

bool ByteStream::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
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
