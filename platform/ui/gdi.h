// Drawing objects as values: a solid brush is a handle that remembers its
// colour, and a device context records the colours set on it and the
// rectangles filled through it instead of drawing.
#pragma once

#include <vector>

#include "platform/ui/wintypes.h"

class CBrush {
 public:
  CBrush() = default;
  ~CBrush();
  CBrush(const CBrush&) = delete;
  CBrush& operator=(const CBrush&) = delete;

  BOOL CreateSolidBrush(COLORREF color);
  BOOL DeleteObject();
  HBRUSH GetSafeHandle() const { return m_hObject; }
  operator HBRUSH() const { return m_hObject; }

 private:
  HBRUSH m_hObject = nullptr;
};

class CDC {
 public:
  struct Fill {
    RECT rect;
    COLORREF color;
  };

  CDC();
  ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC dc);

  // Each returns the previous colour.
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  void FillSolidRect(const RECT* rect, COLORREF color);

  // What was done: the colours last set (and whether any was) and every fill.
  COLORREF TextColor() const { return m_text; }
  COLORREF BkColor() const { return m_back; }
  bool TextColorSet() const { return m_textSet; }
  bool BkColorSet() const { return m_backSet; }
  const std::vector<Fill>& Fills() const { return m_fills; }

 private:
  HDC m_hDC;
  COLORREF m_text = RGB(0, 0, 0);
  COLORREF m_back = RGB(255, 255, 255);
  bool m_textSet = false;
  bool m_backSet = false;
  std::vector<Fill> m_fills;
};

// System colours of the stand-in: the window background of an enabled edit
// control, and that of a disabled or read-only one.
constexpr COLORREF kSysWindowColor = RGB(255, 255, 255);
constexpr COLORREF kSysFaceColor = RGB(240, 240, 240);

namespace zkui {

// Brushes made and not yet deleted.
int LiveBrushCount();
// The colour of a live brush; false for no brush or a deleted one.
bool BrushColor(HBRUSH brush, COLORREF* color);

}  // namespace zkui
