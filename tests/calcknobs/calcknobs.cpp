/*
 * Turns a text of settings into one process-wide set of knobs and installs the hook functions that
 * consult it while the engine calculates. SetCalcKnobs puts the knobs and the round count back to
 * their defaults, then splits the text and lets Apply check each setting before it stores
 * anything. The hooks read the knobs when they are called, so a change made through CalcKnobs()
 * takes effect without installing them again.
 */
#include "tests/calcknobs/calcknobs.h"

#include <charconv>
#include <string_view>

#include "calc/calchooks.h"
#include "calc/rounds.h"
#include "common/settings.h"
#include "person/memberblock.h"

namespace {

CalcTestKnobs g_knobs;
int32_t g_roundsRun = 0;

// Reads the ':'-separated integers of text into out; true when there are
// exactly n and nothing else.
bool ReadNumbers(std::string_view text, int64_t* out, int n) {
  for (int i = 0; i < n; ++i) {
    size_t end = text.find(':');
    std::string_view part = text.substr(0, end);
    if (part.empty()) return false;
    // from_chars stops without an error at the first character that cannot belong to the number,
    // so "3x" would read as 3; comparing ptr with the end of the part rejects it.
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
    if (ec != std::errc() || ptr != part.data() + part.size()) return false;
    // Only the last number may lack a ':' after it. With n = 2, "3" fails at i = 0 and "3:7:9"
    // fails at i = 1.
    if ((end == std::string_view::npos) != (i == n - 1)) return false;
    if (end != std::string_view::npos) text.remove_prefix(end + 1);
  }
  return true;
}

void Apply(std::string_view setting, CalcTestKnobs& k) {
  size_t eq = setting.find('=');
  if (eq == std::string_view::npos) return;
  std::string_view name = setting.substr(0, eq);
  std::string_view value = setting.substr(eq + 1);
  int64_t v[7];
  // The ranges are tested after ReadNumbers in the same condition, so v is read only once it has
  // been filled.
  if (name == "rounds" && ReadNumbers(value, v, 1) && v[0] >= 1 && v[0] <= kMaxRounds) {
    k.rounds = static_cast<int32_t>(v[0]);
  } else if ((name == "refuse" || name == "refuse-rerun") && ReadNumbers(value, v, 2) && v[0] >= 0 && v[1] > 0 &&
             v[1] <= UINT32_MAX) {
    k.refusePlan = static_cast<int32_t>(v[0]);
    k.refuseClient = static_cast<uint32_t>(v[1]);
    k.refuseRerunOnly = name == "refuse-rerun";
  } else if (name == "quit" && ReadNumbers(value, v, 1) && v[0] > 0 && v[0] <= INT32_MAX) {
    k.quitAfterRound = static_cast<int32_t>(v[0]);
  } else if (name == "block" && ReadNumbers(value, v, 7) && k.blockCount < CalcTestKnobs::kMaxBlocks &&
             v[0] > 0 && v[0] <= UINT32_MAX) {
    // A block setting beyond kMaxBlocks fails the condition above and is dropped; the earlier ones
    // stay.
    CalcTestKnobs::BlockValues& b = k.blocks[k.blockCount++];
    b.client = static_cast<uint32_t>(v[0]);
    b.amountA = v[1];
    b.amountB = v[2];
    b.amountC = v[3];
    b.quebecFlagA = v[4] != 0;
    b.quebecFlagB = v[5] != 0;
    b.flagC = v[6] != 0;
  }
}

bool HoldRound(int32_t roundCount) { return roundCount < g_knobs.rounds && roundCount < kMaxRounds; }

// Counts a round and raises the quit request the settings ask for.
void RoundEnded() {
  ++g_roundsRun;
  // Equality rather than >= raises the request once per SetCalcKnobs, not again after each later
  // round.
  if (g_knobs.quitAfterRound > 0 && g_roundsRun == g_knobs.quitAfterRound) QuitFlag.store(1);
}

bool RefuseMember(uint32_t client, int32_t plan, bool rerun) {
  return g_knobs.refuseClient != 0 && client == g_knobs.refuseClient && plan == g_knobs.refusePlan &&
         (!g_knobs.refuseRerunOnly || rerun);
}

// Puts the amounts and flags the settings give for client into block.
void MemberBlockBuilt(MemberBlock& block, uint32_t client) {
  // The loop goes on after a match, so of two settings for one client the later wins.
  for (int32_t i = 0; i < g_knobs.blockCount; ++i) {
    const CalcTestKnobs::BlockValues& v = g_knobs.blocks[i];
    if (v.client != client) continue;
    block.amountA = v.amountA;
    block.amountB = v.amountB;
    block.amountC = v.amountC;
    block.quebecFlagA = v.quebecFlagA;
    block.quebecFlagB = v.quebecFlagB;
    block.flagC = v.flagC;
  }
}

}  // namespace

void SetCalcKnobs(const char* text) {
  // The reset and the hooks come before the null test, so null text still gives working hooks with
  // default knobs.
  g_knobs = CalcTestKnobs();
  g_roundsRun = 0;
  CalcHooks.holdRound = HoldRound;
  CalcHooks.roundEnded = RoundEnded;
  CalcHooks.refuseMember = RefuseMember;
  CalcHooks.memberBlockBuilt = MemberBlockBuilt;
  if (!text) return;
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t end = rest.find(';');
    Apply(rest.substr(0, end), g_knobs);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

CalcTestKnobs& CalcKnobs() { return g_knobs; }

int32_t CalcRoundsRun() { return g_roundsRun; }
