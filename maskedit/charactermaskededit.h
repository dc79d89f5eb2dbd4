// The character masked edit: one mask place per displayed character, literal
// places the user cannot change and input places of a character class that
// take one typed character each or show the prompt symbol while empty; for
// codes, telephone numbers, dates and times.  Caret position i is place i.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "maskedit/maskededit.h"

class ZkCharacterMaskedEdit : public ZkMaskedEdit {
 public:
  explicit ZkCharacterMaskedEdit(const char* mask = "");
  ZkCharacterMaskedEdit(const ZkCharacterMaskedEdit& other);
  ~ZkCharacterMaskedEdit() override;

  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classZkCharacterMaskedEdit;
  // The separators this class shows, read when the library is loaded.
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

  char GetPromptSymbol() const { return m_prompt; }
  void SetPromptSymbol(char c);
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

 protected:
  void PreSubclassWindow() override;
  const MessageMap* GetMessageMap() const override;
  static const MessageMap messageMap;

 private:
  int PlaceCount() const { return static_cast<int>(m_places.size()); }
  // The characters of the input places with indexes in [from, to), prompt
  // symbols left out.
  std::string DataIn(int from, int to) const;

  std::vector<std::unique_ptr<MaskPos>> m_places;
  char m_prompt = ' ';
};
