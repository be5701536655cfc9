// Pages still to be written show their place in the ring and pass the key on.
#include "kqp240/pages.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

namespace {
int Placeholder(Session& s, const char* title) {
  s.DrawPageHeader(6);
  s.screen().PutText(5, 20, title);
  if (s.printing()) return 1;
  Key key = s.ReadKey();
  if (!key.extended && key.ch == keys::kEsc) return 0;
  return key.extended && key.ch == keys::kPgDn ? -1 : 1;
}
}  // namespace

int RepertoryPage(Session& s) { return Placeholder(s, "--- Repertory #s ---"); }
int QuickNumbersPage(Session& s) { return Placeholder(s, "--- Quick #s ---"); }
int RadioParametersPage(Session& s) { return Placeholder(s, "--- Radio Parameters ---"); }
int SystemPage(Session& s, int system, int&) { return Placeholder(s, "--- System Parameters ---"); }

}  // namespace radiobench::kqp240
