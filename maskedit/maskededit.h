// The masked edit base control: an edit control whose mask decides which
// characters may be typed at which place.  It keeps two views of the content
// (the displayed text with the mask's literals and prompts, and the input
// data the user typed), insert and overwrite modes, caret placement on input
// places with auto-tab to the next dialog control, colours chosen by a state
// and by focus with an error override, an owned validator, and notifications
// to the parent.  The mask itself and how its places are kept belong to the
// derived controls; the editing algorithms here work through their
// operations.
#pragma once

#include <cstdint>
#include <string>

#include "maskedit/maskpos.h"
#include "platform/ui/window.h"

class ZkValidator;

class ZkMaskedEdit : public CEdit {
 public:
  // The mask text is not applied (the derived controls' operations do not
  // exist yet while the base is built): masks are set with SetMask, before
  // or after the window is created.
  explicit ZkMaskedEdit(const char* mask = "");
  ZkMaskedEdit(const ZkMaskedEdit& other);
  ~ZkMaskedEdit() override;
  ZkMaskedEdit& operator=(const ZkMaskedEdit&) = delete;

  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classZkMaskedEdit;

  // The operations, in the order of their slots.
  virtual bool SetTextColor(COLORREF color);
  virtual bool SetTextColorError(COLORREF color);
  virtual bool SetTextColorWarning(COLORREF color);
  virtual bool SetTextColorFocus(COLORREF color);
  virtual bool SetBackgroundColor(COLORREF color);
  virtual bool SetBackgroundColorError(COLORREF color);
  virtual bool SetBackgroundColorWarning(COLORREF color);
  virtual bool SetBackgroundColorFocus(COLORREF color);
  // Hands the validator to the control, which deletes it when it is
  // destroyed; a validator that this one replaces goes back to the caller.
  virtual bool SetValidator(ZkValidator* validator);
  virtual std::string GetMask() = 0;
  virtual bool SetMask(const std::string& mask) = 0;
  virtual std::string ShowMask() = 0;
  virtual int SetText(const std::string& text);
  virtual std::string GetInputData(const char* text, bool raw) = 0;
  virtual std::string GetInputData(bool raw) = 0;
  virtual bool GetDataNumValue(double& value);
  virtual void EmptyData(int keepMask) = 0;
  virtual int IsInputEmpty() = 0;
  virtual int OnValidate();
  virtual bool SetErrorOverride(int errorOverride);
  virtual bool SetState(int state);
  virtual int GetState();
  virtual void ValidationError();
  virtual void DeleteContents() = 0;
  virtual int SetInputData(const char* data, int keep, int raw) = 0;
  virtual int IsInputData(int pos) = 0;
  virtual int DeleteRange(int from, int to) = 0;
  virtual int InsertAt(int pos, char c) = 0;
  virtual int SetAt(int pos, char c) = 0;
  virtual int GetNextInputLocation(int pos) = 0;
  virtual int GetPreviousInputLocation(int pos) = 0;
  virtual int GetEmptyInputLocation(int pos) = 0;
  virtual void Update(int pos);
  virtual void UpdateInsertionPointForward(int pos) = 0;
  virtual void UpdateInsertionPointBackward(int pos) = 0;
  virtual LRESULT OnCut(WPARAM wParam, LPARAM lParam) = 0;
  virtual LRESULT OnCopy(WPARAM wParam, LPARAM lParam) = 0;
  virtual LRESULT OnPaste(WPARAM wParam, LPARAM lParam) = 0;
  virtual LRESULT OnClear(WPARAM wParam, LPARAM lParam) = 0;
  virtual LRESULT OnSetText(WPARAM wParam, LPARAM lParam) = 0;

  bool GetInsertMode() const { return m_insertMode; }
  void SetInsertMode(bool insert) { m_insertMode = insert; }
  bool GetAutoTab() const { return m_autoTab; }
  void SetAutoTab(bool autoTab) { m_autoTab = autoTab; }
  int GetErrorOverride() const { return m_errorOverride; }
  ZkValidator* GetValidator() const { return m_validator; }

  // WM_COMMAND to the parent with the control's id and the code; 0 when the
  // control has no parent.
  int NotifyParent(UINT code);

  // Message handlers.
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT c, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* oldWnd);
  void OnKillFocus(CWnd* newWnd);
  void OnLButtonDown(UINT flags, CPoint point);
  HBRUSH CtlColor(CDC* dc, UINT ctlType);
  BOOL OnEraseBkgnd(CDC* dc);

  // Message-map entries of the clipboard and text messages, which every
  // derived map repeats: each calls the control's virtual handler.
  static LRESULT CutMessage(CWnd* wnd, WPARAM wParam, LPARAM lParam);
  static LRESULT CopyMessage(CWnd* wnd, WPARAM wParam, LPARAM lParam);
  static LRESULT PasteMessage(CWnd* wnd, WPARAM wParam, LPARAM lParam);
  static LRESULT ClearMessage(CWnd* wnd, WPARAM wParam, LPARAM lParam);
  static LRESULT SetTextMessage(CWnd* wnd, WPARAM wParam, LPARAM lParam);

 protected:
  const MessageMap* GetMessageMap() const override;
  static const MessageMap messageMap;
  void PreSubclassWindow() override;

  bool WindowExists() const;
  bool IsReadOnly() const;
  bool HasFocus() const;
  void GetSelection(int& from, int& to);
  // The caret to p (a position before the text counts as 0).
  void MoveCaret(int p);
  // The rule of moving forward: auto-tab to the next dialog control when p
  // is the end, else the caret to p.
  void MoveForwardTo(int p, int end);
  // The text-setting protocol of WM_SETTEXT: the control's own text passes
  // and notifies; a text from outside is taken in as input data.
  LRESULT TakeText(bool hasMask, LPARAM lParam);

  bool m_autoTab = false;
  bool m_insertMode = true;
  int32_t m_updateDepth = 0;
  uint32_t m_notifyChange = 1;
  int32_t m_errorOverride = 0;
  ZkValidator* m_validator = nullptr;
  int32_t m_state = 0;
  CBrush m_normalBrush;
  CBrush m_focusBrush;
  CBrush m_warningBrush;
  CBrush m_errorBrush;
  COLORREF m_normalText = RGB(0, 0, 0);
  COLORREF m_errorText = RGB(0, 0, 0);
  COLORREF m_warningText = RGB(0, 0, 0);
  COLORREF m_focusText = RGB(0, 0, 0);
  COLORREF m_normalBack = RGB(240, 0, 0);
  COLORREF m_errorBack = RGB(255, 16, 0);
  COLORREF m_warningBack = RGB(255, 16, 0);
  COLORREF m_focusBack = RGB(255, 16, 0);

 private:
  void MakeBrushes();
  bool Repaint();
  bool SetBackground(COLORREF& back, CBrush& brush, COLORREF color);
  // Backspace: steps back from the caret until an input place is deleted.
  void StepBack(int from, int to);
};
