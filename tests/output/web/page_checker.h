// A checker of the stored web result pages: it takes the front end's tilde
// block tags off ("~V" sections, "~U" labels, "~Y" groups, "~K" keyed
// blocks with their "~I" numbers and "~D" data marks), checks that they
// nest, and parses what is left as HTML: every element closed in the block
// that opened it (with HTML's own rules for the end tags a table may leave
// out), no script element, no tilde code left over.  It gives back the
// decoded text and attribute values, so that a test can see how a name is
// shown.
#pragma once

#include <cctype>
#include <string>
#include <vector>

namespace pagecheck {

struct Attribute {
  std::string element;
  std::string name;
  std::string value;  // entities decoded
};

struct PageCheck {
  std::vector<std::string> errors;     // empty when the page is sound
  std::vector<std::string> blocks;     // the HTML of each keyed block, in page order
  std::vector<std::string> keys;       // the key of each keyed block ("101", "F150", ...)
  std::vector<int> numbers;            // the "~I" numbers, in page order
  std::string text;                    // the text of the page, entities decoded
  std::vector<Attribute> attributes;   // every attribute, entities decoded
  bool ok() const { return errors.empty(); }
  std::string Errors() const {
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    return all;
  }
};

// The character an entity stands for ("&lt;" '<', "&#39;" '\''); the
// non-breaking space as a blank.  False for what is no entity.
inline bool DecodeEntity(const std::string& s, size_t at, std::string* out, size_t* length) {
  static const struct {
    const char* name;
    char c;
  } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&nbsp;", ' '}};
  for (const auto& e : kNamed) {
    const size_t n = std::char_traits<char>::length(e.name);
    if (s.compare(at, n, e.name) == 0) {
      *out += e.c;
      *length = n;
      return true;
    }
  }
  if (s.compare(at, 2, "&#") == 0) {
    size_t i = at + 2;
    int value = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && value < 256)
      value = value * 10 + (s[i++] - '0');
    if (i < s.size() && s[i] == ';' && i > at + 2 && value < 256) {
      *out += static_cast<char>(value);
      *length = i + 1 - at;
      return true;
    }
  }
  return false;
}

inline std::string DecodeEntities(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    size_t n = 0;
    if (s[i] == '&' && DecodeEntity(s, i, &out, &n)) {
      i += n;
    } else {
      out += s[i++];
    }
  }
  return out;
}

inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

inline bool IsVoidElement(const std::string& name) {
  static const char* const kVoid[] = {"img", "br", "hr", "input", "meta", "link", "area", "base", "col", "wbr"};
  for (const char* v : kVoid)
    if (name == v) return true;
  return false;
}

// Parses html (one keyed block, or what lies between blocks) into check.
inline void ParseHtml(const std::string& html, const std::string& where, PageCheck* check) {
  std::vector<std::string> open;
  auto fail = [&](const std::string& what) { check->errors.push_back(where + ": " + what); };
  auto closeUpTo = [&](const std::string& name) {
    // Closes name and the table parts HTML lets it close without their end tags.
    while (!open.empty() && open.back() != name) {
      const std::string& top = open.back();
      if (top == "td" || top == "th" || top == "tr") {
        open.pop_back();
      } else {
        fail("<" + top + "> not closed before </" + name + ">");
        return false;
      }
    }
    if (open.empty()) {
      fail("</" + name + "> without its start tag");
      return false;
    }
    open.pop_back();
    return true;
  };
  size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c != '<') {
      size_t n = 0;
      if (c == '&' && DecodeEntity(html, i, &check->text, &n)) {
        i += n;
      } else {
        check->text += c;
        ++i;
      }
      continue;
    }
    // A tag: its name, its attributes (quoted values may hold '>'), '>'.
    size_t j = i + 1;
    const bool closing = j < html.size() && html[j] == '/';
    if (closing) ++j;
    size_t nameStart = j;
    while (j < html.size() && std::isalnum(static_cast<unsigned char>(html[j]))) ++j;
    const std::string name = Lower(html.substr(nameStart, j - nameStart));
    if (name.empty()) {
      fail("a '<' that starts no tag at " + std::to_string(i));
      check->text += c;
      ++i;
      continue;
    }
    std::vector<Attribute> attributes;
    while (j < html.size() && html[j] != '>') {
      if (std::isspace(static_cast<unsigned char>(html[j]))) {
        ++j;
        continue;
      }
      size_t a = j;
      while (j < html.size() && html[j] != '=' && html[j] != '>' && !std::isspace(static_cast<unsigned char>(html[j])))
        ++j;
      Attribute attribute{name, Lower(html.substr(a, j - a)), ""};
      if (j < html.size() && html[j] == '=') {
        ++j;
        if (j < html.size() && (html[j] == '\'' || html[j] == '"')) {
          const char quote = html[j++];
          size_t v = j;
          while (j < html.size() && html[j] != quote) ++j;
          if (j >= html.size()) {
            fail("attribute " + attribute.name + " of <" + name + "> not closed");
            return;
          }
          attribute.value = DecodeEntities(html.substr(v, j - v));
          ++j;
        } else {
          size_t v = j;
          while (j < html.size() && html[j] != '>' && !std::isspace(static_cast<unsigned char>(html[j]))) ++j;
          attribute.value = DecodeEntities(html.substr(v, j - v));
        }
      }
      if (attribute.name.empty()) {
        fail("a stray character in <" + name + ">");
        ++j;
        continue;
      }
      attributes.push_back(attribute);
    }
    if (j >= html.size()) {
      fail("<" + name + "> not ended");
      return;
    }
    i = j + 1;
    if (name == "script") fail("a script element");
    for (const Attribute& a : attributes) check->attributes.push_back(a);
    if (closing) {
      closeUpTo(name);
      continue;
    }
    if (IsVoidElement(name)) continue;
    // The table parts whose end tags HTML lets out.
    if (name == "tr") {
      while (!open.empty() && (open.back() == "td" || open.back() == "th" || open.back() == "tr")) open.pop_back();
    } else if (name == "td" || name == "th") {
      while (!open.empty() && (open.back() == "td" || open.back() == "th")) open.pop_back();
    }
    open.push_back(name);
  }
  for (const std::string& name : open) fail("<" + name + "> never closed");
}

// Checks page (the stored text, without its NUL).
inline PageCheck CheckPage(const std::string& page) {
  PageCheck check;
  std::vector<char> tags;  // the open tilde blocks: 'V', 'U', 'Y', 'K'
  std::string html;        // HTML outside keyed blocks
  std::string block;       // HTML of the open keyed block
  auto fail = [&](const std::string& what) { check.errors.push_back(what); };
  auto inBlock = [&]() {
    for (char t : tags)
      if (t == 'K') return true;
    return false;
  };
  size_t i = 0;
  while (i < page.size()) {
    const char c = page[i];
    if (c == '\0') {
      fail("a NUL inside the page at " + std::to_string(i));
      ++i;
      continue;
    }
    if (c != '~') {
      (inBlock() ? block : html) += c;
      ++i;
      continue;
    }
    const char code = i + 1 < page.size() ? page[i + 1] : '\0';
    if (code == '/') {
      const char what = i + 2 < page.size() ? page[i + 2] : '\0';
      if (tags.empty() || tags.back() != what) {
        const std::string open = tags.empty() ? std::string("nothing") : std::string(1, tags.back());
        fail(std::string("~/") + what + " closes " + open + " at " + std::to_string(i));
        return check;
      }
      tags.pop_back();
      if (what == 'K') {
        ParseHtml(block, "block " + check.keys.back(), &check);
        check.blocks.push_back(block);
        block.clear();
      }
      i += 3;
      continue;
    }
    i += 2;
    switch (code) {
      case 'V':  // a section and its name
        tags.push_back('V');
        while (i < page.size() && page[i] != '~') ++i;
        break;
      case 'U': {  // a label, up to its end tag
        const size_t end = page.find("~/U", i);
        if (end == std::string::npos) {
          fail("~U not closed");
          return check;
        }
        i = end + 3;
        break;
      }
      case 'Y':  // a group and its letter
        tags.push_back('Y');
        if (i < page.size()) ++i;
        break;
      case 'K': {  // a keyed block and its key
        if (inBlock()) fail("~K inside a keyed block at " + std::to_string(i));
        tags.push_back('K');
        const size_t start = i;
        while (i < page.size() && page[i] != '~') ++i;
        check.keys.push_back(page.substr(start, i - start));
        break;
      }
      case 'I': {  // the block's number
        int n = 0;
        while (i < page.size() && std::isdigit(static_cast<unsigned char>(page[i])) && n < 100000)
          n = n * 10 + (page[i++] - '0');
        check.numbers.push_back(n);
        break;
      }
      case 'D':  // the data begin
        break;
      default:
        fail(std::string("a tilde code left over: ~") + code + " at " + std::to_string(i - 2));
        break;
    }
  }
  for (char t : tags) fail(std::string("~") + t + " never closed");
  ParseHtml(html, "outside blocks", &check);
  return check;
}

// A stored page without the NUL that ends it.
inline std::string PageText(const std::string& stored) {
  if (!stored.empty() && stored.back() == '\0') return stored.substr(0, stored.size() - 1);
  return stored;
}

}  // namespace pagecheck
