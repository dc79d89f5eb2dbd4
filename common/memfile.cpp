/*
 * Keeps a file's bytes in one heap block that Open makes, Write enlarges, Read copies from and
 * Close frees. Reads and writes share one position, so a read moves where the next kAtPosition
 * write lands. Size marks how far data reaches and bounds reads; capacity only decides when to
 * grow.
 */
#include "common/memfile.h"

#include <cstdlib>
#include <cstring>

#include "common/eventlog.h"

namespace {

constexpr uint32_t kDefaultStep = 8192;
// Read and Write report their byte counts as int32: the file never passes this.
constexpr uint32_t kMaxFileSize = 0x7FFFFFFF;

uint32_t g_blockLimit = 0;

bool BlockAllowed(uint32_t size) { return g_blockLimit == 0 || size <= g_blockLimit; }

}  // namespace

void SetMemFileLimitForTesting(uint32_t limit) { g_blockLimit = limit; }

cMemFile::cMemFile()
    : data_(nullptr), step_(kDefaultStep), capacity_(0), position_(0), size_(0), open_(0) {}

cMemFile::~cMemFile() { Close(); }

uint32_t cMemFile::Open(uint32_t size) {
  // Set before the open test, so a second Open changes only later growth; a step of 0 then grows
  // to exactly each write's end.
  step_ = size;
  if (open_) return capacity_;
  void* block = (size > 0 && size <= kMaxFileSize && BlockAllowed(size)) ? std::calloc(1, size) : nullptr;
  if (!block) {
    EventLog("Could not open cMemFile");
    return 0;
  }
  data_ = static_cast<uint8_t*>(block);
  capacity_ = size;
  position_ = 0;
  size_ = 0;
  open_ = 1;
  return capacity_;
}

int32_t cMemFile::Close() {
  std::free(data_);
  data_ = nullptr;
  capacity_ = 0;
  position_ = 0;
  size_ = 0;
  open_ = 0;
  return 0;
}

bool cMemFile::ResolveOffset(int32_t offset, uint32_t* start) const {
  if (offset == kAtEnd)
    *start = size_;
  else if (offset == kAtPosition)
    *start = position_;
  else if (offset >= 0)
    *start = static_cast<uint32_t>(offset);
  else
    return false;
  return true;
}

int32_t cMemFile::Read(void* buffer, int32_t offset, uint32_t count, uint32_t bufferSize) {
  if (!open_) {
    EventLog("Read from cmemFile not yet open");
    return -1;
  }
  uint32_t start;
  if (!ResolveOffset(offset, &start)) return -1;
  uint32_t n = count < bufferSize ? count : bufferSize;
  // Must precede the subtraction below, which would wrap for a start past the size.
  if (start >= size_) return 0;
  if (n > size_ - start) n = size_ - start;
  if (n == 0) return 0;
  if (!buffer) return -1;
  std::memcpy(buffer, data_ + start, n);
  position_ = start + n;
  return static_cast<int32_t>(n);
}

int32_t cMemFile::Write(const void* data, int32_t offset, uint32_t count) {
  if (!open_) {
    Open(kDefaultStep);
    if (!open_) return -1;
  }
  uint32_t start;
  if (!ResolveOffset(offset, &start)) return -1;
  if (count > 0 && !data) return -1;
  // Summed in 64 bits so that a large count cannot wrap past the limit test.
  uint64_t end = static_cast<uint64_t>(start) + count;
  if (end > kMaxFileSize) return -1;

  if (end > capacity_) {
    // Grow by one step, or to the end of this write when one step is not
    // enough.  A block that cannot be had leaves the old one as it was.
    uint64_t grown = static_cast<uint64_t>(capacity_) + step_;
    // With capacity and step both 8192, a write ending at 20000 passes 16384, so the block becomes
    // 20000.
    if (grown < end) grown = end;
    if (grown > kMaxFileSize) grown = end;
    uint32_t newCapacity = static_cast<uint32_t>(grown);
    void* block = BlockAllowed(newCapacity) ? std::realloc(data_, newCapacity) : nullptr;
    if (!block) {
      EventLog("Could not realloc in cMemFile");
      return -1;
    }
    data_ = static_cast<uint8_t*>(block);
    // realloc leaves the added bytes undefined; zeroing them makes a gap skipped by a write beyond
    // the size read as zeros.
    std::memset(data_ + capacity_, 0, newCapacity - capacity_);
    capacity_ = newCapacity;
  }
  if (count > 0) std::memcpy(data_ + start, data, count);
  position_ = static_cast<uint32_t>(end);
  // Rewriting earlier bytes never shortens the file, while a zero-byte write at a far offset still
  // extends it.
  if (position_ > size_) size_ = position_;
  return static_cast<int32_t>(count);
}
