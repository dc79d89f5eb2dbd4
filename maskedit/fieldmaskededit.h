// The field masked edit: one character class for the whole field.  Every
// character of its text must be of that class (digits only, letters turned
// to upper case, any printable character...), and the text may have any
// length up to the edit control's text limit, which plays the part of the
// end of the mask.  No literal places, no prompt symbol.
#pragma once

#include <string>

#include "maskedit/maskededit.h"

class ZkFieldMaskedEdit : public ZkMaskedEdit {
 public:
  explicit ZkFieldMaskedEdit(const std::string& mask = "");
  ZkFieldMaskedEdit(const ZkFieldMaskedEdit& other);
  ~ZkFieldMaskedEdit() override;

  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classZkFieldMaskedEdit;
  static LocaleSeparators s_localeSeparators;

  std::string GetMask() override;
  bool SetMask(const std::string& mask) override;
  std::string ShowMask() override;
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

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  const MaskPos& GetFieldKind() const { return m_fieldKind; }

 protected:
  const MessageMap* GetMessageMap() const override;
  static const MessageMap messageMap;

 private:
  // The text limit of the edit control (0 without a window).
  int Limit();
  // Takes the window text in again after the edit control changed it.
  void TakeWindowText(int caret);
  // Takes a window text set from outside into the value.
  void TakeOutsideText();

  MaskPos m_fieldKind;
  std::string m_value;
};
