// A stored web result page (the tilde markup of the web front end with the
// engine's HTML inside) as a plain HTML page that a browser opens on its
// own, without the web server and its templates.
//
// The markup: "~V<name>" ... "~/V" sections, "~U" ... "~/U" labels (the
// templates' slots; left out here), "~Y<letter>" ... "~/Y" groups and
// "~K<key>[~I<number>]~D<html>~/K" keyed blocks.  Each section becomes a
// <section>, each group a <div>, each keyed block a <div> with its key
// shown before its HTML; a group of letter F (a results line: one block
// per column) shows its blocks side by side.  The HTML inside the blocks
// is the engine's (client texts in it are escaped when the engine writes
// them) and is kept as it is.
//
// Stored pages are Latin-1 and end with a NUL: the page is read up to its
// first NUL, as the web server reads it, and written in UTF-8.  Control
// bytes (other than tab and line ends) and 0x7F to 0x9F are shown as
// U+FFFD, so that no NUL or control byte reaches the page.  Broken markup
// is mended and named in the notes: a closing tag of a block that is not
// the innermost one closes the blocks inside it (one that closes nothing
// open is dropped), a keyed block opened inside another closes that one,
// and what is still open at the end is closed there.  A tilde that starts
// no known tag is shown as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace webmarkup {

struct Page {
  std::string html;                // the whole page, UTF-8
  std::vector<std::string> notes;  // what was mended, in page order
};

// Text for HTML content and attribute values: & < > " ' as entities.
inline std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Latin-1 bytes in UTF-8, control bytes as U+FFFD.
inline std::string Utf8(std::string_view latin1) {
  std::string out;
  for (char ch : latin1) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F)) {
      out += static_cast<char>(c);
    } else if (c >= 0xA0) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += "\xEF\xBF\xBD";
    }
  }
  return out;
}

// The page of the stored bytes, titled title (plain text).
inline Page ToHtml(std::string_view stored, std::string_view title) {
  Page page;
  const size_t nul = stored.find('\0');
  std::string_view text = stored.substr(0, nul);
  if (nul != std::string_view::npos && stored.find_first_not_of('\0', nul) != std::string_view::npos)
    page.notes.push_back("bytes after the page's NUL at " + std::to_string(nul) + " left out");

  const std::string escapedTitle = Escape(Utf8(title));
  std::string body;
  std::vector<char> open;  // 'V', 'Y', 'K' from the outermost
  auto closeTop = [&]() {
    const char t = open.back();
    open.pop_back();
    body += t == 'V' ? "</section>\n" : t == 'K' ? "</div></div>\n" : "</div>\n";
  };
  auto isOpen = [&](char t) {
    for (char o : open)
      if (o == t) return true;
    return false;
  };
  // The name after a tag: up to the next tilde.
  auto nameAt = [&](size_t* i) {
    const size_t start = *i;
    while (*i < text.size() && text[*i] != '~') ++*i;
    return text.substr(start, *i - start);
  };

  size_t i = 0;
  while (i < text.size()) {
    const size_t tilde = text.find('~', i);
    const size_t end = tilde == std::string_view::npos ? text.size() : tilde;
    body += Utf8(text.substr(i, end - i));
    if (end == text.size()) break;
    const size_t at = end;
    i = end + 1;
    const char code = i < text.size() ? text[i] : '\0';
    if (code == '/' && i + 1 < text.size() &&
        (text[i + 1] == 'V' || text[i + 1] == 'Y' || text[i + 1] == 'K' || text[i + 1] == 'U')) {
      const char what = text[i + 1];
      i += 2;
      if (what == 'U' || !isOpen(what)) {
        page.notes.push_back(std::string("~/") + what + " at " + std::to_string(at) + " closes nothing open: left out");
        continue;
      }
      while (open.back() != what) {
        page.notes.push_back(std::string("~") + open.back() + " closed by ~/" + what + " at " + std::to_string(at));
        closeTop();
      }
      closeTop();
      continue;
    }
    switch (code) {
      case 'V': {
        ++i;
        const std::string name = Escape(Utf8(nameAt(&i)));
        open.push_back('V');
        body += "<section class=\"markup-section\" data-name=\"" + name + "\"><p class=\"markup-name\">" + name +
                "</p>\n";
        break;
      }
      case 'U': {
        ++i;
        const size_t close = text.find("~/U", i);
        if (close == std::string_view::npos) {
          page.notes.push_back("~U at " + std::to_string(at) + " never closed: the rest left out");
          i = text.size();
        } else {
          i = close + 3;
        }
        break;
      }
      case 'Y': {
        ++i;
        const std::string letter = i < text.size() && text[i] != '~' ? Escape(Utf8(text.substr(i++, 1))) : "";
        open.push_back('Y');
        body += "<div class=\"markup-group markup-group-" + letter + "\">\n";
        break;
      }
      case 'K': {
        ++i;
        if (isOpen('K')) {
          page.notes.push_back("~K at " + std::to_string(at) + " inside an open keyed block: that block closed");
          while (isOpen('K')) closeTop();
        }
        std::string label = Escape(Utf8(nameAt(&i)));
        // The block number, then the start of its data.
        if (text.substr(i, 2) == "~I") {
          i += 2;
          const size_t start = i;
          while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
          label += " #" + std::string(text.substr(start, i - start));
        }
        if (text.substr(i, 2) == "~D") i += 2;
        open.push_back('K');
        body += "<div class=\"markup-block\"><span class=\"markup-key\">" + label + "</span><div class=\"markup-data\">";
        break;
      }
      default:
        // No tag: the tilde is text.
        body += "&#126;";
        break;
    }
  }
  while (!open.empty()) {
    page.notes.push_back(std::string("~") + open.back() + " never closed: closed at the end");
    closeTop();
  }

  page.html =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
      // The page shows what the engine wrote and runs nothing.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'\">\n"
      "<title>" + escapedTitle + "</title>\n"
      "<style>\n"
      "body { font-family: sans-serif; margin: 2em; max-width: 60em; }\n"
      ".markup-section { border-top: 1px solid #ccc; margin-top: 1em; }\n"
      ".markup-name, .markup-key { color: #888; font-size: 75%; font-family: monospace; }\n"
      ".markup-block { margin: 0.2em 0; }\n"
      ".markup-group-F { display: flex; }\n"
      ".markup-group-F .markup-block { display: flex; width: 18em; justify-content: space-between; margin-right: 2em; }\n"
      ".markup-group-F .markup-data { text-align: right; }\n"
      // The pictures are the web server's, which is not here.
      "img { display: none; }\n"
      "</style>\n</head>\n<body>\n<h1>" + escapedTitle + "</h1>\n" + body + "</body>\n</html>\n";
  return page;
}

}  // namespace webmarkup
