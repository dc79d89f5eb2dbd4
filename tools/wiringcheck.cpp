// wiringcheck SRCDIR [--list]: checks that the values the calculation passes
// between its modules are wired: every results entry of person/resultlines.h
// and every field of PersonRecord (person/personslots.h) that the engine's
// code reads must also be written by it.
//
// The engine's sources (the subsystem folders; tests, tools and platform
// left out) are scanned token by token, comments and literals removed.  A
// use of an entry name counts as
//   - a write when the access it names is assigned (=, +=, ++ and the like),
//     when its address is taken (&r[k], passed to a routine that fills it),
//     or when it is an argument of a routine listed as writing its entries;
//   - a read when the access is used as a value, or is an argument of a
//     routine listed as reading its entries (a single-argument accessor such
//     as R(k) or Amount(k) reads unless it is assigned);
//   - neither when it stands in a table, a case label or an expression of
//     entry numbers, unless the table or the routine around it is listed.
// A field use (.name or ->name, after any subscripts and members) counts the
// same way; a bare array field passed on or bound to a pointer counts as
// both.  An alias counts for its entry.
//
// The routines and tables whose entry arguments are read or written, and
// the entries and fields that are truly inputs (with a one-line reason), are
// listed in tools/wiringcheck.txt.  The check fails on an entry or field that
// is read and never written and is not listed there, and on a listed one that
// no longer needs its line; entries written and never read are reported.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders of the engine's own code.
const char* const kEngineFolders[] = {"common", "person",     "clientdata", "engine",      "output",      "outputphase",
                                      "calc",   "federal",    "quebec",     "provincial",  "statements",  "investments",
                                      "specialforms"};

struct Token {
  std::string text;
  int line;
};

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits a C++ source into identifiers, numbers and punctuators; comments,
// string and character literals and #include lines are dropped.
std::vector<Token> Tokenize(const std::string& s) {
  static const char* const kPunct3[] = {"<<=", ">>=", "..."};
  static const char* const kPunct2[] = {"+=", "-=", "*=", "/=", "%=", "|=", "&=", "^=", "==", "!=", "<=", ">=",
                                        "++", "--", "->", "::", "&&", "||", "<<", ">>"};
  std::vector<Token> out;
  int line = 1;
  bool lineStart = true;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
        if (s[i] == '\n') ++line;
        ++i;
      }
      i += 2;
      continue;
    }
    if (c == '#' && lineStart) {
      // Preprocessor lines: #include names no entry; the others (macros) are
      // scanned like code.
      size_t j = i + 1;
      while (j < n && (s[j] == ' ' || s[j] == '\t')) ++j;
      if (s.compare(j, 7, "include") == 0) {
        while (i < n && s[i] != '\n') ++i;
        continue;
      }
      ++i;
      continue;
    }
    lineStart = false;
    if (c == '"' || c == '\'') {
      // A raw string keeps no entry names either; its delimiter is skipped
      // with the rest.
      if (c == '"' && !out.empty() && out.back().text == "R") {
        out.pop_back();
        const size_t open = s.find('(', i);
        const std::string delim = ")" + s.substr(i + 1, open - i - 1) + "\"";
        const size_t end = s.find(delim, open);
        for (size_t k = i; k < end && k < n; ++k)
          if (s[k] == '\n') ++line;
        i = end == std::string::npos ? n : end + delim.size();
        continue;
      }
      ++i;
      while (i < n && s[i] != c) {
        if (s[i] == '\\') ++i;
        if (i < n && s[i] == '\n') ++line;
        ++i;
      }
      ++i;
      out.push_back({c == '"' ? "\"\"" : "''", line});
      continue;
    }
    if (IsIdentStart(c)) {
      size_t j = i;
      while (j < n && IsIdentChar(s[j])) ++j;
      out.push_back({s.substr(i, j - i), line});
      i = j;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t j = i;
      while (j < n && (IsIdentChar(s[j]) || s[j] == '.' || s[j] == '\'')) ++j;
      out.push_back({s.substr(i, j - i), line});
      i = j;
      continue;
    }
    // The longest punctuator that starts here.
    bool matched = false;
    for (const auto& [list, size] : {std::pair{kPunct3, sizeof kPunct3 / sizeof *kPunct3},
                                     std::pair{kPunct2, sizeof kPunct2 / sizeof *kPunct2}}) {
      for (size_t k = 0; k < size && !matched; ++k) {
        const size_t length = std::char_traits<char>::length(list[k]);
        if (s.compare(i, length, list[k]) == 0) {
          out.push_back({list[k], line});
          i += length;
          matched = true;
        }
      }
    }
    if (!matched) {
      out.push_back({std::string(1, c), line});
      ++i;
    }
  }
  return out;
}

bool IsAssignment(const std::string& t) {
  return t == "=" || t == "+=" || t == "-=" || t == "*=" || t == "/=" || t == "%=" || t == "|=" || t == "&=" ||
         t == "^=" || t == "<<=" || t == ">>=";
}
bool IsIncrement(const std::string& t) { return t == "++" || t == "--"; }
bool IsIdentifier(const std::string& t) { return !t.empty() && IsIdentStart(t[0]); }

bool IsKeyword(const std::string& t) {
  static const std::set<std::string> k = {"if",     "while", "for",    "switch",   "return",       "sizeof",
                                          "case",   "do",    "else",   "static_cast", "const_cast", "decltype",
                                          "alignof", "new",  "delete", "throw",    "reinterpret_cast"};
  return k.count(t) != 0;
}

// The index of the bracket that closes the one at open, or toks.size().
size_t Closing(const std::vector<Token>& toks, size_t open) {
  const std::string o = toks[open].text;
  const std::string c = o == "(" ? ")" : o == "[" ? "]" : "}";
  int depth = 0;
  for (size_t i = open; i < toks.size(); ++i) {
    if (toks[i].text == o) ++depth;
    if (toks[i].text == c && --depth == 0) return i;
  }
  return toks.size();
}

// The index of the bracket that opens the one that closes at close.
size_t Opening(const std::vector<Token>& toks, size_t close) {
  const std::string c = toks[close].text;
  const std::string o = c == ")" ? "(" : c == "]" ? "[" : "{";
  int depth = 0;
  for (size_t i = close + 1; i-- > 0;) {
    if (toks[i].text == c) ++depth;
    if (toks[i].text == o && --depth == 0) return i;
  }
  return 0;
}

// The start of the postfix expression that ends just before end (a name with
// its members, scopes, calls and subscripts).
size_t PostfixStart(const std::vector<Token>& toks, size_t end) {
  size_t i = end;
  while (i > 0) {
    const std::string& t = toks[i - 1].text;
    if (t == ")" || t == "]") {
      i = Opening(toks, i - 1);
      continue;
    }
    if (IsIdentifier(t) && !IsKeyword(t)) {
      --i;
      if (i > 0 && (toks[i - 1].text == "." || toks[i - 1].text == "->" || toks[i - 1].text == "::")) {
        --i;
        continue;
      }
      break;
    }
    break;
  }
  return i;
}

// Whether the & before position at is the unary address operator.
bool IsAddressOf(const std::vector<Token>& toks, size_t at) {
  if (at == 0 || toks[at - 1].text != "&") return false;
  if (at < 2) return true;
  const std::string& b = toks[at - 2].text;
  return !(IsIdentifier(b) && !IsKeyword(b)) && b != ")" && b != "]" && !std::isdigit(static_cast<unsigned char>(b[0]));
}

// Whether the expression starting at start is bound to a reference that
// may be written through: "T& name = expression".
bool IsReferenceBinding(const std::vector<Token>& toks, size_t start) {
  return start >= 3 && toks[start - 1].text == "=" && IsIdentifier(toks[start - 2].text) &&
         toks[start - 3].text == "&" && !(start >= 4 && toks[start - 4].text == "const");
}

struct Use {
  bool read = false;
  bool write = false;
  // The calls and tables the uses stand in that the list does not name,
  // each with the place of its first use.
  std::map<std::string, std::string> unclassified;
};

enum class Role { kNone, kRead, kWrite, kBoth };

// r, w, rw; - for neither (a routine that only turns an entry into a line
// number, a table that only clears its entries).
Role ParseRole(const std::string& s) {
  if (s == "r") return Role::kRead;
  if (s == "w") return Role::kWrite;
  if (s == "rw") return Role::kBoth;
  return Role::kNone;
}

void Apply(Use& u, Role r) {
  if (r == Role::kRead || r == Role::kBoth) u.read = true;
  if (r == Role::kWrite || r == Role::kBoth) u.write = true;
}

struct Config {
  std::map<std::string, Role> routines;  // call F(..., entry, ...): its entry arguments
  std::map<std::string, Role> tables;    // an entry named inside this routine or table
  std::map<std::string, std::string> inputs;  // entry or field name: reason
  std::vector<std::pair<std::pair<int, int>, std::string>> inputRanges;  // entry ranges
};

bool LoadConfig(const fs::path& file, Config& cfg) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string kind, name;
    ls >> kind >> name;
    std::string rest;
    std::getline(ls, rest);
    rest.erase(0, rest.find_first_not_of(" \t"));
    if (kind == "routine") {
      cfg.routines[name] = ParseRole(rest.substr(0, rest.find_first_of(" \t")));
    } else if (kind == "table") {
      cfg.tables[name] = ParseRole(rest.substr(0, rest.find_first_of(" \t")));
    } else if (kind == "input") {
      cfg.inputs[name] = rest;
    } else if (kind == "range") {
      // range FIRST-LAST reason
      const size_t dash = name.find('-');
      cfg.inputRanges.push_back({{std::stoi(name.substr(0, dash)), std::stoi(name.substr(dash + 1))}, rest});
    } else {
      std::fprintf(stderr, "wiringcheck: %s: unknown line: %s\n", file.c_str(), line.c_str());
      return false;
    }
  }
  return true;
}

// The registry: every name of ENTRY and ALIAS rows with its entry number.
struct Registry {
  std::map<std::string, int> entryOf;       // name (entry or alias) -> entry
  std::map<int, std::string> primaryName;   // entry -> its ENTRY name
};

bool LoadRegistry(const fs::path& header, Registry& reg) {
  std::ifstream in(header);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::vector<Token> toks = Tokenize(ss.str());
  std::vector<std::pair<std::string, std::string>> aliases;
  for (size_t i = 0; i + 5 < toks.size(); ++i) {
    if (toks[i].text == "ENTRY" && toks[i + 1].text == "(" && IsIdentifier(toks[i + 2].text) &&
        toks[i + 3].text == "," && std::isdigit(static_cast<unsigned char>(toks[i + 4].text[0]))) {
      const int entry = std::stoi(toks[i + 4].text);
      reg.entryOf[toks[i + 2].text] = entry;
      reg.primaryName[entry] = toks[i + 2].text;
    } else if (toks[i].text == "ALIAS" && toks[i + 1].text == "(" && IsIdentifier(toks[i + 2].text) &&
               toks[i + 3].text == "," && IsIdentifier(toks[i + 4].text) && toks[i + 4].text != "of") {
      aliases.push_back({toks[i + 2].text, toks[i + 4].text});
    }
  }
  for (const auto& [alias, of] : aliases) {
    const auto it = reg.entryOf.find(of);
    if (it != reg.entryOf.end()) reg.entryOf[alias] = it->second;
  }
  return !reg.primaryName.empty();
}

// The fields of PersonRecord: the declared name of each member declaration,
// and whether it is an array or a structure (passed on whole, it may be
// filled).
struct FieldInfo {
  bool aggregate = false;  // an array or a structure
  int dims = 0;            // the array's dimensions
};

bool LoadPersonFields(const fs::path& header, std::map<std::string, FieldInfo>& fields) {
  std::ifstream in(header);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::vector<Token> toks = Tokenize(ss.str());
  size_t i = 0;
  for (; i + 2 < toks.size(); ++i)
    if (toks[i].text == "struct" && toks[i + 1].text == "PersonRecord" && toks[i + 2].text == "{") break;
  if (i + 2 >= toks.size()) return false;
  const size_t end = Closing(toks, i + 2);
  static const std::set<std::string> kScalarTypes = {"int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t",
                                                     "uint32_t", "int64_t", "uint64_t", "double", "float",
                                                     "char", "bool", "int"};
  std::vector<Token> decl;
  for (size_t k = i + 3; k < end; ++k) {
    if (toks[k].text != ";") {
      decl.push_back(toks[k]);
      continue;
    }
    // name is the last identifier before the first '[' or '=' of the declaration.
    size_t stop = decl.size();
    for (size_t d = 0; d < decl.size(); ++d)
      if (decl[d].text == "[" || decl[d].text == "=" || decl[d].text == "{") {
        stop = d;
        break;
      }
    if (stop > 0 && IsIdentifier(decl[stop - 1].text)) {
      FieldInfo fi;
      const bool pointer = std::any_of(decl.begin(), decl.begin() + stop, [](const Token& t) { return t.text == "*"; });
      for (size_t d = stop; d < decl.size(); ++d)
        if (decl[d].text == "[") ++fi.dims;
      fi.aggregate = fi.dims > 0;
      if (!pointer && !kScalarTypes.count(decl[0].text) && decl[0].text != "const") fi.aggregate = true;
      fields[decl[stop - 1].text] = fi;
    }
    decl.clear();
  }
  return !fields.empty();
}

// The top-level definitions of a file: for each brace opened at namespace
// level, the name of what it defines (a function's name before its
// parameter list, a table's name before its initializer) and the tokens its
// body spans.
struct Definition {
  size_t start, end;
  std::string name;
  bool returnsReference = false;  // a routine that hands out int64_t& to an entry
};

std::vector<Definition> FindDefinitions(const std::vector<Token>& toks) {
  std::vector<Definition> defs;
  for (size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].text != "{") continue;
    // A namespace or extern "C" body is entered, not a definition.
    size_t k = i;
    while (k > 0 && IsIdentifier(toks[k - 1].text) && toks[k - 1].text != "namespace") --k;
    if (k > 0 && toks[k - 1].text == "namespace") continue;
    if (i > 0 && toks[i - 1].text == "\"\"") continue;
    std::string name;
    size_t j = i;
    // Skip qualifiers between a parameter list and the body.
    while (j > 0 && (toks[j - 1].text == "const" || toks[j - 1].text == "noexcept" || toks[j - 1].text == "override"))
      --j;
    bool reference = false;
    if (j > 0 && toks[j - 1].text == ")") {
      const size_t open = Opening(toks, j - 1);
      if (open > 0 && IsIdentifier(toks[open - 1].text)) {
        name = toks[open - 1].text;
        reference = open > 1 && toks[open - 2].text == "&";
      }
    } else if (j > 0 && toks[j - 1].text == "=") {
      size_t m = j - 1;
      while (m > 0 && toks[m - 1].text == "]") m = Opening(toks, m - 1);
      if (m > 0 && IsIdentifier(toks[m - 1].text)) name = toks[m - 1].text;
    } else if (j > 0 && IsIdentifier(toks[j - 1].text)) {
      // struct X { ... } or a table X[] { ... }
      name = toks[j - 1].text;
    } else if (j > 0 && toks[j - 1].text == "]") {
      const size_t m = Opening(toks, j - 1);
      if (m > 0 && IsIdentifier(toks[m - 1].text)) name = toks[m - 1].text;
    }
    const size_t end = Closing(toks, i);
    defs.push_back({i, end, name, reference});
    i = end;  // the next definition starts after this one
  }
  return defs;
}

// The definition the token at pos stands in; null at file scope.
const Definition* EnclosingDefinition(const std::vector<Definition>& defs, size_t pos) {
  const auto it = std::upper_bound(defs.begin(), defs.end(), pos,
                                   [](size_t p, const Definition& d) { return p < d.start; });
  if (it == defs.begin()) return nullptr;
  const Definition& d = *(it - 1);
  return pos <= d.end ? &d : nullptr;
}

// A constant that names an entry: "constexpr int kX = kResEntry;" (at file
// scope or in a routine, with int, int32_t or auto); the index of the entry
// name after its =, or 0.
size_t NamedEntryConstant(const std::vector<Token>& toks, size_t pos) {
  if (pos < 3 || pos + 1 >= toks.size() || toks[pos + 1].text != ";" || toks[pos - 1].text != "=") return 0;
  const std::string& type = toks[pos - 3].text;
  if (!IsIdentifier(toks[pos - 2].text) || (type != "int" && type != "int32_t" && type != "auto")) return 0;
  return pos;
}

// The index just past the innermost bracket that is open at pos (within
// its statement), or 0.
size_t EnclosingOpen(const std::vector<Token>& toks, size_t pos) {
  size_t open = pos;
  int depth = 0;
  while (open > 0) {
    const std::string& t = toks[open - 1].text;
    if (t == ")" || t == "]" || t == "}") ++depth;
    if (t == "(" || t == "[" || t == "{") {
      if (depth == 0) return open;
      --depth;
    }
    if (depth == 0 && t == ";") return 0;
    --open;
  }
  return 0;
}

// Classifies the use of the name at pos: its access (the subscript around
// it or the call it is an argument of), then what is done with that access.
void ClassifyUse(const std::vector<Token>& toks, size_t pos, const Config& cfg, const Definition* definition,
                 const std::string& where, Use& u) {
  const std::string def = definition ? definition->name : "";
  const size_t n = toks.size();
  const std::string prev = pos > 0 ? toks[pos - 1].text : "";
  // What follows the access that ends at close (the ] or ) around the name).
  auto byWhatFollows = [&](size_t close, size_t start, Role defaultRole) {
    const std::string after = close + 1 < n ? toks[close + 1].text : "";
    if (IsAssignment(after) || IsIncrement(after) || (start > 0 && IsIncrement(toks[start - 1].text))) {
      u.write = true;
      return;
    }
    if (IsAddressOf(toks, start) || IsReferenceBinding(toks, start)) {
      u.read = u.write = true;
      return;
    }
    // A routine that returns a reference to the entry hands it out to be
    // filled.
    if (definition && definition->returnsReference && start > 0 && toks[start - 1].text == "return") {
      u.read = u.write = true;
      return;
    }
    Apply(u, defaultRole);
  };

  // The innermost bracket around the name.
  const size_t open = EnclosingOpen(toks, pos);
  // A subscript around the name: r[k], r[k + i], r[a ? k : m].
  if (open >= 2 && toks[open - 1].text == "[" &&
      ((IsIdentifier(toks[open - 2].text) && !IsKeyword(toks[open - 2].text)) || toks[open - 2].text == ")" ||
       toks[open - 2].text == "]")) {
    size_t last = Closing(toks, open - 1);
    while (last + 1 < n && toks[last + 1].text == "[") last = Closing(toks, last + 1);
    const size_t start = PostfixStart(toks, open - 1);
    // The access handed to a listed routine (one that fills an entry it is
    // given by reference) takes the routine's role.
    Role role = Role::kRead;
    const size_t outer = EnclosingOpen(toks, start);
    if (outer >= 2 && toks[outer - 1].text == "(" && IsIdentifier(toks[outer - 2].text)) {
      const auto r = cfg.routines.find(toks[outer - 2].text);
      if (r != cfg.routines.end()) role = r->second;
    }
    byWhatFollows(last, start, role);
    return;
  }
  // An argument of a call.
  if (open >= 2 && toks[open - 1].text == "(" && IsIdentifier(toks[open - 2].text) &&
      !IsKeyword(toks[open - 2].text)) {
    const std::string& callee = toks[open - 2].text;
    const size_t close = Closing(toks, open - 1);
    const auto r = cfg.routines.find(callee);
    if (prev == "(" && close == pos + 1) {
      // An accessor of one entry: R(k), Amount(k), Slot(k) = ...
      byWhatFollows(close, PostfixStart(toks, open - 1), r != cfg.routines.end() ? r->second : Role::kRead);
      return;
    }
    if (r != cfg.routines.end()) {
      Apply(u, r->second);
      return;
    }
    u.unclassified.emplace(callee + "()", where);
    return;
  }
  // A table is named by itself, or by its file and name where two files
  // hold tables of one name.
  const std::string file = where.substr(0, where.rfind(':'));
  auto t = cfg.tables.find(file + ":" + def);
  if (t == cfg.tables.end()) t = cfg.tables.find(def);
  if (t != cfg.tables.end()) {
    Apply(u, t->second);
    return;
  }
  u.unclassified.emplace(def.empty() ? file + ":" : def, where);
}

// The use of a PersonRecord field at pos (after . or ->).
void ClassifyFieldUse(const std::vector<Token>& toks, size_t pos, const FieldInfo& fi, Use& u) {
  const size_t n = toks.size();
  size_t last = pos;
  int subscripts = 0;
  bool member = false;
  while (last + 1 < n) {
    const std::string& t = toks[last + 1].text;
    if (t == "[") {
      last = Closing(toks, last + 1);
      ++subscripts;
    } else if ((t == "." || t == "->") && last + 2 < n && IsIdentifier(toks[last + 2].text)) {
      last += 2;
      member = true;
    } else {
      break;
    }
  }
  const std::string after = last + 1 < n ? toks[last + 1].text : "";
  const size_t start = PostfixStart(toks, pos + 1);
  if (IsAssignment(after) || IsIncrement(after) || (start > 0 && IsIncrement(toks[start - 1].text))) {
    u.write = true;
    return;
  }
  if (IsAddressOf(toks, start) || IsReferenceBinding(toks, start)) {
    u.read = u.write = true;
    return;
  }
  if (fi.aggregate && !member && subscripts < std::max(fi.dims, 1)) {
    // A whole array or structure, or a row of an array, passed on or
    // pointed at may be filled there.
    u.read = u.write = true;
    return;
  }
  u.read = true;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--list")) {
    std::fprintf(stderr, "usage: wiringcheck SRCDIR [--list]\n");
    return 2;
  }
  const fs::path root = argv[1];
  const bool list = argc == 3;
  Config cfg;
  if (!LoadConfig(root / "tools" / "wiringcheck.txt", cfg)) {
    std::fprintf(stderr, "wiringcheck: cannot read %s\n", (root / "tools" / "wiringcheck.txt").c_str());
    return 2;
  }
  Registry reg;
  std::map<std::string, FieldInfo> fields;
  if (!LoadRegistry(root / "person" / "resultlines.h", reg) ||
      !LoadPersonFields(root / "person" / "personslots.h", fields)) {
    std::fprintf(stderr, "wiringcheck: cannot read the registry or the person record under %s\n", root.c_str());
    return 2;
  }

  std::map<int, Use> entryUse;
  std::map<std::string, Use> fieldUse;
  for (const char* folder : kEngineFolders) {
    if (!fs::is_directory(root / folder)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      // The registry names its entries; it neither reads nor writes them.
      if (f.filename() == "resultlines.h") continue;
      const std::vector<Token> toks = Tokenize(ReadFile(f));
      const std::vector<Definition> defs = FindDefinitions(toks);
      // Constants that name an entry, each valid to the end of the routine
      // it is declared in (or of the file).
      std::map<std::string, std::pair<int, size_t>> localNames;
      for (size_t i = 0; i < toks.size(); ++i) {
        const std::string& t = toks[i].text;
        if (!IsIdentifier(t)) continue;
        const Definition* def = EnclosingDefinition(defs, i);
        auto e = reg.entryOf.find(t);
        int entry = e != reg.entryOf.end() ? e->second : -1;
        if (entry < 0) {
          const auto l = localNames.find(t);
          if (l != localNames.end() && i <= l->second.second) entry = l->second.first;
        }
        if (entry >= 0) {
          if (NamedEntryConstant(toks, i) != 0 && e != reg.entryOf.end()) {
            // The constant's uses count for the entry; its definition is neither.
            localNames[toks[i - 2].text] = {entry, def ? def->end : toks.size()};
            continue;
          }
          const std::string where = fs::relative(f, root).string() + ":" + std::to_string(toks[i].line);
          ClassifyUse(toks, i, cfg, def, where, entryUse[entry]);
          continue;
        }
        if (i > 0 && (toks[i - 1].text == "." || toks[i - 1].text == "->")) {
          const auto fi = fields.find(t);
          if (fi != fields.end()) ClassifyFieldUse(toks, i, fi->second, fieldUse[t]);
        }
      }
    }
  }

  auto inputReason = [&](const std::string& name, int entry) -> const std::string* {
    const auto it = cfg.inputs.find(name);
    if (it != cfg.inputs.end()) return &it->second;
    for (const auto& [range, reason] : cfg.inputRanges)
      if (entry >= range.first && entry <= range.second) return &reason;
    return nullptr;
  };

  int failures = 0;
  int readNeverWritten = 0, excused = 0, writtenNeverRead = 0;
  std::vector<std::string> unread;
  std::set<std::string> listedNames;
  for (const auto& [entry, name] : reg.primaryName) {
    const auto it = entryUse.find(entry);
    if (it == entryUse.end()) continue;
    const Use& u = it->second;
    // Every name of the entry may carry its reason.
    const std::string* reason = inputReason(name, entry);
    for (const auto& [n2, e2] : reg.entryOf)
      if (e2 == entry && !reason) reason = inputReason(n2, entry);
    if (u.read && !u.write) {
      ++readNeverWritten;
      if (reason) {
        ++excused;
        continue;
      }
      ++failures;
      std::printf("entry %d %s is read and never written", entry, name.c_str());
      if (!u.unclassified.empty()) {
        std::printf(" (also named in:");
        for (const auto& [context, where] : u.unclassified)
          std::printf(list ? " %s (%s)" : " %s", context.c_str(), where.c_str());
        std::printf(")");
      }
      std::printf("\n");
    } else if (u.write && !u.read) {
      ++writtenNeverRead;
      unread.push_back(std::to_string(entry) + " " + name);
    }
  }
  // A listed entry that is written (or no longer read) needs no line.
  for (const auto& [name, reason] : cfg.inputs) {
    const auto e = reg.entryOf.find(name);
    if (e != reg.entryOf.end()) {
      const auto it = entryUse.find(e->second);
      if (it == entryUse.end() || !it->second.read || it->second.write) {
        ++failures;
        std::printf("entry %s is listed as an input but is %s: remove its line\n", name.c_str(),
                    it == entryUse.end() || !it->second.read ? "not read" : "written");
      }
      continue;
    }
    const auto f = fieldUse.find(name);
    if (fields.count(name) == 0) {
      ++failures;
      std::printf("%s is listed but is neither a results entry nor a person field: remove its line\n", name.c_str());
    } else if (f == fieldUse.end() || !f->second.read || f->second.write) {
      ++failures;
      std::printf("field %s is listed as an input but is %s: remove its line\n", name.c_str(),
                  f == fieldUse.end() || !f->second.read ? "not read" : "set");
    }
  }
  int fieldsNeverSet = 0, fieldsExcused = 0;
  for (const auto& [name, u] : fieldUse) {
    if (!u.read || u.write) continue;
    ++fieldsNeverSet;
    if (cfg.inputs.count(name)) {
      ++fieldsExcused;
      continue;
    }
    ++failures;
    std::printf("field PersonRecord::%s is read and never set\n", name.c_str());
  }
  if (list) {
    // Every routine and table that names entries and that the list leaves
    // out, with the entries it names.
    std::map<std::string, std::pair<std::string, int>> contexts;
    for (const auto& [entry, u] : entryUse)
      for (const auto& [context, where] : u.unclassified) {
        auto& c = contexts[context];
        if (c.first.empty()) c.first = where;
        ++c.second;
      }
    for (const auto& [context, c] : contexts)
      std::printf("not in the list: %s, %d entries (%s)\n", context.c_str(), c.second, c.first.c_str());
  }
  if (list)
    for (const std::string& s : unread) std::printf("written and never read: entry %s\n", s.c_str());
  std::printf(
      "results entries: %zu; read and never written: %d (%d listed as inputs); written and never read: %d\n"
      "person fields: %zu; read and never set: %d (%d listed as inputs)\n",
      reg.primaryName.size(), readNeverWritten, excused, writtenNeverRead, fields.size(), fieldsNeverSet,
      fieldsExcused);
  if (failures != 0) {
    std::printf("wiringcheck: %d finding(s); wire each one, or list a true input in tools/wiringcheck.txt\n",
                failures);
    return 1;
  }
  return 0;
}
