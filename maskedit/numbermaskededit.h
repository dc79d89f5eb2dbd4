// The number masked edit, for decimal numbers and amounts of money: nine
// integer digits in groups of three with thousands separators, a decimal
// point and two decimal places, filled from the right like a calculator.
// Only places that hold something are shown; the digits stay aligned on the
// point when text is typed, deleted, pasted or set.  Caret position p is
// place (first shown place + p).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "maskedit/maskededit.h"

class ZkNumberMaskedEdit : public ZkMaskedEdit {
 public:
  explicit ZkNumberMaskedEdit(const char* mask = "");
  ZkNumberMaskedEdit(const ZkNumberMaskedEdit& other);
  ~ZkNumberMaskedEdit() override;

  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classZkNumberMaskedEdit;
  static LocaleSeparators s_localeSeparators;

  std::string GetMask() override;
  bool SetMask(const std::string& mask) override;
  std::string ShowMask() override;
  int SetText(const std::string& text) override;
  std::string GetInputData(const char* text, bool raw) override;
  std::string GetInputData(bool raw) override;
  void EmptyData(int keepMask) override;
  int IsInputEmpty() override;
  void DeleteContents() override;
  int SetInputData(const char* data, int keep, int raw) override;
  int IsInputData(int pos) override;
  int DeleteRange(int from, int to) override;
  int InsertAt(int pos, char c) override;
  int SetAt(int pos, char c) override;
  int GetNextInputLocation(int pos) override;
  int GetPreviousInputLocation(int pos) override;
  int GetEmptyInputLocation(int pos) override;
  void UpdateInsertionPointForward(int pos) override;
  void UpdateInsertionPointBackward(int pos) override;
  LRESULT OnCut(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCopy(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPaste(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnClear(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  char GetPromptSymbol() const { return m_prompt; }
  void SetPromptSymbol(char c);
  int GetMaxIntPos() const { return m_maxIntPos; }
  int GetMaxDecimalPos() const { return m_maxDecimalPos; }
  char GetDecimalSeparator() const { return m_decimalSeparator; }
  char GetThousandsSeparator() const { return m_thousandsSeparator; }
  int GetFirstShownPlace() const { return m_firstShown; }
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT c, UINT repeat, UINT flags);
  void OnLButtonDblClk(UINT flags, CPoint point);

 protected:
  const MessageMap* GetMessageMap() const override;
  static const MessageMap messageMap;

 private:
  int PlaceCount() const { return static_cast<int>(m_places.size()); }
  bool IsNumberPlace(int64_t k) const;
  bool IsPoint(int64_t k) const;
  bool IsSeparator(int64_t k) const;
  // The character a place gives to gathered data: its own, '.' for an
  // entered point, nothing for an empty place.
  void Gather(int64_t k, std::string& out) const;
  // The first shown place of an empty number: the last integer place.
  int EmptyFirstShown() const;
  // The number places that lie left of the point.
  size_t IntegerPlaces() const;
  // After a deletion: the caret to what was place e.
  void CaretToPlace(int64_t e);

  MaskPos m_numberKind;
  std::vector<std::unique_ptr<MaskPos>> m_places;
  char m_prompt = ' ';
  int32_t m_maxIntPos = 11;
  int32_t m_maxDecimalPos = 2;
  int32_t m_firstShown = -1;
  int32_t m_decimalIndex = 0;
  char m_decimalSeparator;
  char m_thousandsSeparator;
  // The last SetInputData refused a number with more integer characters
  // than there are integer places, and left the number as it was.
  bool m_tooLarge = false;
};
