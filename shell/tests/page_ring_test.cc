#include "shell/page_ring.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench {
namespace {

// Four pages A to D, of which C is missing from the buffer. Each page, when
// shown, is noted and gives the next scripted step (and jump target).
TEST(PageRing, StepsWrapRoundAndPassPagesTheBufferLacks) {
  ProgramProfile profile;
  ScriptedConsole console;
  Session session(profile, console, {});
  struct Step {
    int result;
    int jump = 0;
  };
  struct Case {
    std::deque<Step> steps;
    const char* visits;
  };
  const Case cases[] = {
      {{{kPageForward}, {kPageForward}, {kPageForward}, {kPageToMenu}}, "ABDA"},
      {{{kPageBack}, {kPageBack}, {kPageToMenu}}, "ADB"},
      {{{kPageJump, 3}, {kPageToMenu}}, "AD"},
      // A jump to the missing page goes on to the page after it.
      {{{kPageJump, 2}, {kPageToMenu}}, "AD"},
  };
  for (Case c : cases) {
    std::string visits;
    std::vector<RingPage> ring;
    for (char name : std::string("ABCD")) {
      ring.push_back({[&, name](Session&, int& jump) {
                        visits += name;
                        const Step step = c.steps.front();
                        c.steps.pop_front();
                        jump = step.jump;
                        return step.result;
                      },
                      name == 'C' ? [](Session&) { return false; } : std::function<bool(Session&)>()});
    }
    RunPageRing(session, ring);
    EXPECT_EQ(visits, c.visits);
  }
}

}  // namespace
}  // namespace radiobench
