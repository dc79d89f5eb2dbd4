/*
 * Keeps solid brushes and device contexts as plain records. Creating a brush enters its handle and
 * colour in one shared table and deleting it takes the entry out, so the table answers which
 * brushes are live. A device context's handle points back to its CDC, which lets a message carry
 * it as a number.
 */
#include "platform/ui/gdi.h"

#include <map>

struct HBRUSH__ {
  COLORREF color;
};
struct HDC__ {
  CDC* dc;
};

namespace {
std::map<HBRUSH, COLORREF>& Brushes() {
  static std::map<HBRUSH, COLORREF> brushes;
  return brushes;
}
}  // namespace

CBrush::~CBrush() { DeleteObject(); }

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  if (m_hObject) return FALSE;
  m_hObject = new HBRUSH__{color};
  // DeleteObject must erase this entry before freeing the handle.
  Brushes()[m_hObject] = color;
  return TRUE;
}

BOOL CBrush::DeleteObject() {
  if (!m_hObject) return FALSE;
  Brushes().erase(m_hObject);
  delete m_hObject;
  m_hObject = nullptr;
  return TRUE;
}

CDC::CDC() : m_hDC(new HDC__{this}) {}
CDC::~CDC() { delete m_hDC; }

CDC* CDC::FromHandle(HDC dc) { return dc ? dc->dc : nullptr; }

COLORREF CDC::SetTextColor(COLORREF color) {
  const COLORREF old = m_text;
  m_text = color;
  m_textSet = true;
  return old;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  const COLORREF old = m_back;
  m_back = color;
  m_backSet = true;
  return old;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) { m_fills.push_back({rect ? *rect : RECT{}, color}); }

namespace zkui {

int LiveBrushCount() { return static_cast<int>(Brushes().size()); }

bool BrushColor(HBRUSH brush, COLORREF* color) {
  // Looks the handle up without dereferencing it, so a deleted brush can be asked about.
  auto it = Brushes().find(brush);
  if (it == Brushes().end()) return false;
  if (color) *color = it->second;
  return true;
}

}  // namespace zkui
