// A growable block of bytes addressed like a file: records are written at the
// current position, at the end or at an offset, and read back, without any
// disk file.  The next-year history buffers, the line-source lists and the
// value lists live in memory files.
#pragma once

#include <cstdint>

class cMemFile {
 public:
  // Offsets of Read and Write besides plain offsets from the start.
  static constexpr int32_t kAtEnd = -1;       // the size (bytes written)
  static constexpr int32_t kAtPosition = -2;  // the current position

  cMemFile();
  ~cMemFile();
  cMemFile(const cMemFile&) = delete;
  cMemFile& operator=(const cMemFile&) = delete;

  // The growth step becomes size; when not open, a zero-filled block of size
  // bytes is made.  Returns the capacity (0 when the block cannot be made).
  uint32_t Open(uint32_t size);

  // Copies up to min(count, bufferSize) bytes from offset, never past the
  // bytes written.  Returns the number read, or -1 (not open, bad offset).
  int32_t Read(void* buffer, int32_t offset, uint32_t count, uint32_t bufferSize);

  // Writes count bytes at offset, growing the block as needed (an unopened
  // file is opened with 8192 bytes).  Returns count, or -1; a refused write
  // leaves what the file held untouched.
  int32_t Write(const void* data, int32_t offset, uint32_t count);

  // Frees the block; returns 0.
  int32_t Close();

  uint32_t Capacity() const { return capacity_; }
  uint32_t Position() const { return position_; }
  uint32_t Size() const { return size_; }
  bool IsOpen() const { return open_ != 0; }

 private:
  // The offset from the start that offset stands for; false for a negative
  // offset other than kAtEnd and kAtPosition.
  bool ResolveOffset(int32_t offset, uint32_t* start) const;

  uint8_t* data_;
  uint32_t step_;      // bytes added when a write does not fit
  uint32_t capacity_;  // size of the block
  uint32_t position_;
  uint32_t size_;      // highest end of any write
  uint8_t open_;       // the block exists
};

// For tests: memory-file blocks larger than limit cannot be had (0 lifts the
// limit).
void SetMemFileLimitForTesting(uint32_t limit);
