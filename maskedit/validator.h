// The base of the validators an application attaches to a masked edit: the
// edit hands it its input data, the validator checks it and may rewrite it
// into a normal form, keeps an error text, and returns a result whose
// meaning is its own.  A template matcher serves validators of fixed-format
// codes (letters, digits and separators at set places).
#pragma once

#include <string>

class ZkMaskedEdit;

class ZkValidator {
 public:
  explicit ZkValidator(ZkMaskedEdit* edit);
  virtual ~ZkValidator();
  ZkValidator(const ZkValidator&) = default;
  ZkValidator& operator=(const ZkValidator&) = default;

  virtual int Validate(std::string& data) = 0;
  // A new copy, for a copy of the masked edit.
  virtual ZkValidator* Clone() = 0;
  virtual std::string GetErrorString();

  // 0 when text matches the template, and text is rewritten into the
  // template's form; else the 1-based position in text of the first
  // character that does not fit, and text is unchanged.  Template letters
  // stand for any letter, digits for any digit, '?' for any character;
  // other template characters are separators that replace a separator of
  // the text or are put in where the text has none.  Letters come out in
  // upper case; trailing blanks of the text are ignored; the template is
  // read up to 254 characters.
  int IsErrMatchTemplate(std::string& text, const char* tmpl);
  // Compares a text character with a template character: 0 they fit, 1 they
  // do not, 2 the text's separator gives way to the template's, 3 the
  // template's separator goes in before the text's letter or digit.
  int CmpAlphaNumericCh(char c, char t);

 protected:
  bool SetErrorString(const std::string& text);
  ZkMaskedEdit* GetMaskedEdit();

 private:
  friend class ZkMaskedEdit;
  void SetMaskedEdit(ZkMaskedEdit* edit) { m_maskedEdit = edit; }

  std::string m_errorText;
  ZkMaskedEdit* m_maskedEdit;
};
