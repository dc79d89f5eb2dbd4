#include "investments/history.h"

int32_t SelectedHistBuffer = 0;

void SelectHistBuffer(int32_t index) {
  if (index < 0) index = 0;
  if (index >= kHistoryBuffers) index = kHistoryBuffers - 1;
  SelectedHistBuffer = index;
}

// PLACEHOLDER of the next-year history (see the header).
void SaveHistBuffer() {}
